// Direct kernels of length 5.
#include "kernels/direct/driver.hpp"
#include "kernels/direct/odd_length.hpp"

KELO_DIRECT_KERNELS(5, direct::OddLength<5>::Body)

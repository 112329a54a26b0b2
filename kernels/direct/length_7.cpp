// Direct kernels of length 7.
#include "kernels/direct/driver.hpp"
#include "kernels/direct/odd_length.hpp"

KELO_DIRECT_KERNELS(7, direct::OddLength<7>::Body)

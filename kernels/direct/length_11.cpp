// Direct kernels of length 11.
#include "kernels/direct/driver.hpp"
#include "kernels/direct/odd_length.hpp"

KELO_DIRECT_KERNELS(11, direct::OddLength<11>::Body)

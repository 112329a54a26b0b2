// Direct kernels of length 9.
#include "kernels/direct/driver.hpp"
#include "kernels/direct/odd_length.hpp"

KELO_DIRECT_KERNELS(9, direct::OddLength<9>::Body)

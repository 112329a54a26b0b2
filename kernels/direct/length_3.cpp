// Direct kernels of length 3.
#include "kernels/direct/driver.hpp"
#include "kernels/direct/odd_length.hpp"

KELO_DIRECT_KERNELS(3, direct::OddLength<3>::Body)

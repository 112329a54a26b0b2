// Direct kernels of length 13.
#include "kernels/direct/driver.hpp"
#include "kernels/direct/odd_length.hpp"

KELO_DIRECT_KERNELS(13, direct::OddLength<13>::Body)

// Direct kernels of length 14 = 2 × 7.
#include "kernels/direct/driver.hpp"
#include "kernels/direct/prime_factor_length.hpp"

KELO_DIRECT_KERNELS(14, direct::PrimeFactorLength<2, 7, direct::PrimeFactorScale::Second>::Body)

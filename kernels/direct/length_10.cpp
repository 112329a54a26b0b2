// Direct kernels of length 10 = 2 × 5.
#include "kernels/direct/driver.hpp"
#include "kernels/direct/prime_factor_length.hpp"

KELO_DIRECT_KERNELS(10, direct::PrimeFactorLength<2, 5, direct::PrimeFactorScale::Second>::Body)

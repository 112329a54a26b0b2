// Direct kernels of length 15 = 3 × 5.
#include "kernels/direct/driver.hpp"
#include "kernels/direct/prime_factor_length.hpp"

KELO_DIRECT_KERNELS(15, direct::PrimeFactorLength<3, 5, direct::PrimeFactorScale::Second>::Body)

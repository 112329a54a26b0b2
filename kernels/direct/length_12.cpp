// Direct kernels of length 12 = 4 × 3.
#include "kernels/direct/driver.hpp"
#include "kernels/direct/prime_factor_length.hpp"

KELO_DIRECT_KERNELS(12, direct::PrimeFactorLength<4, 3, direct::PrimeFactorScale::First>::Body)

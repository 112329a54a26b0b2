// Direct kernels of length 6 = 2 × 3.
#include "kernels/direct/driver.hpp"
#include "kernels/direct/prime_factor_length.hpp"

KELO_DIRECT_KERNELS(6, direct::PrimeFactorLength<2, 3, direct::PrimeFactorScale::Six>::Body)

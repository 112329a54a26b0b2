// Direct kernels of length 18 = 2 × 9 by the prime-factor map: 2-point forms on single values,
// joined in pairs, then the 9-point form on the pairs, which takes s.
#include "kernels/direct/driver.hpp"
#include "kernels/direct/prime_factor_length.hpp"

KELO_DIRECT_KERNELS(18, direct::PrimeFactorLength<2, 9, direct::PrimeFactorScale::Second>::Body)

/*
 * Declares the kernel functions that the direct table points to, stamped out by macro for each
 * length, with the set of lengths chosen by KELO_FP. The double-precision build skips 50 and stops
 * at 64, the half-precision build goes on to 240, and other builds stop at 128. The definitions
 * come from KELO_DIRECT_KERNELS in driver.hpp, which builds the same names and parameter lists, so
 * the two macro sets must change together.
 */
#pragma once
// The direct kernels: whole transforms of the lengths in directSizes, eight variants each, and
// their table. Entry 8i + v of directKernels belongs to directSizes[i] and holds variant
// v = 4·forward + 2·scaled + out-of-place; even entries are in place, odd ones out of place.
#include <array>
#include <cstdint>

#include "kernels/direct/sizes.hpp"
#include "kernels/types.hpp"

namespace kelo::fft {

// Separate bits, so they add up freely: a forward, unscaled, out-of-place kernel is 4 + 1 = 5, and
// for directSizes[2] it sits at entry 8 * 2 + 5 = 21.
inline constexpr int kVariantForward = 4;
inline constexpr int kVariantScaled = 2;
inline constexpr int kVariantOoplace = 1;

// The extent follows directSizes, so adding a length there calls for eight more entries in the
// same position.
extern const std::array<KernelEntry, 8 * directSizes.size()> directKernels;

// A parameter list that differs from the definition would declare a separate overload, and the
// error would show up only at link time.
#define KELO_DECLARE_DIRECT_PAIR(n, Name)                                                                     \
  void directKernel##n##Name##Inplace(std::int64_t count, std::int64_t dist, const Real* scale, Real* data); \
  void directKernel##n##Name##Ooplace(std::int64_t count, std::int64_t idist, std::int64_t odist,            \
                                      const Real* scale, const Real* in, Real* out);
// The pairs run in variant order: 0 and 1, 2 and 3, 4 and 5, 6 and 7.
#define KELO_DECLARE_DIRECT(n)               \
  KELO_DECLARE_DIRECT_PAIR(n, Bwd)           \
  KELO_DECLARE_DIRECT_PAIR(n, BwdScaled)     \
  KELO_DECLARE_DIRECT_PAIR(n, Fwd)           \
  KELO_DECLARE_DIRECT_PAIR(n, FwdScaled)

KELO_DECLARE_DIRECT(1)
KELO_DECLARE_DIRECT(2)
KELO_DECLARE_DIRECT(3)
KELO_DECLARE_DIRECT(4)
KELO_DECLARE_DIRECT(5)
KELO_DECLARE_DIRECT(6)
KELO_DECLARE_DIRECT(7)
KELO_DECLARE_DIRECT(8)
KELO_DECLARE_DIRECT(9)
KELO_DECLARE_DIRECT(10)
KELO_DECLARE_DIRECT(11)
KELO_DECLARE_DIRECT(12)
KELO_DECLARE_DIRECT(13)
KELO_DECLARE_DIRECT(14)
KELO_DECLARE_DIRECT(15)
KELO_DECLARE_DIRECT(16)
KELO_DECLARE_DIRECT(18)
KELO_DECLARE_DIRECT(20)
KELO_DECLARE_DIRECT(21)
KELO_DECLARE_DIRECT(24)
KELO_DECLARE_DIRECT(25)
KELO_DECLARE_DIRECT(27)
KELO_DECLARE_DIRECT(28)
KELO_DECLARE_DIRECT(30)
KELO_DECLARE_DIRECT(32)
KELO_DECLARE_DIRECT(36)
KELO_DECLARE_DIRECT(40)
KELO_DECLARE_DIRECT(45)
KELO_DECLARE_DIRECT(48)
#if KELO_FP != 64
KELO_DECLARE_DIRECT(50)
#endif
KELO_DECLARE_DIRECT(54)
KELO_DECLARE_DIRECT(60)
KELO_DECLARE_DIRECT(64)
#if KELO_FP != 64
KELO_DECLARE_DIRECT(72)
KELO_DECLARE_DIRECT(75)
KELO_DECLARE_DIRECT(80)
KELO_DECLARE_DIRECT(90)
KELO_DECLARE_DIRECT(96)
KELO_DECLARE_DIRECT(108)
KELO_DECLARE_DIRECT(120)
KELO_DECLARE_DIRECT(128)
#endif
#if KELO_FP == 16
KELO_DECLARE_DIRECT(144)
KELO_DECLARE_DIRECT(160)
KELO_DECLARE_DIRECT(180)
KELO_DECLARE_DIRECT(192)
KELO_DECLARE_DIRECT(216)
KELO_DECLARE_DIRECT(240)
#endif

#undef KELO_DECLARE_DIRECT
#undef KELO_DECLARE_DIRECT_PAIR

}  // namespace kelo::fft

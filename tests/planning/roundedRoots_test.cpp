// The rounding decision of the core's twiddle writers: a value known only within an error bound
// is rounded on the fast path exactly when no point halfway between two values of T lies within
// the bound, and then to the right one.
#include <gtest/gtest.h>

#include <cmath>

#include "core/src/RoundedRoots.hpp"
#include "simd/precision.hpp"
#include "tests/planning/build_values.hpp"

namespace kelo::fft::test {
namespace {

using W = roots::Working<Real>;

TEST(RoundedRoots, RoundsOnlyWhereTheBoundKeepsClearOfHalfwayPoints) {
  // Values of T (normal, a power of two, and one below T's normal range), each with the halfway
  // point above it and, for the power of two, the one below (half as far).
  const int digits = byBuild(24, 11, 53), minExponent = byBuild(-126, -14, -1022);
  struct Case {
    long double value;
    int exponent;  // of the spacing of T above value
  };
  const Case cases[] = {
      {0.75L, -1 - digits + 1},
      {0.5L, -1 - digits + 1},
      {std::ldexp(0.8125L, -9), -10 - digits + 1},
      {std::ldexp(3.0L, minExponent - 3), minExponent - digits + 1},  // below the normal range
  };
  // Double precision rounds from long double, whose values here are never that small.
  for (const Case& c : cases) {
    if (byBuild(false, false, true) && c.value < 0x1p-1022L) continue;
    const long double spacing = std::ldexp(1.0L, c.exponent);
    const bool powerOfTwo = c.value == 0.5L;
    const long double spacingBelow = powerOfTwo ? spacing / 2 : spacing;
    const long double above = c.value + spacing / 2, below = c.value - spacingBelow / 2;
    const long double e = spacing / 64;  // below a quarter of the spacing, as the writers' are
    // Offsets from a halfway point in units of e, and whether the fast path may round there.
    for (const long double units : {-3.0L, -1.5L, -1.0L, -0.5L, 0.0L, 0.5L, 1.0L, 1.5L, 3.0L}) {
      for (const long double halfway : {above, below}) {
        const long double y = halfway + units * e;
        Real out = Real(-1);
        const bool rounded = roots::roundTo(static_cast<W>(y), static_cast<double>(e), out);
        EXPECT_EQ(rounded, std::abs(units) > 1)
            << "value " << c.value << " halfway " << halfway << " offset " << units;
        if (rounded) {
          const long double want = y > halfway ? (halfway == above ? c.value + spacing : c.value)
                                               : (halfway == above ? c.value : c.value - spacingBelow);
          EXPECT_EQ(static_cast<long double>(out), want)
              << "value " << c.value << " halfway " << halfway << " offset " << units;
        }
      }
    }
  }
}

}  // namespace
}  // namespace kelo::fft::test

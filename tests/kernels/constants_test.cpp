// Kernel constants: cos(2πm/n) and sin(2πm/n) as the build's element type must be the values
// nearest to the exact ones, with exact values (0, ±1, ±1/2) hit exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "kernels/constants.hpp"
#include "simd/precision.hpp"
#include "tests/support/reference.hpp"

namespace kelo::test {
namespace {

using fft::Real;

// Precision and smallest normal exponent (as frexp counts it) of the element type.
constexpr int kDigits = sizeof(Real) == 2 ? 11 : sizeof(Real) == 4 ? 24 : 53;
constexpr int kMinExponent = sizeof(Real) == 2 ? -13 : sizeof(Real) == 4 ? -125 : -1021;

// Distance from v to the exact value x in units of the element type's spacing around x; correctly
// rounded means at most one half. Around an exact 0 the spacing is the smallest subnormal's, so
// only 0 itself is correctly rounded there.
long double ulpsFrom(Real v, long double x) {
  int e = kMinExponent;
  if (x != 0) std::frexp(x, &e);
  const long double spacing = std::ldexp(1.0L, std::max(e, kMinExponent) - kDigits);
  return std::abs(x - static_cast<long double>(v)) / spacing;
}

template <std::int64_t N, std::size_t... M>
void checkTurns(std::index_sequence<M...>) {
  const Real cosines[] = {fft::cosTurn<Real>(std::int64_t(M), N)...};
  const Real sines[] = {fft::sinTurn<Real>(std::int64_t(M), N)...};
  const std::int64_t turns[] = {std::int64_t(M)...};
  for (std::size_t i = 0; i < sizeof...(M); ++i) {
    const Cx w = unitRoot(turns[i], N, +1);
    EXPECT_LE(ulpsFrom(cosines[i], w.real()), 0.5L) << "cos 2π·" << turns[i] << "/" << N;
    EXPECT_LE(ulpsFrom(sines[i], w.imag()), 0.5L) << "sin 2π·" << turns[i] << "/" << N;
  }
}

TEST(KernelConstants, AreCorrectlyRounded) {
  checkTurns<2>(std::make_index_sequence<2>{});
  checkTurns<3>(std::make_index_sequence<3>{});
  checkTurns<5>(std::make_index_sequence<5>{});
  checkTurns<7>(std::make_index_sequence<7>{});
  checkTurns<8>(std::make_index_sequence<8>{});
  checkTurns<9>(std::make_index_sequence<9>{});
  checkTurns<12>(std::make_index_sequence<12>{});
  checkTurns<16>(std::make_index_sequence<16>{});
  checkTurns<64>(std::make_index_sequence<64>{});
  checkTurns<1000003>(std::index_sequence<1, 250000, 333334, 999999>{});
}

TEST(KernelConstants, ExactValuesAreExact) {
  EXPECT_EQ(fft::cosTurn<Real>(0, 7), Real(1));
  EXPECT_EQ(fft::sinTurn<Real>(0, 7), Real(0));
  EXPECT_EQ(fft::cosTurn<Real>(1, 4), Real(0));
  EXPECT_EQ(fft::sinTurn<Real>(1, 4), Real(1));
  EXPECT_EQ(fft::cosTurn<Real>(1, 3), Real(-0.5));
  EXPECT_EQ(fft::cosTurn<Real>(1, 6), Real(0.5));
  EXPECT_EQ(fft::cosTurn<Real>(3, 6), Real(-1));
  EXPECT_EQ(fft::sinTurn<Real>(5, 12), Real(0.5));
  EXPECT_EQ(fft::cosTurn<Real>(-1, 8), fft::cosTurn<Real>(1, 8));
  EXPECT_EQ(fft::sinTurn<Real>(-1, 8), -fft::sinTurn<Real>(1, 8));
}

}  // namespace
}  // namespace kelo::test

// Arithmetic of the vector layer for every register width against the scalar references: each
// lane of add, sub, mul and the fused forms is the once-rounded scalar result, the alternating
// fused forms subtract in the real and add in the imaginary scalars (or the reverse), and the
// complex multiplies by a twiddle round exactly as the element type's definition says.
#include <gtest/gtest.h>

#include "tests/simd/VecTestSupport.hpp"

namespace kelo::test {
namespace {

using namespace kelo::simd;

template <class Width>
class Arithmetic : public ::testing::Test {
 protected:
  static constexpr int kBits = Width::value;
  static constexpr int kScalars = RealVec<kBits>::kScalars;
  using S = Scalars<kBits>;
  static constexpr int kRounds = 2000;
};
TYPED_TEST_SUITE(Arithmetic, RegisterWidths);

TYPED_TEST(Arithmetic, LanewiseOperationsRoundOnce) {
  using Fix = TestFixture;
  constexpr int Bits = Fix::kBits;
  RandomReals random(11);
  for (int round = 0; round < Fix::kRounds; ++round) {
    const typename Fix::S x = randomScalars<Bits>(random), y = randomScalars<Bits>(random),
                          z = randomScalars<Bits>(random);
    const auto a = fromArray<Bits>(x), b = fromArray<Bits>(y), c = fromArray<Bits>(z);
    typename Fix::S sum, difference, product, madd, msub, nmadd, nmsub, addsub, subadd;
    for (int k = 0; k < Fix::kScalars; ++k) {
      sum[k] = refAdd(x[k], y[k]);
      difference[k] = refSub(x[k], y[k]);
      product[k] = refMul(x[k], y[k]);
      madd[k] = refFma(x[k], y[k], z[k]);
      msub[k] = refFma(x[k], y[k], refNeg(z[k]));
      nmadd[k] = refFma(refNeg(x[k]), y[k], z[k]);
      nmsub[k] = refFma(refNeg(x[k]), y[k], refNeg(z[k]));
      addsub[k] = k % 2 ? madd[k] : msub[k];
      subadd[k] = k % 2 ? msub[k] : madd[k];
    }
    ASSERT_TRUE(sameScalars(add(a, b), sum)) << "add, round " << round;
    ASSERT_TRUE(sameScalars(sub(a, b), difference)) << "sub, round " << round;
    ASSERT_TRUE(sameScalars(mul(a, b), product)) << "mul, round " << round;
    ASSERT_TRUE(sameScalars(fmadd(a, b, c), madd)) << "fmadd, round " << round;
    ASSERT_TRUE(sameScalars(fmsub(a, b, c), msub)) << "fmsub, round " << round;
    ASSERT_TRUE(sameScalars(fnmadd(a, b, c), nmadd)) << "fnmadd, round " << round;
    ASSERT_TRUE(sameScalars(fnmsub(a, b, c), nmsub)) << "fnmsub, round " << round;
    ASSERT_TRUE(sameScalars(fmaddsub(a, b, c), addsub)) << "fmaddsub, round " << round;
    ASSERT_TRUE(sameScalars(fmsubadd(a, b, c), subadd)) << "fmsubadd, round " << round;
  }
}

// Exact zero results of the fused forms are +0, except -0 from (-0) + (-0).
TYPED_TEST(Arithmetic, FusedFormsGiveIeeeSignedZeros) {
  using Fix = TestFixture;
  constexpr int Bits = Fix::kBits;
  const Real p0 = Real(0), m0 = refNeg(Real(0));
  struct Case {
    Real a, b, c, expected;
  };
  const Case cases[] = {
      {p0, Real(1), p0, p0},        {p0, Real(1), m0, p0},         {m0, Real(1), p0, p0},
      {m0, Real(1), m0, m0},        {p0, Real(-1), m0, m0},        {m0, Real(-1), m0, p0},
      {Real(3), Real(1), Real(-3), p0}, {Real(-3), Real(1), Real(3), p0}, {Real(3), Real(-2), Real(6), p0},
  };
  for (const Case& t : cases) {
    const auto a = broadcast<Real, Bits>(t.a), b = broadcast<Real, Bits>(t.b), c = broadcast<Real, Bits>(t.c);
    typename Fix::S expected;
    expected.fill(t.expected);
    EXPECT_TRUE(sameScalars(fmadd(a, b, c), expected)) << show(t.a) << " * " << show(t.b) << " + " << show(t.c);
    EXPECT_EQ(bitsOf(refFma(t.a, t.b, t.c)), bitsOf(t.expected));
  }
}

// x·w and x·conj(w) for random x and twiddles of modulus 1 and of random size, in every form a
// twiddle is made: from cosine and sine registers, from interleaved pairs, and broadcast.
TYPED_TEST(Arithmetic, ComplexMultipliesRoundAsDefined) {
  using Fix = TestFixture;
  constexpr int Bits = Fix::kBits;
  RandomReals random(23);
  std::uniform_real_distribution<double> angle(0, 6.283185307179586);
  for (int round = 0; round < Fix::kRounds; ++round) {
    const typename Fix::S x = randomScalars<Bits>(random);
    typename Fix::S cosines, sines, pairs, product, conjProduct;
    for (int k = 0; k < Fix::kScalars; k += 2) {
      Real c, d;
      if (round % 2) {
        const double t = angle(random.engine());
        c = static_cast<Real>(std::cos(t));
        d = static_cast<Real>(std::sin(t));
      } else {
        c = random();
        d = random();
      }
      cosines[k] = cosines[k + 1] = c;
      sines[k] = sines[k + 1] = d;
      pairs[k] = c;
      pairs[k + 1] = d;
      const Complex p = refCmul<false>({x[k], x[k + 1]}, {c, d});
      const Complex q = refCmul<true>({x[k], x[k + 1]}, {c, d});
      product[k] = p.re;
      product[k + 1] = p.im;
      conjProduct[k] = q.re;
      conjProduct[k + 1] = q.im;
    }
    const auto a = fromArray<Bits>(x);
    const auto w = makeTwiddle(fromArray<Bits>(cosines), fromArray<Bits>(sines));
    ASSERT_TRUE(sameScalars(cmul(a, w), product)) << "round " << round;
    ASSERT_TRUE(sameScalars(cmulConj(a, w), conjProduct)) << "round " << round;
    ASSERT_TRUE(sameScalars(cmulDir<true>(a, w), product)) << "round " << round;
    ASSERT_TRUE(sameScalars(cmulDir<false>(a, w), conjProduct)) << "round " << round;
    const auto fromPairs = twiddleFromPairs(fromArray<Bits>(pairs));
    ASSERT_TRUE(sameScalars(cmul(a, fromPairs), product)) << "round " << round;
    ASSERT_TRUE(sameScalars(cmulConj(a, fromPairs), conjProduct)) << "round " << round;

    typename Fix::S broadcastProduct;
    for (int k = 0; k < Fix::kScalars; k += 2) {
      const Complex p = refCmul<false>({x[k], x[k + 1]}, {cosines[0], sines[0]});
      broadcastProduct[k] = p.re;
      broadcastProduct[k + 1] = p.im;
    }
    ASSERT_TRUE(sameScalars(cmul(a, broadcastTwiddle<Bits>(cosines[0], sines[0])), broadcastProduct));
  }
}

// The conjugate is taken of the twiddle, never of x: 1·conj(i) = -i, i·conj(1) = i.
TYPED_TEST(Arithmetic, ConjugatingMultiplyConjugatesTheTwiddle) {
  using Fix = TestFixture;
  constexpr int Bits = Fix::kBits;
  const auto one = broadcastComplex<Real, Bits>(Real(1), Real(0));
  const auto i = broadcastComplex<Real, Bits>(Real(0), Real(1));
  const auto minusI = broadcastComplex<Real, Bits>(Real(0), Real(-1));
  auto same = [](RealVec<Bits> u, RealVec<Bits> v) { return sameScalars(toArray(u), toArray(v)); };
  EXPECT_TRUE(same(cmulConj(one, broadcastTwiddle<Bits>(Real(0), Real(1))), minusI));
  EXPECT_TRUE(same(cmul(one, broadcastTwiddle<Bits>(Real(0), Real(1))), i));
  EXPECT_TRUE(same(cmulConj(i, broadcastTwiddle<Bits>(Real(1), Real(0))), i));

  // (1 + 2i)·conj(3 + 4i) = 11 + 2i; (1 + 2i)·(3 + 4i) = -5 + 10i (exact in every type)
  const auto x = broadcastComplex<Real, Bits>(Real(1), Real(2));
  const auto w = broadcastTwiddle<Bits>(Real(3), Real(4));
  EXPECT_TRUE(same(cmulConj(x, w), broadcastComplex<Real, Bits>(Real(11), Real(2))));
  EXPECT_TRUE(same(cmul(x, w), broadcastComplex<Real, Bits>(Real(-5), Real(10))));
}

}  // namespace
}  // namespace kelo::test

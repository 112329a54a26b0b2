// Half-precision arithmetic of the vector layer against the exact integer model of binary16:
// add, sub and mul of every binary16 value with a spread of second operands, fused
// multiply-adds on the cases where a single rounding is hard to get right (ties, carries into
// the next binade, subnormal results, overflow, cancellation, signed zeros, infinities), and
// the complex multiplies against the instruction's definition evaluated with the model. The
// native build runs the same tests on the AVX512-FP16 instructions.
#include "simd/precision.hpp"

#if KELO_FP == 16

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "tests/simd/Binary16Reference.hpp"
#include "tests/simd/VecTestSupport.hpp"

namespace kelo::test {
namespace {

using namespace kelo::simd;
using b16::Bits;

constexpr int kBits = 256;
constexpr int kN = RealVec<kBits>::kScalars;
using Lanes = std::array<Bits, kN>;

RealVec<kBits> fromLanes(const Lanes& bits) {
  RealVec<kBits> v;
  std::memcpy(&v.v, bits.data(), sizeof v.v);
  return v;
}
Lanes toLanes(RealVec<kBits> v) {
  Lanes bits;
  std::memcpy(bits.data(), &v.v, sizeof v.v);
  return bits;
}

bool sameHalf(Bits a, Bits b) { return a == b || (b16::isNan(a) && b16::isNan(b)); }

// Runs a three-operand case list through fmadd, a register of cases at a time.
class FusedCases {
 public:
  void add(Bits a, Bits b, Bits c) {
    a_[fill_] = a;
    b_[fill_] = b;
    c_[fill_] = c;
    if (++fill_ == kN) flush();
  }
  void flush() {
    for (int k = fill_; k < kN; ++k) a_[k] = b_[k] = c_[k] = 0;
    const Lanes r = toLanes(fmadd(fromLanes(a_), fromLanes(b_), fromLanes(c_)));
    for (int k = 0; k < fill_; ++k) {
      const Bits expected = b16::fma(a_[k], b_[k], c_[k]);
      if (!sameHalf(r[k], expected) && failures_++ < 10)
        ADD_FAILURE() << "fmadd(" << show(fromBits(a_[k])) << ", " << show(fromBits(b_[k])) << ", "
                      << show(fromBits(c_[k])) << "): got " << show(fromBits(r[k])) << ", expected "
                      << show(fromBits(expected));
    }
    count_ += fill_;
    fill_ = 0;
  }
  long count() const { return count_; }

 private:
  Lanes a_{}, b_{}, c_{};
  int fill_ = 0;
  long count_ = 0;
  int failures_ = 0;
};

Bits pack(bool negative, int field, unsigned fraction) {
  return static_cast<Bits>((negative ? b16::kSign : 0) | field << 10 | fraction);
}

// The model itself on values whose rounding is known.
TEST(Binary16Model, RoundsToNearestEven) {
  using b16::round;
  EXPECT_EQ(round(false, 2048 + 1, -11), 0x3c00);  // 1 + 2^-11, a tie: to even 1
  EXPECT_EQ(round(false, 2048 + 3, -11), 0x3c02);  // 1 + 3·2^-11, a tie: to even 1 + 2^-9
  EXPECT_EQ(round(false, 4096 + 3, -12), 0x3c01);  // just above the tie
  EXPECT_EQ(round(true, 65519, 0), 0xfbff);        // below the overflow threshold 65520
  EXPECT_EQ(round(false, 65520, 0), b16::kInf);    // the tie at the top rounds to infinity
  EXPECT_EQ(round(false, 1, -25), 0x0000);         // half the smallest subnormal, a tie: to 0
  EXPECT_EQ(round(true, 3, -26), 0x8001);          // 0.75 of it: rounds up
  EXPECT_EQ(round(false, 3, -25), 0x0002);         // 1.5 of it, a tie: to even 2
  EXPECT_EQ(round(false, 2047, -25), 0x0400);      // largest subnormal + 1/2 ulp: to 2^-14
  EXPECT_EQ(round(false, 4095, -11), 0x4000);      // 2 - 2^-11, a tie: carries into the next binade
  EXPECT_EQ(b16::toFloatBits(0x0001), 0x33800000u);  // 2^-24
  EXPECT_EQ(b16::toFloatBits(0xfbff), 0xc77fe000u);  // -65504
  EXPECT_EQ(b16::fromFloatBits(0x33000000u), 0x0000);  // 2^-25
  EXPECT_EQ(b16::fromFloatBits(0x33000001u), 0x0001);
}

// add, sub and mul of every binary16 value (infinities and NaN included) with second operands
// spread over all exponents and the special values.
TEST(Binary16Arithmetic, AddSubMulOfEveryValue) {
  std::vector<Bits> seconds = {0x0000, 0x8000, 0x0001, 0x8001, 0x03ff, 0x0400, 0x3c00, 0xbc00,
                               0x3c01, 0x7bff, 0xfbff, 0x7c00, 0xfc00, 0x7e00, 0x1400, 0x5bff};
  for (unsigned b = 7; b < 0x10000; b += 383) seconds.push_back(static_cast<Bits>(b));
  int failures = 0;
  Lanes x, y;
  for (unsigned a = 0; a < 0x10000; a += kN) {
    for (int k = 0; k < kN; ++k) x[k] = static_cast<Bits>(a + k);
    const auto va = fromLanes(x);
    for (const Bits b : seconds) {
      y.fill(b);
      const auto vb = fromLanes(y);
      const Lanes s = toLanes(add(va, vb)), d = toLanes(sub(va, vb)), p = toLanes(mul(va, vb));
      for (int k = 0; k < kN; ++k) {
        const Bits es = b16::add(x[k], b), ed = b16::sub(x[k], b), ep = b16::mul(x[k], b);
        if ((!sameHalf(s[k], es) || !sameHalf(d[k], ed) || !sameHalf(p[k], ep)) && failures++ < 10)
          ADD_FAILURE() << show(fromBits(x[k])) << " and " << show(fromBits(b)) << ": sum " << show(fromBits(s[k]))
                        << " (" << show(fromBits(es)) << "), difference " << show(fromBits(d[k])) << " ("
                        << show(fromBits(ed)) << "), product " << show(fromBits(p[k])) << " ("
                        << show(fromBits(ep)) << ")";
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

// Products that are binary16 midpoints (12 significant bits, the last one set), with addends
// that decide the rounding from far below: the exact a·b + c needs up to 80 bits.
TEST(Binary16Arithmetic, FusedMultiplyAddOnTiesAndTinyAddends) {
  FusedCases cases;
  std::mt19937_64 rng(5);
  const Bits tiny[] = {0x0001, 0x8001, 0x0002, 0x8002, 0x03ff, 0x83ff, 0x0400, 0x8400, 0x0000, 0x8000};
  for (unsigned x = 1; x < 2048; x += 2) {
    for (unsigned y = 1; y < 2048; y += 2) {
      const unsigned p = x * y;
      if (p < 2049 || p > 4095) continue;  // exactly 12 significant bits
      // x and y (< 2048, exact in binary16) as significands, scaled by a random power of two
      const int ea = static_cast<int>(rng() % 12), eb = static_cast<int>(rng() % 12);
      const auto scaled = [](unsigned m, int e, bool negative) {
        const int msb = 31 - __builtin_clz(m);
        return pack(negative, 9 + e, (m << (10 - msb)) & 0x3ff);
      };
      const Bits a = scaled(x, ea, rng() & 1), b = scaled(y, eb, rng() & 1);
      for (const Bits c : tiny) cases.add(a, b, c);
      // an addend just below, at and above half an ulp of the product, and one ulp of it
      const Bits productBits = b16::mul(a, b);
      const int field = (productBits >> 10) & 0x1f;
      for (int shift = 11; shift <= 13; ++shift)
        if (field - shift > 0) {
          cases.add(a, b, pack(rng() & 1, field - shift, 0));
          cases.add(a, b, pack(rng() & 1, field - shift, 0x3ff));
        }
    }
  }
  cases.flush();
  EXPECT_GT(cases.count(), 40000);
}

// Cancellation (exact zeros and tiny differences), subnormal results, the overflow threshold,
// signed zeros and infinities.
TEST(Binary16Arithmetic, FusedMultiplyAddOnCancellationRangeEndsAndSpecials) {
  FusedCases cases;
  std::mt19937_64 rng(9);
  auto randomFinite = [&] {
    for (;;) {
      const auto b = static_cast<Bits>(rng());
      if (!b16::isNan(b) && !b16::isInf(b)) return b;
    }
  };
  for (int i = 0; i < 200000; ++i) {
    const Bits a = randomFinite(), b = randomFinite();
    const Bits p = b16::mul(a, b);
    if (b16::isInf(p)) continue;
    const Bits minusP = b16::negate(p);
    cases.add(a, b, minusP);                             // a·b - fl(a·b): the rounding error
    cases.add(a, b, static_cast<Bits>(minusP + 1));      // one ulp off either way
    cases.add(a, b, static_cast<Bits>(minusP - 1));
  }
  // subnormal and underflowing products, with small addends
  for (int i = 0; i < 200000; ++i) {
    const Bits a = pack(rng() & 1, static_cast<int>(rng() % 12), rng() & 0x3ff);
    const Bits b = pack(rng() & 1, static_cast<int>(rng() % 12), rng() & 0x3ff);
    const Bits c = pack(rng() & 1, 0, rng() & 0x3ff);
    cases.add(a, b, c);
  }
  // results near 65504 and the overflow threshold 65520
  for (int i = 0; i < 200000; ++i) {
    const Bits a = pack(rng() & 1, 23 + static_cast<int>(rng() % 8), rng() & 0x3ff);
    const int fieldB = 44 - ((a >> 10) & 0x1f) + static_cast<int>(rng() % 3);  // a·b near 2^15
    const Bits b = pack(rng() & 1, fieldB, rng() & 0x3ff);
    const Bits c = pack(rng() & 1, 20 + static_cast<int>(rng() % 11), rng() & 0x3ff);
    cases.add(a, b, c);
  }
  // signed zeros, infinities and NaN in every position
  const Bits specials[] = {0x0000, 0x8000, 0x3c00, 0xbc00, 0x7c00, 0xfc00, 0x7e00, 0x0001, 0x7bff, 0xfbff};
  for (const Bits a : specials)
    for (const Bits b : specials)
      for (const Bits c : specials) cases.add(a, b, c);
  cases.flush();
  EXPECT_GT(cases.count(), 600000);
}

TEST(Binary16Arithmetic, FusedMultiplyAddOnRandomOperands) {
  FusedCases cases;
  std::mt19937_64 rng(13);
  for (int i = 0; i < 1000000; ++i) {
    const auto a = static_cast<Bits>(rng()), b = static_cast<Bits>(rng());
    // an addend of a size comparable to the product, so that the two overlap
    const int field = ((a >> 10) & 0x1f) + ((b >> 10) & 0x1f) - 15 + static_cast<int>(rng() % 25) - 12;
    const Bits c = field > 0 && field < 31 ? pack(rng() & 1, field, rng() & 0x3ff) : static_cast<Bits>(rng());
    cases.add(a, b, c);
  }
  cases.flush();
  EXPECT_EQ(cases.count(), 1000000);
}

// VFMULCPH / VFCMULCPH: tmp = (a·c, b·c) rounded; re = tmp_re ∓ b·d and im = tmp_im ± a·d, each
// one fused operation. Random operands of all sizes, subnormals and overflow included.
TEST(Binary16Arithmetic, ComplexMultiplyFollowsTheInstructionDefinition) {
  std::mt19937_64 rng(17);
  int failures = 0;
  long orderMatters = 0;
  Lanes x, w;
  for (int round = 0; round < 100000; ++round) {
    for (int k = 0; k < kN; ++k) {
      x[k] = static_cast<Bits>(rng());
      w[k] = static_cast<Bits>(rng());
      if (round % 2) w[k] &= 0xbfff;  // twiddle-sized factors, |c|, |d| < 2
    }
    const auto vx = fromLanes(x);
    const Twiddle<Real, kBits> tw{fromLanes(w)};
    const Lanes p = toLanes(cmul(vx, tw)), q = toLanes(cmulConj(vx, tw));
    for (int k = 0; k < kN; k += 2) {
      const Bits a = x[k], b = x[k + 1], c = w[k], d = w[k + 1];
      const Bits tmpRe = b16::mul(a, c), tmpIm = b16::mul(b, c);
      const Bits re = b16::fma(b16::negate(b), d, tmpRe), im = b16::fma(a, d, tmpIm);
      const Bits conjRe = b16::fma(b, d, tmpRe), conjIm = b16::fma(b16::negate(a), d, tmpIm);
      if ((!sameHalf(p[k], re) || !sameHalf(p[k + 1], im) || !sameHalf(q[k], conjRe) ||
           !sameHalf(q[k + 1], conjIm)) &&
          failures++ < 10)
        ADD_FAILURE() << "x = " << show(fromBits(a)) << " + i" << show(fromBits(b)) << ", w = " << show(fromBits(c))
                      << " + i" << show(fromBits(d)) << ": x·w = " << show(fromBits(p[k])) << " + i"
                      << show(fromBits(p[k + 1])) << ", x·conj(w) = " << show(fromBits(q[k])) << " + i"
                      << show(fromBits(q[k + 1]));
      // The other order of rounding (b·d first) gives a different result often enough for
      // these operands to tell the two apart.
      orderMatters += re != b16::fma(a, c, b16::negate(b16::mul(b, d)));
    }
  }
  EXPECT_EQ(failures, 0);
  EXPECT_GT(orderMatters, 1000);
}

}  // namespace
}  // namespace kelo::test

#endif

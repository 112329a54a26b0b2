#pragma once
// Scalar references for the vector layer tests, for the element type of this build: single
// operations rounded once (IEEE float and double arithmetic and std::fma; the exact integer
// model of binary16 for _Float16), and the complex multiplies as the processor defines them.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "simd/precision.hpp"
#include "tests/simd/Binary16Reference.hpp"

namespace kelo::test {

using Real = kelo::fft::Real;
inline constexpr bool kHalf = sizeof(Real) == 2;

template <std::size_t Size> struct UnsignedOfSize;
template <> struct UnsignedOfSize<2> { using type = std::uint16_t; };
template <> struct UnsignedOfSize<4> { using type = std::uint32_t; };
template <> struct UnsignedOfSize<8> { using type = std::uint64_t; };
using RealBits = typename UnsignedOfSize<sizeof(Real)>::type;

inline RealBits bitsOf(Real x) { return std::bit_cast<RealBits>(x); }
inline Real fromBits(RealBits b) { return std::bit_cast<Real>(b); }

inline bool isNan(Real x) { return x != x; }

// Same bits, or both NaN.
inline bool sameValue(Real a, Real b) { return bitsOf(a) == bitsOf(b) || (isNan(a) && isNan(b)); }

inline std::string show(Real x) {
  char text[64];
  const double value = kHalf ? static_cast<double>(static_cast<float>(x)) : static_cast<double>(x);
  std::snprintf(text, sizeof text, "%.17g [0x%llx]", value, static_cast<unsigned long long>(bitsOf(x)));
  return text;
}

// ---- operations rounded once ---------------------------------------------------------------

template <class T>
T refAdd(T a, T b) {
  if constexpr (sizeof(T) == 2) return fromBits(b16::add(bitsOf(a), bitsOf(b)));
  else return a + b;
}
template <class T>
T refSub(T a, T b) {
  if constexpr (sizeof(T) == 2) return fromBits(b16::sub(bitsOf(a), bitsOf(b)));
  else return a - b;
}
template <class T>
T refMul(T a, T b) {
  if constexpr (sizeof(T) == 2) return fromBits(b16::mul(bitsOf(a), bitsOf(b)));
  else return a * b;
}
template <class T>
T refFma(T a, T b, T c) {  // a·b + c
  if constexpr (sizeof(T) == 2) return fromBits(b16::fma(bitsOf(a), bitsOf(b), bitsOf(c)));
  else return std::fma(a, b, c);
}
inline Real refNeg(Real a) { return fromBits(bitsOf(a) ^ (RealBits(1) << (8 * sizeof(Real) - 1))); }

// ---- complex multiplication by a twiddle w = c + i·d -----------------------------------------

struct Complex {
  Real re, im;
};

// x·w (Conj: x·conj(w)) rounded as the vector layer defines it for this element type.
// float, double: the swapped parts times d, one rounded product each, then one fused
// multiply-add per part: re = a·c - fl(b·d), im = b·c + fl(a·d).
// _Float16: the complex multiply instruction, which rounds tmp = (a·c, b·c) first and then
// forms re = tmp_re - b·d and im = tmp_im + a·d (conjugating form: re = tmp_re + b·d,
// im = tmp_im - a·d) as fused operations.
template <bool Conj>
Complex refCmul(Complex x, Complex w) {
  const Real a = x.re, b = x.im, c = w.re, d = Conj ? refNeg(w.im) : w.im;
  if constexpr (kHalf) {
    const Real tmpRe = refMul(a, c);
    const Real tmpIm = refMul(b, c);
    return {refFma(refNeg(b), d, tmpRe), refFma(a, d, tmpIm)};
  } else {
    return {refFma(a, c, refNeg(refMul(b, d))), refFma(b, c, refMul(a, d))};
  }
}

// ---- test data ---------------------------------------------------------------------------------

// Finite values of both signs over a range of magnitudes where sums and products of a few of
// them stay finite: every bit pattern of binary16 except infinities and NaN; for float and
// double a random significand scaled by 2^-20 .. 2^20.
template <class T>
class RandomValues {
 public:
  explicit RandomValues(std::uint64_t seed) : rng_(seed) {}
  T operator()() {
    if constexpr (sizeof(T) == 2) {
      for (;;) {
        const auto b = static_cast<RealBits>(rng_());
        if ((b & 0x7c00) != 0x7c00) return fromBits(b);
      }
    } else {
      std::uniform_real_distribution<T> significand(1, 2);
      std::uniform_int_distribution<int> exponent(-20, 20);
      const T v = std::ldexp(significand(rng_), exponent(rng_));
      return (rng_() & 1) ? -v : v;
    }
  }
  std::mt19937_64& engine() { return rng_; }

 private:
  std::mt19937_64 rng_;
};
using RandomReals = RandomValues<Real>;

}  // namespace kelo::test

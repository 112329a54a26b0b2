#pragma once
// An exact scalar model of binary16 arithmetic, written with integers only: operands are decoded
// into integer significand and exponent, sums and products are formed exactly in 128-bit
// integers, and the exact result is rounded to binary16 (nearest, ties to even) by an integer
// routine. It shares no code with the vector layer and uses no floating-point instruction.
#include <bit>
#include <cstdint>

namespace kelo::test::b16 {

using Bits = std::uint16_t;
__extension__ typedef unsigned __int128 U128;
__extension__ typedef __int128 I128;

inline constexpr Bits kSign = 0x8000;
inline constexpr Bits kInf = 0x7c00;
inline constexpr Bits kQuietNan = 0x7e00;
inline constexpr Bits kMaxFinite = 0x7bff;  // 65504
inline constexpr Bits kMinSubnormal = 0x0001;  // 2^-24
inline constexpr Bits kMinNormal = 0x0400;  // 2^-14

inline bool isNan(Bits x) { return (x & 0x7fff) > kInf; }
inline bool isInf(Bits x) { return (x & 0x7fff) == kInf; }
inline bool isNegative(Bits x) { return (x & kSign) != 0; }

// A finite value (-1)^negative · magnitude · 2^exponent.
struct Exact {
  bool negative;
  U128 magnitude;
  int exponent;
};

// A finite binary16 value as an exact integer multiple of a power of two.
inline Exact decode(Bits x) {
  const int field = (x >> 10) & 0x1f;
  const unsigned fraction = x & 0x3ffu;
  if (field == 0) return {isNegative(x), fraction, -24};
  return {isNegative(x), fraction | 0x400u, field - 25};
}

inline int highestBit(U128 v) {
  const auto hi = static_cast<std::uint64_t>(v >> 64);
  const auto lo = static_cast<std::uint64_t>(v);
  return hi ? 127 - std::countl_zero(hi) : 63 - std::countl_zero(lo);
}

// (-1)^negative · magnitude · 2^exponent rounded to binary16, nearest with ties to even; values
// that round past the largest finite value become infinite, zero keeps its sign.
inline Bits round(bool negative, U128 magnitude, int exponent) {
  const Bits sign = negative ? kSign : 0;
  if (magnitude == 0) return sign;
  const int msb = highestBit(magnitude);
  const int e = msb + exponent;  // value in [2^e, 2^(e+1))
  if (e >= 16) return sign | kInf;
  const int ulp = e - 10 > -24 ? e - 10 : -24;  // exponent of the last place kept
  const int shift = ulp - exponent;
  U128 q;
  if (shift <= 0) {
    q = magnitude << -shift;
  } else if (shift > msb + 1) {
    q = 0;  // below half of the smallest subnormal
  } else {
    q = shift >= 128 ? 0 : magnitude >> shift;
    const U128 rest = magnitude - (shift >= 128 ? 0 : q << shift);
    const U128 half = U128(1) << (shift - 1);
    if (rest > half || (rest == half && (q & 1) != 0)) ++q;
  }
  int ulpExponent = ulp;
  if (q == 0x800) {  // rounded up into the next binade
    q = 0x400;
    ++ulpExponent;
  }
  if (q < 0x400) return sign | static_cast<Bits>(q);  // subnormal (ulpExponent is -24)
  const int field = ulpExponent + 25;
  if (field >= 31) return sign | kInf;
  return sign | static_cast<Bits>(field << 10) | static_cast<Bits>(q - 0x400);
}

// x + y of two finite exact values, rounded once.
inline Bits roundSum(Exact x, Exact y) {
  const int e = x.exponent < y.exponent ? x.exponent : y.exponent;
  const I128 sx = static_cast<I128>(x.magnitude << (x.exponent - e)) * (x.negative ? -1 : 1);
  const I128 sy = static_cast<I128>(y.magnitude << (y.exponent - e)) * (y.negative ? -1 : 1);
  const I128 s = sx + sy;
  if (s == 0) return x.negative && y.negative ? kSign : 0;  // exact zero sum: -0 only from -0 + -0
  return round(s < 0, static_cast<U128>(s < 0 ? -s : s), e);
}

inline Exact product(Bits a, Bits b) {
  const Exact x = decode(a), y = decode(b);
  return {x.negative != y.negative, x.magnitude * y.magnitude, x.exponent + y.exponent};
}

inline Bits mul(Bits a, Bits b) {
  if (isNan(a) || isNan(b)) return kQuietNan;
  if (isInf(a) || isInf(b)) {
    if ((a & 0x7fff) == 0 || (b & 0x7fff) == 0) return kQuietNan;  // inf · 0
    return ((a ^ b) & kSign) | kInf;
  }
  const Exact p = product(a, b);
  return round(p.negative, p.magnitude, p.exponent);
}

// a·b + c with one rounding.
inline Bits fma(Bits a, Bits b, Bits c) {
  if (isNan(a) || isNan(b) || isNan(c)) return kQuietNan;
  if (isInf(a) || isInf(b)) {
    if ((a & 0x7fff) == 0 || (b & 0x7fff) == 0) return kQuietNan;  // inf · 0
    const Bits sign = (a ^ b) & kSign;
    if (isInf(c) && (c & kSign) != sign) return kQuietNan;  // inf - inf
    return sign | kInf;
  }
  if (isInf(c)) return c;
  return roundSum(product(a, b), decode(c));
}

inline Bits add(Bits a, Bits b) {
  if (isNan(a) || isNan(b)) return kQuietNan;
  if (isInf(a) || isInf(b)) {
    if (isInf(a) && isInf(b) && a != b) return kQuietNan;
    return isInf(a) ? a : b;
  }
  return roundSum(decode(a), decode(b));
}

inline Bits negate(Bits a) { return static_cast<Bits>(a ^ kSign); }
inline Bits sub(Bits a, Bits b) { return isNan(b) ? kQuietNan : add(a, negate(b)); }

// A binary32 value rounded to binary16.
inline Bits fromFloatBits(std::uint32_t f) {
  const bool negative = (f >> 31) != 0;
  const int field = (f >> 23) & 0xff;
  const std::uint32_t fraction = f & 0x7fffffu;
  if (field == 0xff) return fraction ? kQuietNan : static_cast<Bits>((negative ? kSign : 0) | kInf);
  if (field == 0) return round(negative, fraction, -149);
  return round(negative, fraction | 0x800000u, field - 150);
}

// The binary32 bits of a binary16 value (exact).
inline std::uint32_t toFloatBits(Bits x) {
  const std::uint32_t sign = static_cast<std::uint32_t>(x & kSign) << 16;
  if (isNan(x)) return sign | 0x7fc00000u | (static_cast<std::uint32_t>(x & 0x1ff) << 13);
  if (isInf(x)) return sign | 0x7f800000u;
  const Exact v = decode(x);
  if (v.magnitude == 0) return sign;
  const int msb = highestBit(v.magnitude);
  const auto m = static_cast<std::uint32_t>(v.magnitude << (23 - msb));  // leading bit at 23
  return sign | static_cast<std::uint32_t>(msb + v.exponent + 127) << 23 | (m & 0x7fffffu);
}

}  // namespace kelo::test::b16

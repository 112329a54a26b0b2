#pragma once
// The roots of unity exp(2πi·a/N), a < N, rounded to T: fast from two small tables, with a
// rigorous error bound that decides whether the fast value rounds correctly.
//
// The angle is reduced exactly in integers to (π/2)·p/N with 2p <= N. With p = hS + i the root of
// the reduced angle is the product of a coarse root (angle (π/2)·hS/N) and a fine one (angle
// (π/2)·i/N), both in the first octant and computed once per N. The product is formed in double
// for fp32 and fp16 results, in long double for fp64. When the interval that its error bound
// gives holds a point halfway between two values of T, the value is instead computed the slow
// way, from the long-double sine and cosine of its own reduced angle. Fast values are thus the
// correctly rounded values of the exact roots; slow ones are within one rounding of a value that
// errs by kOctantError. The rounded values of the reduced angles are kept, and every root is
// one of them with its sign and order set by its quadrant.
//
// Every modulus N is at most four times the complex entries of the part of a table that uses it,
// so N < 2^57 for any table that fits in memory, and the reduction works in 64 bits.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <type_traits>
#include <vector>

namespace kelo::fft::roots {

using u64 = std::uint64_t;

template <class V>
struct Pair {
  V re, im;
};

// ---- Reduction -----------------------------------------------------------------------------------

// a < N as quadrant·(π/2) plus (π/2)·part/N, or, when upper, plus π/2 - (π/2)·part/N.
struct Octant {
  unsigned quadrant;
  bool upper;
  u64 part;  // 2·part <= N
};

// 4a = quadrant·N + rem, for a < N.
struct Quarters {
  unsigned quadrant;
  u64 rem;
};

[[gnu::always_inline]] inline Quarters quarters(u64 a, u64 N) {
  const u64 x = 4 * a;
  const unsigned quadrant = (x >= N) + (x >= 2 * N) + (x >= 3 * N);
  return {quadrant, x - quadrant * N};
}

[[gnu::always_inline]] inline Octant reduce(Quarters q, u64 N) {
  const bool upper = 2 * q.rem > N;
  return {q.quadrant, upper, upper ? N - q.rem : q.rem};
}

// The root of a from c = cos and s = sin (both >= 0) of the reduced angle: (c, s), (-s, c),
// (-c, -s) or (s, -c) by quadrant, c and s exchanged first when upper. Worked on the bits: a
// negation flips the sign bit of a value other than zero (no negative zeros).
template <class T>
[[gnu::always_inline]] inline Pair<T> place(const Octant& o, T c, T s) {
  using Bits = std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                  std::conditional_t<sizeof(T) == 4, std::uint32_t, u64>>;
  constexpr Bits kSign = Bits{1} << (8 * sizeof(T) - 1);
  const bool exchange = o.upper != ((o.quadrant & 1) != 0);
  const Bits cb = std::bit_cast<Bits>(c), sb = std::bit_cast<Bits>(s);
  const Bits x = exchange ? sb : cb, y = exchange ? cb : sb;
  const bool negateX = (o.quadrant == 1 || o.quadrant == 2) && x != 0;
  const bool negateY = o.quadrant >= 2 && y != 0;
  return {std::bit_cast<T>(static_cast<Bits>(x ^ (negateX ? kSign : 0))),
          std::bit_cast<T>(static_cast<Bits>(y ^ (negateY ? kSign : 0)))};
}

// ---- The slow way --------------------------------------------------------------------------------

// (cos, sin) of (π/2)·part/N, 2·part <= N, in long double. The angle carries three roundings
// (π, the quotient, the product) and the library's long-double sine and cosine err by at most one
// ulp (0.53 measured over [0, π/4]), so each component is within kOctantError of its exact value,
// relative to it: 3.34u + 2u for the sine (angle/sine <= 1.111), 2.36u + 2u for the cosine.
inline constexpr long double kOctantError = 6 * 0x1p-64L;

inline Pair<long double> octantRoot(u64 part, u64 N) {
  if (part == 0) return {1.0L, 0.0L};
  if (2 * part == N) return {std::sqrt(0.5L), std::sqrt(0.5L)};
  const long double theta = std::numbers::pi_v<long double> / 2 *
                            (static_cast<long double>(part) / static_cast<long double>(N));
  return {std::cos(theta), std::sin(theta)};
}

// ---- Rounding with an error bound ---------------------------------------------------------------

template <class T>
struct Format;
template <>
struct Format<_Float16> {
  static constexpr int digits = 11, minExponent = -14;
};
template <>
struct Format<float> {
  static constexpr int digits = 24, minExponent = -126;
};

// An x >= 0 known to lie within e of y >= 0, e below a quarter of the spacing of T at y: x rounded
// to T, when no point halfway between two values of T lies within e of y (then x and y round
// alike; below a power of two the halfway point is a quarter of the spacing above away).
template <class T>
[[gnu::always_inline]] inline bool roundTo(double y, double e, T& out) {
  if (y == 0) {
    out = T(0);
    return e == 0;
  }
  const u64 bits = std::bit_cast<u64>(y);
  const int exponent = static_cast<int>(bits >> 52) - 1023;
  // Significand bits of y below the last place of T, more below T's normal range.
  const int dropped = 53 - Format<T>::digits + std::max(0, Format<T>::minExponent - exponent);
  if (dropped > 52) return false;
  const u64 low = (u64{1} << dropped) - 1;
  const double halfway = std::bit_cast<double>((bits & ~low) | (u64{1} << (dropped - 1)));
  if (!(std::abs(y - halfway) > e)) return false;  // y - halfway is exact
  out = static_cast<T>(y);
  return true;
}

// The same for double from a long double y in double's normal range: with hi = y rounded to
// double and lo = y - hi (exact), x rounds to hi when x - hi lies strictly between the halfway
// points hi - below and hi + above (below = above/2 when hi is a power of two). The sums lo ± e
// round monotonically and the halfway offsets are doubles, so the comparisons hold exactly.
[[gnu::always_inline]] inline bool roundTo(long double y, double e, double& out) {
  const double hi = static_cast<double>(y);
  const double lo = static_cast<double>(y - hi);
  if (hi == 0) {
    out = 0;
    return e == 0;
  }
  const u64 bits = std::bit_cast<u64>(hi);
  const double above = std::bit_cast<double>((bits & 0x7ff0000000000000u) - (u64{53} << 52));
  const double below = (bits & 0x000fffffffffffffu) == 0 ? above / 2 : above;
  if (!(lo + e < above && lo - e > -below)) return false;
  out = hi;
  return true;
}

// ---- The two tables -----------------------------------------------------------------------------

// Working precision: double for fp32 and fp16, long double (64 significant bits) for fp64.
static_assert(std::numeric_limits<long double>::digits == 64);
template <class T>
using Working = std::conditional_t<(sizeof(T) < 8), double, long double>;

template <class W>
double magnitude(W x) {
  return static_cast<double>(std::abs(x));
}

// Error bounds, relative: of a table component (the long-double value, for fp32 and fp16 rounded
// once more to double) and of one rounded product or sum.
template <class W>
constexpr long double tableError() {
  if constexpr (std::is_same_v<W, double>) return kOctantError + 0x1p-53L * (1 + kOctantError);
  else return kOctantError;
}
template <class W>
constexpr long double arithmeticError() {
  if constexpr (std::is_same_v<W, double>) return 0x1p-53L;
  else return 0x1p-64L;
}

// (cos, sin) of the reduced angle θ1 + θ0 = (π/2)·p/N with bounds: the cosine within `cosError`,
// the sine within `sinError`. With ρ the table error and u the arithmetic error,
//   sin = s1·c0 + c1·s0 sums non-negative products, each within (1+ρ)²(1+u) - 1 of its value:
//       within 2ρ + 2u relatively (to first order);
//   cos = c1·c0 - s1·s0: the products err by at most (2ρ + u)(c1·c0 + s1·s0) = (2ρ + u)·cos(θ1 - θ0)
//       <= 2ρ + u, the subtraction by u·cos more: within 2ρ + 2u absolutely.
// The factor 1 + 2^-9 covers the second-order terms and the rounding of the bounds themselves.
template <class W>
struct Approx {
  W c, s;
  double cosError, sinError;
};

template <class W>
class RootTable {
 public:
  static constexpr double kProductError =
      static_cast<double>((2 * tableError<W>() + 2 * arithmeticError<W>()) * (1 + 0x1p-9L));

  explicit RootTable(u64 N) : N_(N) {
    const u64 half = N / 2;  // parts 0 .. half
    while ((u64{1} << (2 * shift_)) <= half) ++shift_;
    const u64 fine = u64{1} << shift_;  // fine² > half, fine - 1 <= half
    fine_.reserve(fine);
    for (u64 i = 0; i < fine; ++i) fine_.push_back(entry(i));
    coarse_.reserve(half / fine + 1);
    for (u64 h = 0; h <= half / fine; ++h) coarse_.push_back(entry(h * fine));
  }

  u64 modulus() const { return N_; }

  [[gnu::always_inline]] Approx<W> octant(u64 part) const {
    const Pair<W>& g = coarse_[part >> shift_];
    const Pair<W>& f = fine_[part & ((u64{1} << shift_) - 1)];
    const W c = g.re * f.re - g.im * f.im;
    const W s = g.im * f.re + g.re * f.im;
    return {c, s, kProductError, kProductError * magnitude(s)};
  }

 private:
  Pair<W> entry(u64 part) const {
    const Pair<long double> r = octantRoot(part, N_);
    return {static_cast<W>(r.re), static_cast<W>(r.im)};
  }

  u64 N_;
  unsigned shift_ = 0;
  std::vector<Pair<W>> fine_, coarse_;
};

// ---- Rounded roots -------------------------------------------------------------------------------

// exp(2πi·a/N)/divisor rounded to T, for a < N. The reduced angles (π/2)·p/N of all a have p a
// multiple of g = gcd(N, 4) (p is 4a mod N or N minus it), so there are N/(2g) + 1 of them.
template <class T>
class RoundedRoots {
  using W = Working<T>;

 public:
  explicit RoundedRoots(u64 N, u64 divisor = 1)
      : N_(N), shift_(static_cast<unsigned>(std::min(std::countr_zero(N), 2))) {
    const RootTable<W> table(N);
    values_.reserve(N / 2 / (u64{1} << shift_) + 1);
    for (u64 part = 0; 2 * part <= N; part += u64{1} << shift_)
      values_.push_back(value(table, part, divisor));
  }

  u64 modulus() const { return N_; }

  Pair<T> operator()(u64 a) const { return at(reduce(quarters(a, N_), N_)); }

  // The roots of a, a + d, a + 2d, ... (mod N), a, d < N, one per call, the reduction carried
  // along.
  class Walk {
   public:
    Walk(const RoundedRoots& roots, u64 a, u64 d)
        : roots_(roots), at_(quarters(a, roots.N_)), step_(quarters(d, roots.N_)) {}

    Pair<T> next() {
      const u64 N = roots_.N_;
      const Pair<T> r = roots_.at(reduce(at_, N));
      at_.rem += step_.rem;
      const bool carry = at_.rem >= N;
      at_.quadrant = (at_.quadrant + step_.quadrant + carry) & 3;
      if (carry) at_.rem -= N;
      return r;
    }

   private:
    const RoundedRoots& roots_;
    Quarters at_, step_;
  };

 private:
  Pair<T> at(const Octant& o) const {
    const Pair<T>& v = values_[o.part >> shift_];
    return place(o, v.re, v.im);
  }

  // The value of reduced angle p divided by m. The quotient y = v·fl(1/m) errs from v/m by the
  // errors of the reciprocal and of the product, relative to y, on top of v's bound divided by m.
  Pair<T> value(const RootTable<W>& table, u64 part, u64 m) const {
    Approx<W> v = table.octant(part);
    if (m != 1) {
      constexpr double kInverseError =
          static_cast<double>(2 * arithmeticError<W>() + 0x1p-64L);  // 1/m in long double first
      const W inverse = static_cast<W>(1.0L / static_cast<long double>(m));
      const double scale = magnitude(inverse) * (1 + 0x1p-9);
      v.c = v.c * inverse;
      v.s = v.s * inverse;
      v.cosError = (v.cosError * scale + kInverseError * magnitude(v.c)) * (1 + 0x1p-9);
      v.sinError = (v.sinError * scale + kInverseError * magnitude(v.s)) * (1 + 0x1p-9);
    }
    Pair<T> r;
    if (roundTo(v.c, v.cosError, r.re) && roundTo(v.s, v.sinError, r.im)) return r;
    return slow(part, m);
  }

  // The long-double value, divided by m and rounded.
  Pair<T> slow(u64 part, u64 m) const {
    const Pair<long double> r = octantRoot(part, N_);
    const long double scale = 1.0L / static_cast<long double>(m);
    return {static_cast<T>(r.re * scale), static_cast<T>(r.im * scale)};
  }

  u64 N_;
  unsigned shift_;
  std::vector<Pair<T>> values_;  // the reduced angles p = 0, g, 2g, ... <= N/2
};

}  // namespace kelo::fft::roots

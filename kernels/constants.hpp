#pragma once
// Kernel constants: cosines and sines of rational multiples of a full turn, evaluated at compile
// time in 113-bit arithmetic from an exactly reduced angle and rounded once to the element type.
#include <cstdint>

namespace kelo::fft {
namespace detail {

__extension__ typedef __float128 Quad;
__extension__ typedef __int128 Wide;

// arctan(1/x) for an integer x > 1, by its alternating series.
consteval Quad arctanInverse(int x) {
  const Quad x2 = Quad(x) * x;
  Quad power = Quad(1) / x;  // x^-(2k+1)
  Quad sum = 0;
  for (int k = 0; k < 200; ++k) {
    const Quad term = power / (2 * k + 1);
    sum += (k % 2 == 0) ? term : -term;
    power /= x2;
  }
  return sum;
}

// π by Machin's formula.
inline constexpr Quad kPi = 16 * arctanInverse(5) - 4 * arctanInverse(239);

// sin and cos of a in [0, π/4] by their Taylor series.
consteval Quad sinSeries(Quad a) {
  Quad term = a, sum = a;
  for (int k = 1; k < 30; ++k) {
    term = -term * a * a / ((2 * k) * (2 * k + 1));
    sum += term;
  }
  return sum;
}
consteval Quad cosSeries(Quad a) {
  Quad term = 1, sum = 1;
  for (int k = 1; k < 30; ++k) {
    term = -term * a * a / ((2 * k - 1) * (2 * k));
    sum += term;
  }
  return sum;
}

struct CosSin {
  Quad c, s;
};

// cos and sin of 2π·m/n. The angle is reduced to an octant in integers, so the series only ever
// sees an angle of at most π/4 and the quadrant symmetries are exact.
consteval CosSin turn(std::int64_t m, std::int64_t n) {
  std::int64_t r = m % n;
  if (r < 0) r += n;
  const Wide r8 = static_cast<Wide>(r) * 8;
  const int octant = static_cast<int>(r8 / n);
  const Wide rem = r8 - static_cast<Wide>(octant) * n;
  const bool mirrored = octant % 2 == 1;  // odd octant: angle = (octant + 1)·π/4 - a
  const Quad frac = Quad(static_cast<std::int64_t>(mirrored ? n - rem : rem)) / Quad(n);
  const Quad a = frac * (kPi / 4);
  Quad c = cosSeries(a), s = sinSeries(a);
  if (rem == 0 && !mirrored) s = 0, c = 1;
  if (mirrored) {
    const Quad t = c;
    c = s;
    s = t;
  }
  // 0 - x rather than -x, so an exact zero stays +0.
  switch (octant / 2) {
    case 0: return {c, s};
    case 1: return {0 - s, c};
    case 2: return {0 - c, 0 - s};
    default: return {s, 0 - c};
  }
}

}  // namespace detail

// cos(2π·m/n) and sin(2π·m/n), correctly rounded to T.
template <class T>
consteval T cosTurn(std::int64_t m, std::int64_t n) {
  return static_cast<T>(detail::turn(m, n).c);
}
template <class T>
consteval T sinTurn(std::int64_t m, std::int64_t n) {
  return static_cast<T>(detail::turn(m, n).s);
}
// tan(2π·m/n), correctly rounded to T (the angle must not be an odd multiple of π/2).
template <class T>
consteval T tanTurn(std::int64_t m, std::int64_t n) {
  const detail::CosSin t = detail::turn(m, n);
  return static_cast<T>(t.s / t.c);
}

}  // namespace kelo::fft

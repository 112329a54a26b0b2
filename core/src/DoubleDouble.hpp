#pragma once
// Unevaluated sums hi + lo of two doubles, |lo| <= ulp(hi)/2, with the error-free sum and
// product of two doubles (the product by Veltkamp's split, since the core library is built without
// fused multiply-add instructions). Accurate to about 2^-104 relatively.

namespace kelo::fft::dd {

struct DoubleDouble {
  double hi, lo;
};

// a + b = s + err exactly.
inline DoubleDouble twoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// a + b = s + err exactly, for |a| >= |b| or a = 0.
inline DoubleDouble fastTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a = hi + lo exactly, each with at most 26 significant bits.
inline DoubleDouble split(double a) {
  const double t = 134217729.0 * a;  // 2^27 + 1
  const double hi = t - (t - a);
  return {hi, a - hi};
}

// a·b = p + err exactly.
inline DoubleDouble twoProduct(double a, double b) {
  const double p = a * b;
  const DoubleDouble x = split(a), y = split(b);
  return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

// The long double x exactly (its 64 significant bits fit in two doubles).
inline DoubleDouble fromLong(long double x) {
  const double hi = static_cast<double>(x);
  return {hi, static_cast<double>(x - hi)};
}

// a·b, within 2^-103·|a·b| (the dropped lo·lo term and the rounding of the cross terms).
inline DoubleDouble operator*(DoubleDouble a, DoubleDouble b) {
  const DoubleDouble p = twoProduct(a.hi, b.hi);
  return fastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// a ± b within 2^-103·(|a| + |b|), for sums that cancel no more than about half of |a| + |b|.
inline DoubleDouble operator+(DoubleDouble a, DoubleDouble b) {
  const DoubleDouble s = twoSum(a.hi, b.hi);
  return fastTwoSum(s.hi, s.lo + (a.lo + b.lo));
}
inline DoubleDouble operator-(DoubleDouble a, DoubleDouble b) { return a + DoubleDouble{-b.hi, -b.lo}; }

}  // namespace kelo::fft::dd

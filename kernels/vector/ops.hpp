#pragma once
// Building blocks of the vector butterflies: registers of L columns of one row, broadcast
// constants and the multiplications by ±i that cost no multiplication.
#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "kernels/constants.hpp"
#include "simd/simd.hpp"

// Every kernel is one leaf function: the frame, the butterfly and their lambdas are inlined into
// it. The emulated test copies compute the same values without being forced to (forcing it on
// the emulated half-precision arithmetic costs much compile time and nothing else).
#if KELO_SIMD_EMULATED
#define KELO_LAMBDA_INLINE
#define KELO_KERNEL_FLATTEN
#else
#define KELO_LAMBDA_INLINE __attribute__((always_inline))
#define KELO_KERNEL_FLATTEN [[gnu::flatten]]
#endif

namespace kelo::fft::vk {

using W = simd::Vec<Real, 512>;  // L columns of one row

// The rows of one group of columns.
template <int R>
using Rows = std::array<W, R>;

KELO_INLINE W bc(Real x) { return simd::broadcast<Real, 512>(x); }

// m·a ± b with one rounding when Scaled, else a ± b (m unused): the first butterfly step of a
// kernel that folds its scale into it.
template <bool Scaled>
KELO_INLINE W scaledSum(W m, W a, W b) {
  if constexpr (Scaled) return simd::fmadd(m, a, b);
  else return simd::add(a, b);
}
template <bool Scaled>
KELO_INLINE W scaledDifference(W m, W a, W b) {
  if constexpr (Scaled) return simd::fmsub(m, a, b);
  else return simd::sub(a, b);
}

// The rounded product of two scalars, taken in the element type's own arithmetic.
KELO_INLINE W product(Real a, Real b) { return simd::mul(bc(a), bc(b)); }

// m·a + i·b (Plus) or m·a − i·b, where p holds b with its parts exchanged, (b.im, b.re):
// one rounding per part, (m·a.re ∓ b.im, m·a.im ± b.re). With m = 1 this is a ± i·b.
template <bool Plus>
KELO_INLINE W fmaIx(W m, W a, W p) {
  if constexpr (Plus) return simd::fmaddsub(m, a, p);
  else return simd::fmsubadd(m, a, p);
}

// m·a ± i·b with b as it is.
template <bool Plus>
KELO_INLINE W fmaI(W m, W a, W b) {
  return fmaIx<Plus>(m, a, simd::swapReIm(b));
}

// The pair m·a + σi·b, m·a - σi·b (σ = +1 backward, -1 forward) of a butterfly that folds its
// scale m into the step: scaled, two fused steps on b as it is; unscaled (m = 1), an addition and
// a subtraction on b kept conjugated (simd::conjSum and its kin, or pairSum and pairDifference).
template <bool Backward, bool Scaled>
KELO_INLINE std::array<W, 2> rotPair(W m, W a, W b) {
  if constexpr (Scaled) return {fmaI<Backward>(m, a, b), fmaI<!Backward>(m, a, b)};
  else return {simd::addRotConj<Backward, true>(a, b), simd::addRotConj<Backward, false>(a, b)};
}
// x + y and x - y as rotPair<Backward, Scaled> takes its b.
template <bool Scaled>
KELO_INLINE W pairSum(W x, W y) {
  if constexpr (Scaled) return simd::add(x, y);
  else return simd::conjSum(x, y);
}
template <bool Scaled>
KELO_INLINE W pairDifference(W x, W y) {
  if constexpr (Scaled) return simd::sub(x, y);
  else return simd::conjDifference(x, y);
}

// f(std::integral_constant<int, i>) for i = 0 .. N - 1: indices known at compile time, so
// arrays of registers stay in registers and sign choices fold away.
template <class F, int... I>
KELO_INLINE void unrollSequence(F& f, std::integer_sequence<int, I...>) {
  (f(std::integral_constant<int, I>{}), ...);
}
template <int N, class F>
KELO_INLINE void unroll(F&& f) {
  unrollSequence(f, std::make_integer_sequence<int, N>{});
}

}  // namespace kelo::fft::vk

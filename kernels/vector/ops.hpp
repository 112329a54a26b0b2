#pragma once
// Building blocks of the vector butterflies: registers of L columns of one row, broadcast
// constants and the multiplications by ±i that cost no multiplication.
#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "kernels/constants.hpp"
#include "simd/simd.hpp"

namespace kelo::fft::vk {

using W = simd::Vec<Real, 512>;  // L columns of one row

// The rows of one group of columns.
template <int R>
using Rows = std::array<W, R>;

KELO_INLINE W bc(Real x) { return simd::broadcast<Real, 512>(x); }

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

// f(std::integral_constant<int, i>) for i = 0 .. N - 1: indices known at compile time, so
// arrays of registers stay in registers and sign choices fold away.
template <int N, class F>
KELO_INLINE void unroll(F&& f) {
  [&]<int... I>(std::integer_sequence<int, I...>) __attribute__((always_inline)) {
    (f(std::integral_constant<int, I>{}), ...);
  }(std::make_integer_sequence<int, N>{});
}

}  // namespace kelo::fft::vk

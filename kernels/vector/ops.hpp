#pragma once
// Building blocks of the vector butterflies: registers of L columns of one row, broadcast
// constants and the multiplications by ±i that cost no multiplication.
#include <cstdint>

#include "kernels/constants.hpp"
#include "simd/simd.hpp"

namespace kelo::fft::vk {

using W = simd::Vec<Real, 512>;  // L columns of one row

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

}  // namespace kelo::fft::vk

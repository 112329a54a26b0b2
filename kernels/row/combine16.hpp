#pragma once
// The radix-16 combine pass of the radix-16 recursion, in place: for every block b and column c
// the sixteen sub-results (j, b, c) are twiddled by their block's section and replaced by their
// 16-point DFT. Value (j, b, c) lies at scalar j·stride + 2·cols·b + 2c from data.
#include <cassert>
#include <cstdint>
#include <type_traits>

#include "kernels/row/dft.hpp"
#include "simd/simd.hpp"

namespace kelo::fft::row {

// The 16-point DFT of the combine step as a split-radix decimation in frequency, with w =
// exp(σ·2πi/16). The √½ of the eighth roots and the cos(π/8) of the w³ products (formed as
// (tan(π/8) + iσ)·v) are applied inside the fused multiply-add that adds each product to its
// partner; the half-precision build multiplies by w³ with its complex multiply instead.
template <bool Backward, class V>
KELO_INLINE void splitRadix16(V* x) {
  using dft::constant;
  using dft::minusRot;
  using dft::plusRot;
  using T = typename V::Scalar;
  const V h = constant<V>(cosTurn<T>(1, 8));
  const V c = constant<V>(cosTurn<T>(1, 16));
  const auto w1 = simd::broadcastTwiddle<V::kBits>(cosTurn<T>(1, 16), sinTurn<T>(1, 16));

  V a[8], b[8];
  for (int j = 0; j < 8; ++j) {
    a[j] = simd::add(x[j], x[j + 8]);
    b[j] = simd::sub(x[j], x[j + 8]);
  }

  // Even outputs: the 8-point DFT of a, itself split radix.
  V s[4], e[4];
  for (int j = 0; j < 4; ++j) {
    s[j] = simd::add(a[j], a[j + 4]);
    e[j] = simd::sub(a[j], a[j + 4]);
  }
  const V s02 = simd::add(s[0], s[2]), s13 = simd::add(s[1], s[3]);
  const V d02 = simd::sub(s[0], s[2]), d13 = simd::sub(s[1], s[3]);
  x[0] = simd::add(s02, s13);
  x[8] = simd::sub(s02, s13);
  x[4] = plusRot<Backward>(d02, d13);
  x[12] = minusRot<Backward>(d02, d13);
  const V ep = plusRot<Backward>(e[0], e[2]), em = minusRot<Backward>(e[0], e[2]);
  const V ed = simd::sub(e[1], e[3]), es = simd::add(e[1], e[3]);
  const V r2 = plusRot<Backward>(ed, es);   // √2·w²·(e1 + iσ·e3)
  const V r6 = minusRot<Backward>(ed, es);  // -√2·w⁶·(e1 - iσ·e3)
  x[2] = simd::fmadd(h, r2, ep);
  x[10] = simd::fnmadd(h, r2, ep);
  x[6] = simd::fnmadd(h, r6, em);
  x[14] = simd::fmadd(h, r6, em);

  // Outputs 4k + 1 and 4k + 3.
  const V t0 = plusRot<Backward>(b[0], b[4]), u0 = minusRot<Backward>(b[0], b[4]);
  const V bd = simd::sub(b[2], b[6]), bs = simd::add(b[2], b[6]);
  const V q2 = plusRot<Backward>(bd, bs);   // √2·w²·(b2 + iσ·b6)
  const V q6 = minusRot<Backward>(bd, bs);  // √2·w⁻²·(b2 - iσ·b6)
  const V t1 = simd::cmulDir<Backward>(plusRot<Backward>(b[1], b[5]), w1);
  const V u3 = simd::cmulDir<Backward>(minusRot<Backward>(b[3], b[7]), w1);
  const V v3 = plusRot<Backward>(b[3], b[7]), v1 = minusRot<Backward>(b[1], b[5]);
  V t13p, t13m, u13m, u13p;  // T1 ± T3 and U1 ∓ U3
  if constexpr (std::is_same_v<T, _Float16>) {
    const auto w3 = simd::broadcastTwiddle<V::kBits>(cosTurn<T>(3, 16), sinTurn<T>(3, 16));
    const V t3 = simd::cmulDir<Backward>(v3, w3), u1 = simd::cmulDir<Backward>(v1, w3);
    t13p = simd::add(t1, t3);
    t13m = simd::sub(t1, t3);
    u13m = simd::sub(u1, u3);
    u13p = simd::add(u1, u3);
  } else {
    // (tan(π/8) + iσ)·v = w³·v / cos(π/8), one fused operation.
    constexpr T kTan = static_cast<T>(fft::detail::turn(1, 16).s / fft::detail::turn(1, 16).c);
    const auto tanForm = [tanv = constant<V>(kTan)](V v) {
      if constexpr (Backward) return simd::fmaddsub(v, tanv, simd::swapReIm(v));
      else return simd::fmsubadd(v, tanv, simd::swapReIm(v));
    };
    const V t3 = tanForm(v3), u1 = tanForm(v1);
    t13p = simd::fmadd(c, t3, t1);
    t13m = simd::fnmadd(c, t3, t1);
    u13m = simd::fmsub(c, u1, u3);
    u13p = simd::fmadd(c, u1, u3);
  }
  const V t02p = simd::fmadd(h, q2, t0), t02m = simd::fnmadd(h, q2, t0);
  const V u02m = simd::fnmadd(h, q6, u0), u02p = simd::fmadd(h, q6, u0);
  x[1] = simd::add(t02p, t13p);
  x[9] = simd::sub(t02p, t13p);
  x[5] = plusRot<Backward>(t02m, t13m);
  x[13] = minusRot<Backward>(t02m, t13m);
  x[3] = simd::add(u02m, u13m);
  x[11] = simd::sub(u02m, u13m);
  x[7] = plusRot<Backward>(u02p, u13p);
  x[15] = minusRot<Backward>(u02p, u13p);
}

template <bool Backward>
const Real* combine16(std::int64_t blocks, std::int64_t cols, std::int64_t stride, const Real* twid, Real* data) {
  using V = simd::Vec<Real, 512>;
  if (blocks <= 0) return twid;  // no block: no section to read or skip
  const Real* next = twid + 30 * (blocks - 1);
  if (cols < L) return next;
  assert(cols % L == 0 && "the column count is a multiple of the register width");
  const std::int64_t width = cols / L * L;

  // Block 0: every twiddle is 1.
  for (std::int64_t c = 0; c < width; c += L) {
    Real* p = data + 2 * c;
    V x[16];
    for (int j = 0; j < 16; ++j) x[j] = simd::load<512>(p + j * stride);
    splitRadix16<Backward>(x);
    for (int j = 0; j < 16; ++j) simd::store(p + j * stride, x[j]);
  }

  for (std::int64_t b = 1; b < blocks; ++b) {
    const Real* tw = twid + 30 * (b - 1);
    simd::Twiddle<Real, 512> w[16];
    for (int j = 1; j < 16; ++j) w[j] = simd::broadcastTwiddle<512>(tw[2 * j - 2], tw[2 * j - 1]);
    for (std::int64_t c = 0; c < width; c += L) {
      Real* p = data + 2 * (cols * b + c);
      V x[16];
      x[0] = simd::load<512>(p);
      for (int j = 1; j < 16; ++j) x[j] = simd::cmulDir<Backward>(simd::load<512>(p + j * stride), w[j]);
      splitRadix16<Backward>(x);
      for (int j = 0; j < 16; ++j) simd::store(p + j * stride, x[j]);
    }
  }
  return next;
}

}  // namespace kelo::fft::row

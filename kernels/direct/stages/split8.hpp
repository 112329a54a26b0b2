#pragma once
// The 8-point stage transform of the longer lengths, split radix 2 × 4 on the differences:
// a_j = y_j + y_(j+4), b_j = y_j − y_(j+4) (j = 0 .. 3);
// Y0, Y4 = (a0 + a2) ± (a1 + a3); Y2, Y6 = (a0 − a2) ± σ·i·(a1 − a3);
// e, f = b0 ± σ·i·b2; u, u' = (b1 − b3) ± σ·i·(b1 + b3);
// Y1, Y5 = e ± h·u; Y7, Y3 = f ± h·u' (h = √½, one fused multiply-add each).
// Scaled: s·a3, s·b2 and s·(b1 + b3) are plain products; s is then the multiplier of the fused
// operations that meet them (s·a1 ± s·a3, s·b0 ± σ·i·s·b2, s·(b1 − b3) ± σ·i·s·(b1 + b3),
// s·(a0 ± a2) ± …), so every output carries s once and the h step is unchanged.
#include "kernels/direct/stages/common.hpp"

namespace kelo::fft::direct {

template <class W, bool Backward, bool Scaled>
class SplitDft8 {
  using T = typename W::Scalar;

 public:
  explicit SplitDft8(T s) : s_(bc<W>(s)), h_(bc<W>(cosTurn<T>(1, 8))) {}

  KELO_INLINE std::array<W, 8> operator()(const std::array<W, 8>& y) const {
    std::array<W, 4> a, b;
    unroll<4>([&](auto j) KELO_INLINE_LAMBDA {
      a[j] = simd::add(y[j], y[j + 4]);
      b[j] = simd::sub(y[j], y[j + 4]);
    });
    const W p02 = simd::add(a[0], a[2]);
    const W m02 = simd::sub(a[0], a[2]);
    const W delta = simd::sub(b[1], b[3]);
    const W sigma = simd::add(b[1], b[3]);
    std::array<W, 8> out;
    W e, f, u, u2;
    if constexpr (Scaled) {
      const W sa3 = simd::mul(s_, a[3]);
      const W p13 = simd::fmadd(s_, a[1], sa3);
      const W m13 = simd::mulSigmaI<Backward>(simd::fmsub(s_, a[1], sa3));
      out[0] = simd::fmadd(s_, p02, p13);
      out[4] = simd::fmsub(s_, p02, p13);
      out[2] = simd::fmadd(s_, m02, m13);
      out[6] = simd::fmsub(s_, m02, m13);
      const W rb = simd::mulSigmaI<Backward>(simd::mul(s_, b[2]));
      e = simd::fmadd(s_, b[0], rb);
      f = simd::fmsub(s_, b[0], rb);
      const W rs = simd::mulSigmaI<Backward>(simd::mul(s_, sigma));
      u = simd::fmadd(s_, delta, rs);
      u2 = simd::fmsub(s_, delta, rs);
    } else {
      const W p13 = simd::add(a[1], a[3]);
      const W m13 = simd::sub(a[1], a[3]);
      out[0] = simd::add(p02, p13);
      out[4] = simd::sub(p02, p13);
      out[2] = addSigmaI<Backward>(m02, m13);
      out[6] = subSigmaI<Backward>(m02, m13);
      e = addSigmaI<Backward>(b[0], b[2]);
      f = subSigmaI<Backward>(b[0], b[2]);
      u = addSigmaI<Backward>(delta, sigma);
      u2 = subSigmaI<Backward>(delta, sigma);
    }
    out[1] = simd::fmadd(h_, u, e);
    out[5] = simd::fnmadd(h_, u, e);
    out[3] = simd::fnmadd(h_, u2, f);
    out[7] = simd::fmadd(h_, u2, f);
    return out;
  }

 private:
  W s_, h_;
};

}  // namespace kelo::fft::direct

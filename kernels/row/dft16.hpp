#pragma once
// The 16-point DFT of the row passes: Cooley-Tukey 4 × 4 by decimation in frequency, with
// ω = exp(σ·2πi/16), σ = +1 backward and -1 forward, lane by lane on x[0..16) in place.
//
//   1. For m = 0 … 3 a 4-point DFT over x_m, x_(m+4), x_(m+8), x_(m+12) in two radix-2 steps:
//      s = x_m + x_(m+8), t = x_m - x_(m+8), s' = x_(m+4) + x_(m+12), t' = x_(m+4) - x_(m+12);
//      F_m0 = s + s', F_m2 = s - s', F_m1 = t + iσ·t', F_m3 = t - iσ·t'.
//   2. The internal twiddles G_mq = ω^(mq)·F_mq (row 0 and column 0 stay as they are):
//      - ω·F_11 and ω·F_33 (= -ω⁹·F_33): sin(π/8) times the exchanged value, then cos(π/8) times
//        the value with alternating subtract and add, one fused step (forward holds -sin(π/8));
//      - ω³·F_31 and ω³·F_13 = cos(π/8)·((tan(π/8) + iσ)·F): the bracket in one fused step, the
//        cosine inside the fused step that adds the product to ω·F_11 (column 1) or to -ω·F_33
//        (column 3);
//      - ω²·F_21 = √½·((t_2 - t'_2) + iσ(t_2 + t'_2)) and ω⁶·F_23 = -√½·((t_2 - t'_2) - iσ(t_2 + t'_2)),
//        √½ inside the fused step that combines them with F_01 or F_03;
//      - column 2: ω²·F_12 ± ω⁶·F_32 = √½·((F_12 ∓ F_32) + iσ(F_12 ± F_32)), √½ inside the
//        combining fused step; ω⁴·F_22 = iσ·F_22 by exchange.
//   3. For q = 0 … 3 a 4-point DFT over m: u = G_0q + G_2q, v = G_0q - G_2q, w = G_1q + G_3q,
//      z = G_1q - G_3q; y_q = u + w, y_(q+8) = u - w, y_(q+4) = v + iσ·z, y_(q+12) = v - iσ·z.
//
// a ± iσ·b is b with its parts exchanged, added to a·1 with alternating signs in one fused step.
// The forward code mirrors every imaginary sign of the backward code, so that with float and
// double forward(x) is conj(backward(conj(x))) bit for bit. The half-precision build multiplies by
// ω and ω³ with its complex multiply (its conjugating form forward) and holds no tan(π/8).
#include <type_traits>

#include "kernels/constants.hpp"
#include "kernels/row/dft.hpp"
#include "simd/simd.hpp"

namespace kelo::fft::dft {

template <bool Backward, class W>
KELO_INLINE void rowSixteen(W* x) {
  using T = ScalarOf<W>;
  const W h = constant<W>(cosTurn<T>(1, 8));  // √½

  // Step 1. Row 2 keeps t_2 - t'_2 and t_2 + t'_2 in place of F_21 and F_23.
  W f[4][4], t[4], tp[4];
  for (int m = 0; m < 4; ++m) {
    const W s = simd::add(x[m], x[m + 8]), sp = simd::add(x[m + 4], x[m + 12]);
    t[m] = simd::sub(x[m], x[m + 8]);
    tp[m] = simd::sub(x[m + 4], x[m + 12]);
    f[m][0] = simd::add(s, sp);
    f[m][2] = simd::sub(s, sp);
  }
  for (int m : {0, 1, 3}) {
    f[m][1] = plusRot<Backward>(t[m], tp[m]);
    f[m][3] = minusRot<Backward>(t[m], tp[m]);
  }
  const W d2 = simd::sub(t[2], tp[2]), e2 = simd::add(t[2], tp[2]);

  // Step 2 for columns 1 and 3: w and z of step 3, formed with the internal twiddles.
  W w1, z1, w3, z3;
  if constexpr (std::is_same_v<T, _Float16>) {
    const auto om1 = simd::broadcastTwiddle<W::kBits>(cosTurn<T>(1, 16), sinTurn<T>(1, 16));
    const auto om3 = simd::broadcastTwiddle<W::kBits>(cosTurn<T>(3, 16), sinTurn<T>(3, 16));
    const W g11 = simd::cmulDir<Backward>(f[1][1], om1), g31 = simd::cmulDir<Backward>(f[3][1], om3);
    const W g13 = simd::cmulDir<Backward>(f[1][3], om3), q33 = simd::cmulDir<Backward>(f[3][3], om1);
    w1 = simd::add(g11, g31);
    z1 = simd::sub(g11, g31);
    w3 = simd::sub(g13, q33);
    z3 = simd::add(g13, q33);
  } else {
    const W c = constant<W>(cosTurn<T>(1, 16));
    const W sn = constant<W>(Backward ? sinTurn<T>(1, 16) : -sinTurn<T>(1, 16));
    const W tn = constant<W>(tanTurn<T>(1, 16));
    const auto omega = [&](W v) { return simd::fmaddsub(v, c, simd::mul(sn, simd::swapReIm(v))); };
    const auto tanForm = [&](W v) {  // (tan(π/8) + iσ)·v
      if constexpr (Backward) return simd::fmaddsub(v, tn, simd::swapReIm(v));
      else return simd::fmsubadd(v, tn, simd::swapReIm(v));
    };
    const W g11 = omega(f[1][1]), p31 = tanForm(f[3][1]);
    const W p13 = tanForm(f[1][3]), q33 = omega(f[3][3]);  // G_33 = -q33
    w1 = simd::fmadd(c, p31, g11);
    z1 = simd::fnmadd(c, p31, g11);
    w3 = simd::fmsub(c, p13, q33);
    z3 = simd::fmadd(c, p13, q33);
  }

  // Step 3: the last butterflies of column q from u ± G_2q and w, z, outputs q, q + 4, q + 8
  // and q + 12.
  const auto finish = [&](int q, W u, W v, W w, W z) {
    x[q] = simd::add(u, w);
    x[q + 8] = simd::sub(u, w);
    x[q + 4] = plusRot<Backward>(v, z);
    x[q + 12] = minusRot<Backward>(v, z);
  };
  // Column 0.
  finish(0, simd::add(f[0][0], f[2][0]), simd::sub(f[0][0], f[2][0]), simd::add(f[1][0], f[3][0]),
         simd::sub(f[1][0], f[3][0]));
  // Column 1: G_21 = √½·a.
  {
    const W a = plusRot<Backward>(d2, e2);
    finish(1, simd::fmadd(h, a, f[0][1]), simd::fnmadd(h, a, f[0][1]), w1, z1);
  }
  // Column 2: w = √½·(D + iσS) and iσ·z = iσ·√½·(S + iσD) = -√½·(D - iσS), with D = F_12 - F_32
  // and S = F_12 + F_32.
  {
    const W u = plusRot<Backward>(f[0][2], f[2][2]), v = minusRot<Backward>(f[0][2], f[2][2]);
    const W dd = simd::sub(f[1][2], f[3][2]), ss = simd::add(f[1][2], f[3][2]);
    const W wp = plusRot<Backward>(dd, ss), zm = minusRot<Backward>(dd, ss);
    x[2] = simd::fmadd(h, wp, u);
    x[10] = simd::fnmadd(h, wp, u);
    x[6] = simd::fnmadd(h, zm, v);
    x[14] = simd::fmadd(h, zm, v);
  }
  // Column 3: G_23 = -√½·b.
  {
    const W b = minusRot<Backward>(d2, e2);
    finish(3, simd::fnmadd(h, b, f[0][3]), simd::fmadd(h, b, f[0][3]), w3, z3);
  }
}

}  // namespace kelo::fft::dft

#pragma once
// The 64-point transform of the radix-64 row passes, lane by lane over registers of L rows.
//
// 64 = 8 × 8, Cooley-Tukey: class c (c = 0 … 7) holds the elements c, c + 8, …, c + 56; stage 1
// is the 8-point DFT of each class, A_c(j1) = Σ_t y_(c+8t)·ω^(8·t·j1), the internal twiddles make
// T_c(j1) = ω^(c·j1)·A_c(j1), and stage 2 is the 8-point DFT across the classes for each j1,
// X_(j1+8·j2) = Σ_c T_c(j1)·ω^(8·c·j2), with ω = exp(σ·2πi/64), σ = +1 backward and -1 forward.
// Every 8-point DFT is three radix-2 layers (elements 4, 2 and 1 apart); its odd-half outputs 1,
// 3, 5 and 7 take ω^8 and ω^24 as √½·((b1 - b3) ± iσ(b1 + b3)), the √½ inside the fused
// multiply-add that adds them to their partner. Where the internal twiddles go:
//   class 0: none;
//   classes 1, 3, 5, 7: one product by ω^(c·j1) for each complete A_c(j1), j1 = 1 … 7;
//   classes 2, 6: before the last layer, E'_q = ω^(c·q)·E_q and O'_q = ω^((c+8)·q)·O_q (q = 1 … 3),
//     so that E'_q ± O'_q are T_c(q) and ω^(-4c)·T_c(q + 4); stage 2 supplies ω^(4c) = ω^8 or
//     ω^24 by taking its layer-1 sum and difference of classes 2 and 6 first and then the √½ form;
//   class 4: E'_1 = ω^4·E_1 and O'_3 = ω^4·O_3; ω^12·O_1 and ω^12·E_3 as (tan(π/8) + iσ)·v, whose
//     factor sec(π/8) the cos(π/8) of the fused multiply-add that combines the halves removes;
//     the results for j1 = 4, 5, 7 leave as -iσ·T_4(j1), which stage 2 takes as a ±iσ
//     combination; A_4(2) and A_4(6) are never formed: from P = E_2 and Q = O_2 stage 1 leaves
//     (P - Q) + iσ(P + Q) and (Q - P) + iσ(P + Q), √2·T_4(2) and √2·T_4(6), which stage 2 adds
//     with √½ as the multiplier.
// That is 42 products by constant rotations (a rounded product of the exchanged value by the
// sine, then one fused multiply with alternating signs by the cosine) and 2 tan(π/8) products;
// products by ±iσ are an exchange and a fused multiply-add against 1. The half-precision build
// has no tan(π/8) form: its two ω^12 products are complex multiplies like the others. The
// forward transform is the backward one with the sign of every imaginary unit reversed, so that
// with float and double forward(x) = conj(backward(conj(x))) bit for bit.
#include <type_traits>

#include "kernels/constants.hpp"
#include "kernels/row/dft.hpp"
#include "kernels/row/transpose.hpp"
#include "kernels/vector/ops.hpp"
#include "simd/simd.hpp"

namespace kelo::fft::row::dft64 {

using dft::forEach;
using dft::minusRot;
using dft::plusRot;

template <class W> using ScalarOf = typename W::Scalar;

// The half-precision build multiplies by every rotation, ω^12 included, with its complex multiply.
template <class W> constexpr bool kTanForm = !std::is_same_v<ScalarOf<W>, _Float16>;

template <class W>
KELO_INLINE W constant(ScalarOf<W> c) {
  return simd::broadcast<ScalarOf<W>, W::kBits>(c);
}
template <class W> KELO_INLINE W halfRoot() { return constant<W>(cosTurn<ScalarOf<W>>(1, 8)); }  // √½
template <class W> KELO_INLINE W cosEighth() { return constant<W>(cosTurn<ScalarOf<W>>(1, 16)); }  // cos(π/8)

// v·ω^E, ω^E never a multiple of an eighth turn: the exchanged v times sin, then v times cos with
// alternating signs in one fused step (float and double), or the complex multiply (half).
template <bool Backward, int E, class W>
KELO_INLINE W rotate(W v) {
  using T = ScalarOf<W>;
  constexpr int e = E % 64;
  static_assert(e % 8 != 0, "eighth turns are never multiplied");
  return simd::cmulDir<Backward>(v, simd::broadcastTwiddle<W::kBits>(cosTurn<T>(e, 64), sinTurn<T>(e, 64)));
}

// (tan(π/8) + iσ)·v = sec(π/8)·ω^12·v: v times tan(π/8) against the exchanged v, alternating.
template <bool Backward, class W>
KELO_INLINE W tanForm(W v) {
  const W t = constant<W>(tanTurn<ScalarOf<W>>(1, 16));
  if constexpr (Backward) return simd::fmaddsub(v, t, simd::swapReIm(v));
  else return simd::fmsubadd(v, t, simd::swapReIm(v));
}

// Stage 1 of class C: the eight elements C + 8t of x in, what stage 2 takes for j1 out in x[C + 8·j1].
template <bool Backward, int C, class W>
KELO_INLINE void classTransform(W* x) {
  const auto z = [&](int t) -> W& { return x[C + 8 * t]; };
  W a[4], b[4];
  for (int t = 0; t < 4; ++t) {
    a[t] = simd::add(z(t), z(t + 4));
    b[t] = simd::sub(z(t), z(t + 4));
  }
  const W e0 = simd::add(a[0], a[2]), e2 = simd::sub(a[0], a[2]);
  const W o0 = simd::add(a[1], a[3]), o2 = simd::sub(a[1], a[3]);
  const W e1 = plusRot<Backward>(b[0], b[2]), e3 = minusRot<Backward>(b[0], b[2]);
  const W h = halfRoot<W>();
  if constexpr (C % 2 == 1 || C == 0) {
    // ω^8·O_1 = √½·(d + iσs) and ω^24·O_3 = -√½·(d - iσs), s and d from b1 and b3.
    const W s = simd::add(b[1], b[3]), d = simd::sub(b[1], b[3]);
    const W p = plusRot<Backward>(d, s), q = minusRot<Backward>(d, s);
    W y[8];
    y[0] = simd::add(e0, o0);
    y[4] = simd::sub(e0, o0);
    y[2] = plusRot<Backward>(e2, o2);
    y[6] = minusRot<Backward>(e2, o2);
    y[1] = simd::fmadd(h, p, e1);
    y[5] = simd::fnmadd(h, p, e1);
    y[3] = simd::fnmadd(h, q, e3);
    y[7] = simd::fmadd(h, q, e3);
    z(0) = y[0];
    forEach<7>([&](auto i) KELO_LAMBDA_INLINE {
      constexpr int j1 = i + 1;
      if constexpr (C == 0) z(j1) = y[j1];
      else z(j1) = rotate<Backward, C * j1>(y[j1]);
    });
  } else {
    const W o1 = plusRot<Backward>(b[1], b[3]), o3 = minusRot<Backward>(b[1], b[3]);
    z(0) = simd::add(e0, o0);
    z(4) = simd::sub(e0, o0);
    if constexpr (C == 2 || C == 6) {
      // E'_q ± O'_q: T_C(q) and ω^(-4C)·T_C(q + 4).
      const W e[] = {rotate<Backward, C>(e1), rotate<Backward, 2 * C>(e2), rotate<Backward, 3 * C>(e3)};
      const W o[] = {rotate<Backward, C + 8>(o1), rotate<Backward, 2 * (C + 8)>(o2), rotate<Backward, 3 * (C + 8)>(o3)};
      for (int q = 1; q < 4; ++q) {
        z(q) = simd::add(e[q - 1], o[q - 1]);
        z(q + 4) = simd::sub(e[q - 1], o[q - 1]);
      }
    } else {
      // Class 4: T_4(1), T_4(3) and -iσ·T_4(5), -iσ·T_4(7); √2·T_4(2) and √2·T_4(6).
      const W e1r = rotate<Backward, 4>(e1), o3r = rotate<Backward, 4>(o3);
      if constexpr (kTanForm<W>) {
        const W c = cosEighth<W>();
        const W o1t = tanForm<Backward>(o1), e3t = tanForm<Backward>(e3);
        z(1) = simd::fmadd(c, o1t, e1r);
        z(5) = simd::fnmadd(c, o1t, e1r);
        z(3) = simd::fmsub(c, e3t, o3r);
        z(7) = simd::fmadd(c, e3t, o3r);
      } else {
        const W o1r = rotate<Backward, 12>(o1), e3r = rotate<Backward, 12>(e3);
        z(1) = simd::add(e1r, o1r);
        z(5) = simd::sub(e1r, o1r);
        z(3) = simd::sub(e3r, o3r);
        z(7) = simd::add(e3r, o3r);
      }
      const W sum = simd::add(e2, o2);
      z(2) = plusRot<Backward>(simd::sub(e2, o2), sum);
      z(6) = plusRot<Backward>(simd::sub(o2, e2), sum);
    }
  }
}

// Stage 2 for j1, the first half: layer 1 over the classes T_c(j1) = x[c + 8·j1], outputs j1,
// j1 + 16, j1 + 32 and j1 + 48 from its sums; its differences (with the odd-half partner of
// classes 2 and 6 already in √½ form where j1 ≥ 4) replace classes 4 … 7 of j1 for the second half.
template <bool Backward, int J1, class W, class Store>
KELO_INLINE void sumOutputs(W* x, Store& store) {
  W* u = x + 8 * J1;
  const W h = halfRoot<W>();
  W a0, b0;
  if constexpr (J1 == 2 || J1 == 6) {  // u[4] = √2·T_4(j1)
    a0 = simd::fmadd(h, u[4], u[0]);
    b0 = simd::fnmadd(h, u[4], u[0]);
  } else if constexpr (J1 >= 4) {  // u[4] = -iσ·T_4(j1)
    a0 = plusRot<Backward>(u[0], u[4]);
    b0 = minusRot<Backward>(u[0], u[4]);
  } else {
    a0 = simd::add(u[0], u[4]);
    b0 = simd::sub(u[0], u[4]);
  }
  const W a1 = simd::add(u[1], u[5]), b1 = simd::sub(u[1], u[5]);
  const W a3 = simd::add(u[3], u[7]), b3 = simd::sub(u[3], u[7]);
  W f0, f2, odd2;  // odd2: b2, or √2·(its ω^16 partner) where classes 2 and 6 lack ω^(4c)
  if constexpr (J1 >= 4) {
    // u[2] = ω^-8·T_2(j1), u[6] = ω^-24·T_6(j1): a2 = √½·(Δ + iσS), iσ·b2 = -√½·(Δ - iσS).
    const W s = simd::add(u[2], u[6]), d = simd::sub(u[2], u[6]);
    const W p = plusRot<Backward>(d, s);
    odd2 = minusRot<Backward>(d, s);
    f0 = simd::fmadd(h, p, a0);
    f2 = simd::fnmadd(h, p, a0);
  } else {
    const W a2 = simd::add(u[2], u[6]);
    odd2 = simd::sub(u[2], u[6]);
    f0 = simd::add(a0, a2);
    f2 = simd::sub(a0, a2);
  }
  const W g0 = simd::add(a1, a3), g2 = simd::sub(a1, a3);
  store(J1, simd::add(f0, g0));
  store(J1 + 16, plusRot<Backward>(f2, g2));
  store(J1 + 32, simd::sub(f0, g0));
  store(J1 + 48, minusRot<Backward>(f2, g2));
  u[4] = b0;
  u[5] = b1;
  u[6] = odd2;
  u[7] = b3;
}

// Stage 2 for j1, the second half: outputs j1 + 8, j1 + 24, j1 + 40 and j1 + 56 from the
// layer-1 differences that sumOutputs left.
template <bool Backward, int J1, class W, class Store>
KELO_INLINE void differenceOutputs(const W* x, Store& store) {
  const W* u = x + 8 * J1;
  const W h = halfRoot<W>();
  const W b0 = u[4], b1 = u[5], b3 = u[7];
  W f1, f3;
  if constexpr (J1 >= 4) {
    f1 = simd::fnmadd(h, u[6], b0);
    f3 = simd::fmadd(h, u[6], b0);
  } else {
    f1 = plusRot<Backward>(b0, u[6]);
    f3 = minusRot<Backward>(b0, u[6]);
  }
  const W s = simd::add(b1, b3), d = simd::sub(b1, b3);
  const W p = plusRot<Backward>(d, s), q = minusRot<Backward>(d, s);
  store(J1 + 8, simd::fmadd(h, p, f1));
  store(J1 + 24, simd::fnmadd(h, q, f3));
  store(J1 + 40, simd::fnmadd(h, p, f1));
  store(J1 + 56, simd::fmadd(h, q, f3));
}

// The 64-point DFT of the twiddled element vectors x[0 … 64) (overwritten); output j goes to
// store(j, value), in the order j, j + 16, j + 32, j + 48 for j = 0 … 15.
template <bool Backward, class W, class Store>
KELO_INLINE void transform(W* x, Store&& store) {
  forEach<8>([&](auto c) KELO_LAMBDA_INLINE { classTransform<Backward, c>(x); });
  forEach<8>([&](auto j1) KELO_LAMBDA_INLINE { sumOutputs<Backward, j1>(x, store); });
  forEach<8>([&](auto j1) KELO_LAMBDA_INLINE { differenceOutputs<Backward, j1>(x, store); });
}

// The 64 element vectors of a full block of L rows at block, twiddled by the block's 63 twiddle
// vectors at tw (x·w backward, x·conj(w) forward; element 0 as read). Float and double take the
// element vector and its copy with real and imaginary parts exchanged from the same last
// transpose step, and the twiddle's real and imaginary parts each in both scalars of a lane.
template <bool Backward, class W>
KELO_INLINE void loadBlock(const ScalarOf<W>* block, const ScalarOf<W>* tw, W* x) {
  constexpr int L = W::kComplex;
  forEach<64 / L>([&](auto c) KELO_LAMBDA_INLINE {
    W v[L];
    for (int l = 0; l < L; ++l) v[l] = simd::load<W::kBits>(block + 2 * (64 * l + L * c));
    const auto twiddles = [&](int m) { return simd::load<W::kBits>(tw + 2 * L * (m - 1)); };
    if constexpr (kTanForm<W>) {
      W s[L];
      for (int l = 0; l < L; ++l) s[l] = v[l];
      transposeSquare(v);
      transposeSquare<Part::swapped>(s);
      forEach<L>([&](auto i) KELO_LAMBDA_INLINE {
        constexpr int m = L * c + i;
        if constexpr (m == 0) {
          x[0] = v[0];
        } else {
          const W t = twiddles(m), re = simd::dupReal(t), im = simd::dupImag(t);
          if constexpr (Backward) x[m] = simd::fmaddsub(v[i], re, simd::mul(s[i], im));
          else x[m] = simd::fmsubadd(v[i], re, simd::mul(s[i], im));
        }
      });
    } else {
      transposeSquare(v);
      forEach<L>([&](auto i) KELO_LAMBDA_INLINE {
        constexpr int m = L * c + i;
        if constexpr (m == 0) x[0] = v[0];
        else x[m] = simd::cmulDir<Backward>(v[i], simd::twiddleFromPairs(twiddles(m)));
      });
    }
  });
}

}  // namespace kelo::fft::row::dft64

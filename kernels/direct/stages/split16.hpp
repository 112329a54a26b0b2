#pragma once
// The 16-point stage transform, 4 × 4 with internal twiddles:
// s_r, d_r = y_r ± y_(r+8) (r = 0 .. 7); a_r, b_r = s_r ± s_(r+4); e_r, f_r = d_r ± σ·i·d_(r+4)
// (r = 0 .. 3): four 4-point transforms of stride 4, whose outputs feed Y ≡ 0, 2, 1, 3 (mod 4).
// - a: Y0, Y8 = (a0 + a2) ± (a1 + a3); Y4, Y12 = (a0 − a2) ± σ·i·(a1 − a3).
// - b (factors w16(2r)): B± = b0 ± σ·i·b2, p = b1 + b3, q = b1 − b3;
//   Y2, Y10 = B+ ± h·(q + σ·i·p); Y6, Y14 = B− ± h·(−q + σ·i·p), two fused steps with h each.
// - e (factors w16(r)): E1 = e1·w16, E2 = h·((d2 − d6) + σ·i·(d2 + d6)), E3 = e3·w16(3);
//   Y1, Y9 = (e0 + E2) ± (E1 + E3); Y5, Y13 = (e0 − E2) ± σ·i·(E1 − E3).
// - f (factors w16(3r)): F1 = f1·w16(3), F2 = −h·((d2 − d6) − σ·i·(d2 + d6)), F3 = −f3·w16;
//   Y3, Y11 = (f0 + F2) ± (F1 + F3); Y7, Y15 = (f0 − F2) ± σ·i·(F1 − F3).
// Float and double form x·w16(3) as C·((t + σ·i)·x) (t = tan(π/8), C = cos(π/8)), C and h entering
// the fused multiply-adds of the sums that follow; half precision multiplies by w16 and w16(3)
// with its complex multiply.
// Scaled: s·y_(r+8) is a plain product and s the multiplier of the fused first butterflies, so
// every later value carries s once.
// Scaled with EvenLate: the odd row groups (rows ≡ 1, 3 mod 4) take s in their 4-point
// transforms as the 4-point form does (s·y_(r+12) a plain product, s the multiplier of the fused
// steps that meet it); the even groups run unscaled and s is the multiplier of the fused steps
// where their values meet the scaled ones (B± multiplied by s on their own first).
#include <type_traits>

#include "kernels/direct/stages/common.hpp"

namespace kelo::fft::direct {

template <class W, bool Backward, bool Scaled, bool EvenLate = false>
class SplitDft16 {
  using T = typename W::Scalar;
  using Tw = simd::Twiddle<T, W::kBits>;
  static constexpr bool kComplexMultiply = std::is_same_v<T, _Float16>;
  static constexpr bool kLate = Scaled && EvenLate;

 public:
  explicit SplitDft16(T s)
      : s_(bc<W>(s)),
        h_(bc<W>(cosTurn<T>(1, 8))),
        c_(bc<W>(cosTurn<T>(1, 16))),
        t_(bc<W>(tanTurn<T>(1, 16))),
        w1_(simd::broadcastTwiddle<W::kBits>(cosTurn<T>(1, 16), sinTurn<T>(1, 16))),
        w3_(simd::broadcastTwiddle<W::kBits>(cosTurn<T>(3, 16), sinTurn<T>(3, 16))) {}

  // In three parts, each out of line in the emulated copies (KELO_DIRECT_STAGE).
  KELO_INLINE std::array<W, 16> operator()(const std::array<W, 16>& y) const {
    const Layer l = firstLayer(y);
    std::array<W, 16> out;
    evenOutputs(l, out);
    oddOutputs(l, out);
    return out;
  }

 private:
  // The 4-point transforms of stride 4, and the differences d2 and d6.
  struct Layer {
    std::array<W, 4> a, b, e, f;
    W d2, d6;
  };

  KELO_DIRECT_STAGE Layer firstLayer(const std::array<W, 16>& y) const {
    std::array<W, 8> s, d;
    unroll<8>([&](auto r) KELO_INLINE_LAMBDA {
      if constexpr (Scaled && !EvenLate) {
        const W t = simd::mul(s_, y[r + 8]);
        s[r] = simd::fmadd(s_, y[r], t);
        d[r] = simd::fmsub(s_, y[r], t);
      } else if constexpr (kLate && r >= 4 && r % 2 == 1) {
        const W t = simd::mul(s_, y[r + 8]);
        s[r] = simd::fmadd(s_, y[r], t);
        d[r] = simd::fmsub(s_, y[r], t);
      } else {
        s[r] = simd::add(y[r], y[r + 8]);
        d[r] = simd::sub(y[r], y[r + 8]);
      }
    });
    Layer l;
    auto& [a, b, e, f, d2, d6] = l;
    unroll<4>([&](auto r) KELO_INLINE_LAMBDA {
      if constexpr (kLate && r % 2 == 1) {
        const W rd = simd::mulSigmaI<Backward>(d[r + 4]);
        a[r] = simd::fmadd(s_, s[r], s[r + 4]);
        b[r] = simd::fmsub(s_, s[r], s[r + 4]);
        e[r] = simd::fmadd(s_, d[r], rd);
        f[r] = simd::fmsub(s_, d[r], rd);
      } else {
        a[r] = simd::add(s[r], s[r + 4]);
        b[r] = simd::sub(s[r], s[r + 4]);
        e[r] = addSigmaI<Backward>(d[r], d[r + 4]);
        f[r] = subSigmaI<Backward>(d[r], d[r + 4]);
      }
    });
    d2 = d[2];
    d6 = d[6];
    return l;
  }

  KELO_DIRECT_STAGE void evenOutputs(const Layer& l, std::array<W, 16>& out) const {
    const auto& [a, b, e, f, d2, d6] = l;
    // Outputs 0, 4, 8, 12.
    const W p02 = simd::add(a[0], a[2]), m02 = simd::sub(a[0], a[2]);
    const W p13 = simd::add(a[1], a[3]), m13 = simd::sub(a[1], a[3]);
    out[0] = join(p02, p13);
    out[8] = part(p02, p13);
    out[4] = join(m02, simd::mulSigmaI<Backward>(m13));
    out[12] = part(m02, simd::mulSigmaI<Backward>(m13));
    // Outputs 2, 6, 10, 14.
    W bPlus = addSigmaI<Backward>(b[0], b[2]), bMinus = subSigmaI<Backward>(b[0], b[2]);
    if constexpr (kLate) {
      bPlus = simd::mul(s_, bPlus);
      bMinus = simd::mul(s_, bMinus);
    }
    const W rp = simd::mulSigmaI<Backward>(simd::add(b[1], b[3]));
    const W q = simd::sub(b[1], b[3]);
    out[2] = simd::fmadd(h_, q, simd::fmadd(h_, rp, bPlus));
    out[10] = simd::fnmadd(h_, q, simd::fnmadd(h_, rp, bPlus));
    out[6] = simd::fnmadd(h_, q, simd::fmadd(h_, rp, bMinus));
    out[14] = simd::fmadd(h_, q, simd::fnmadd(h_, rp, bMinus));
  }

  KELO_DIRECT_STAGE void oddOutputs(const Layer& l, std::array<W, 16>& out) const {
    const auto& [a, b, e, f, d2, d6] = l;
    // The middle factor h·(1 ± σ·i) of the branches e and f.
    const W dm = simd::sub(d2, d6), dp = simd::add(d2, d6);
    const W e2 = addSigmaI<Backward>(dm, dp);
    const W f2 = subSigmaI<Backward>(dm, dp);
    // Outputs 1, 5, 9, 13.
    const W e0p = simd::fmadd(h_, e2, e[0]), e0m = simd::fnmadd(h_, e2, e[0]);
    const W e1 = simd::cmulDir<Backward>(e[1], w1_);
    W e13p, e13m;
    if constexpr (kComplexMultiply) {
      const W e3 = simd::cmulDir<Backward>(e[3], w3_);
      e13p = simd::add(e1, e3);
      e13m = simd::sub(e1, e3);
    } else {
      const W e3 = simd::fmadd(t_, e[3], simd::mulSigmaI<Backward>(e[3]));
      e13p = simd::fmadd(c_, e3, e1);
      e13m = simd::fnmadd(c_, e3, e1);
    }
    out[1] = join(e0p, e13p);
    out[9] = part(e0p, e13p);
    out[5] = join(e0m, simd::mulSigmaI<Backward>(e13m));
    out[13] = part(e0m, simd::mulSigmaI<Backward>(e13m));
    // Outputs 3, 7, 11, 15.
    const W f0p = simd::fnmadd(h_, f2, f[0]), f0m = simd::fmadd(h_, f2, f[0]);
    const W f3 = simd::cmulDir<Backward>(f[3], w1_);  // −F3
    W f13p, f13m;
    if constexpr (kComplexMultiply) {
      const W f1 = simd::cmulDir<Backward>(f[1], w3_);
      f13p = simd::sub(f1, f3);
      f13m = simd::add(f1, f3);
    } else {
      const W f1 = simd::fmadd(t_, f[1], simd::mulSigmaI<Backward>(f[1]));
      f13p = simd::fmsub(c_, f1, f3);
      f13m = simd::fmadd(c_, f1, f3);
    }
    out[3] = join(f0p, f13p);
    out[11] = part(f0p, f13p);
    out[7] = join(f0m, simd::mulSigmaI<Backward>(f13m));
    out[15] = part(f0m, simd::mulSigmaI<Backward>(f13m));
  }

  // x + y and x − y, where x is still unscaled with EvenLate: s·x ± y fused.
  KELO_INLINE W join(W x, W y) const { return kLate ? simd::fmadd(s_, x, y) : simd::add(x, y); }
  KELO_INLINE W part(W x, W y) const { return kLate ? simd::fmsub(s_, x, y) : simd::sub(x, y); }

  W s_, h_, c_, t_;
  Tw w1_, w3_;
};

}  // namespace kelo::fft::direct

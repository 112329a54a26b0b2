#pragma once
// The odd stage transforms of 3, 5, 7, 9, 11 and 13 points in symmetric form. With m = (M−1)/2:
// mirrored pairs a_j = y_j + y_(M−j), b_j = y_j − y_(M−j); Y0 = y0 + Σ a_j; for k = 1 .. m the
// cosine sum C_k = y0 + Σ_j a_j·cos(2π·jk/M) and the sine sum S_k = Σ_j b_j·sin(2π·jk/M), each
// accumulated over j by fused multiply-adds; Y_k = C_k + σ·i·S_k, Y_(M−k) = C_k − σ·i·S_k.
// The 9-point form works out the pair j = 3, whose angles are those of the third roots of unity.
//
// Scaled forms:
// - 3 points: y0 arrives multiplied by s; −½ and √3/2 are premultiplied by s, and
//   Y0 = s·a_1 + y0 is one fused multiply-add.
// - 5 to 13 points: the sine constants (for 9 points also √3/2) are premultiplied by s; the cosine
//   sums are formed unscaled and take s in the fused multiply-add that adds the sine part:
//   Y_k = s·C_k ± σ·i·S'_k; Y0 = s·(y0 + Σ a_j).
//
// The long forms (Long, for the lengths above 128) round three sums in another order:
// - 3 points: the rotation joins y0 first, Y1, Y2 = (y0 ± σ·i·(√3/2)·b1) − a1/2, both steps fused;
// - Y0 adds the pairs from the last down, y0 + a_m + … + a_1 (5 points: (y0 + a2) + a1);
// - scaled 9 points: Y0 = s·(y0 + a3) + s·(a1 + a2 + a4), the second product rounded.
// The 3-point long form runs unscaled only.
#include "kernels/direct/stages/dft2.hpp"

namespace kelo::fft::direct {

template <int M>
concept OddForm = M >= 3 && M <= 13 && M % 2 == 1;

template <int M, class W, bool Backward, bool Scaled, bool Long = false>
  requires OddForm<M>
class SymmetricDft {
  using T = typename W::Scalar;
  static constexpr int m = (M - 1) / 2;
  static_assert(!(Long && Scaled && M == 3), "the long 3-point form runs unscaled");

  // cos and sin of 2π·r/M for r = 1 .. m, at index r − 1.
  static constexpr std::array<T, m> kCos = []() consteval {
    std::array<T, m> c{};
    for (int r = 1; r <= m; ++r) c[r - 1] = cosTurn<T>(r, M);
    return c;
  }();
  static constexpr std::array<T, m> kSin = []() consteval {
    std::array<T, m> c{};
    for (int r = 1; r <= m; ++r) c[r - 1] = sinTurn<T>(r, M);
    return c;
  }();

  // jk mod M folded to r = 1 .. m, and the sign of sin(2π·jk/M).
  static constexpr int fold(int t) { return t <= m ? t : M - t; }
  static constexpr bool positive(int t) { return t <= m; }

 public:
  explicit SymmetricDft(T s) : s_(bc<W>(s)) {
    unroll<m>([&](auto i) KELO_INLINE_LAMBDA {
      cos_[i] = (Scaled && M == 3) ? scaled<W>(s, kCos[i]) : bc<W>(kCos[i]);
      sin_[i] = Scaled ? scaled<W>(s, kSin[i]) : bc<W>(kSin[i]);
    });
  }

  KELO_INLINE std::array<W, M> operator()(const std::array<W, M>& y) const {
    std::array<W, m + 1> a, b;  // index j = 1 .. m
    unroll<m>([&](auto i) KELO_INLINE_LAMBDA {
      a[i + 1] = simd::add(y[i + 1], y[M - 1 - i]);
      b[i + 1] = simd::sub(y[i + 1], y[M - 1 - i]);
    });
    std::array<W, M> out;
    if constexpr (M == 9) {
      ninePoint(y[0], a, b, out);
    } else if constexpr (Long && M == 3) {
      const W r = simd::mulSigmaI<Backward>(b[1]);
      out[0] = simd::add(y[0], a[1]);
      out[1] = simd::fmadd(a[1], cos_[0], simd::fmadd(sin_[0], r, y[0]));
      out[2] = simd::fmadd(a[1], cos_[0], simd::fnmadd(sin_[0], r, y[0]));
    } else {
      if constexpr (Scaled && M == 3) {
        out[0] = simd::fmadd(s_, a[1], y[0]);
      } else {
        W sum = y[0];
        unroll<m>([&](auto i) KELO_INLINE_LAMBDA { sum = simd::add(sum, a[Long ? m - i : i + 1]); });
        out[0] = Scaled ? simd::mul(s_, sum) : sum;
      }
      unroll<m>([&](auto ki) KELO_INLINE_LAMBDA {
        constexpr int k = ki + 1;
        W c = y[0];
        W s;
        unroll<m>([&](auto ji) KELO_INLINE_LAMBDA {
          constexpr int j = ji + 1;
          constexpr int t = j * k % M;
          c = simd::fmadd(a[j], cos_[fold(t) - 1], c);
          if constexpr (j == 1) s = simd::mul(b[j], sin_[fold(t) - 1]);
          else if constexpr (positive(t)) s = simd::fmadd(b[j], sin_[fold(t) - 1], s);
          else s = simd::fnmadd(b[j], sin_[fold(t) - 1], s);
        });
        combine(c, s, out[k], out[M - k]);
      });
    }
    return out;
  }

 private:
  // C ± σ·i·S, with s applied to C where the cosine part is still unscaled.
  KELO_INLINE void combine(W c, W s, W& plus, W& minus) const {
    const W r = simd::mulSigmaI<Backward>(s);
    if constexpr (Scaled && M != 3) {
      plus = simd::fmadd(s_, c, r);
      minus = simd::fmsub(s_, c, r);
    } else {
      plus = simd::add(c, r);
      minus = simd::sub(c, r);
    }
  }

  // 9 points: u = y0 − a3/2 and v = (√3/2)·b3 are shared by the outputs 1, 2, 4 (and 8, 7, 5);
  // outputs 0, 3, 6 come from g = y0 + a3, A = a1 + a2 + a4 and B = b1 − b2 + b4.
  KELO_INLINE void ninePoint(W y0, const std::array<W, 5>& a, const std::array<W, 5>& b,
                             std::array<W, 9>& out) const {
    const W u = simd::fmadd(a[3], cos_[2], y0);
    const W v = simd::mul(b[3], sin_[2]);
    unroll<3>([&](auto ki) KELO_INLINE_LAMBDA {
      constexpr int k = 1 << ki;  // 1, 2, 4
      W c = u;
      W s = k == 2 ? simd::neg(v) : v;
      unroll<3>([&](auto ji) KELO_INLINE_LAMBDA {
        constexpr int j = 1 << ji;
        constexpr int t = j * k % 9;
        c = simd::fmadd(a[j], cos_[fold(t) - 1], c);
        if constexpr (positive(t)) s = simd::fmadd(b[j], sin_[fold(t) - 1], s);
        else s = simd::fnmadd(b[j], sin_[fold(t) - 1], s);
      });
      combine(c, s, out[k], out[9 - k]);
    });
    const W g = simd::add(y0, a[3]);
    const W sumA = simd::add(simd::add(a[1], a[2]), a[4]);
    const W sumB = simd::add(simd::sub(b[1], b[2]), b[4]);
    if constexpr (Scaled && Long) out[0] = simd::fmadd(s_, g, simd::mul(s_, sumA));
    else if constexpr (Scaled) out[0] = simd::mul(s_, simd::add(g, sumA));
    else out[0] = simd::add(g, sumA);
    combine(simd::fmadd(sumA, cos_[2], g), simd::mul(sumB, sin_[2]), out[3], out[6]);
  }

  W s_;
  std::array<W, m> cos_, sin_;
};

template <int M, class W, bool Backward, bool Scaled>
  requires OddForm<M>
class Dft<M, W, Backward, Scaled> : public SymmetricDft<M, W, Backward, Scaled> {
  using SymmetricDft<M, W, Backward, Scaled>::SymmetricDft;
};

}  // namespace kelo::fft::direct

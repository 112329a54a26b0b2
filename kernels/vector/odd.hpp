#pragma once
// The direct transform of an odd radix R by symmetric row pairs (j, R - j), j = 1 .. H with
// H = (R - 1) / 2:
//   a_j = x_j + x_(R-j), b_j = x_j - x_(R-j);
//   G_k = x_0 + Σ_j cos(2πjk/R)·a_j, a chain of fused steps in the order j = 1 .. H;
//   B_k = Σ_j sin(2πjk/R)·b_j, the j = 1 term a rounded product, then fused steps;
//   y_k = G_k + i·B_k and y_(R-k) = G_k - i·B_k backward (the signs of i exchanged forward);
//   y_0 = x_0 plus the pair sums in increasing order except a_Last, which comes last.
// Every coefficient is held as a positive constant; a negative one turns its fused step into a
// subtraction. With the scale s, the sines are premultiplied by s, the output steps take s as
// their multiplier and y_0 = s·(its partial sum) + s·a_Last.
#include "kernels/vector/frame.hpp"

namespace kelo::fft::vk {

template <int R, int Last>
struct SymmetricOdd {
  static_assert(R % 2 == 1 && R >= 5 && Last >= 1 && Last <= (R - 1) / 2);
  static constexpr int H = (R - 1) / 2;

  // cos(2πt/R) = ±C_m and sin(2πt/R) = ±S_m with m = min(t, R - t).
  static constexpr int fold(int t) { return t <= H ? t : R - t; }
  static constexpr bool cosPositive(int t) { return 4 * fold(t) < R; }
  static constexpr bool sinPositive(int t) { return t <= H; }

  template <bool Backward, bool Scaled>
  struct Butterfly {
    static constexpr int kRadix = R;

    Butterfly() : Butterfly(Real(1)) {}
    explicit Butterfly(Real scale) : m(bc(scale)) {
      [&]<std::size_t... I>(std::index_sequence<I...>) KELO_LAMBDA_INLINE {
        ((c[I] = bc(magnitude(cosTurn<Real>(I + 1, R)))), ...);
        if constexpr (Scaled) ((s[I] = product(sinTurn<Real>(I + 1, R), scale)), ...);
        else ((s[I] = bc(sinTurn<Real>(I + 1, R))), ...);
      }(std::make_index_sequence<H>{});
    }

    KELO_INLINE void operator()(Rows<R>& x) const {
      using namespace simd;
      std::array<W, H + 1> a, b;  // index j = 1 .. H; b with its parts exchanged
      unroll<H>([&](auto i) KELO_LAMBDA_INLINE {
        constexpr int j = i + 1;
        a[j] = add(x[j], x[R - j]);
        b[j] = swapReIm(sub(x[j], x[R - j]));
      });
      W z = x[0];
      unroll<H>([&](auto i) KELO_LAMBDA_INLINE {
        if constexpr (i + 1 != Last) z = add(z, a[i + 1]);
      });
      unroll<H>([&](auto kk) KELO_LAMBDA_INLINE {
        constexpr int k = kk + 1;
        W g = x[0];
        unroll<H>([&](auto i) KELO_LAMBDA_INLINE {
          constexpr int j = i + 1, t = j * k % R;
          if constexpr (cosPositive(t)) g = fmadd(c[fold(t) - 1], a[j], g);
          else g = fnmadd(c[fold(t) - 1], a[j], g);
        });
        W sb = mul(s[k - 1], b[1]);
        unroll<H - 1>([&](auto i) KELO_LAMBDA_INLINE {
          constexpr int j = i + 2, t = j * k % R;
          if constexpr (sinPositive(t)) sb = fmadd(s[fold(t) - 1], b[j], sb);
          else sb = fnmadd(s[fold(t) - 1], b[j], sb);
        });
        x[k] = fmaIx<Backward>(m, g, sb);
        x[R - k] = fmaIx<!Backward>(m, g, sb);
      });
      if constexpr (Scaled) x[0] = fmadd(m, z, mul(m, a[Last]));
      else x[0] = add(z, a[Last]);
    }

    static constexpr Real magnitude(Real v) { return v < Real(0) ? -v : v; }

    W m;  // the scale, or 1
    std::array<W, H> c, s;
  };
};

// The 5-point butterfly adds the second pair sum to row 0 before the first; the larger ones add
// the second last.
template <bool Backward, bool Scaled>
using Five = SymmetricOdd<5, 1>::Butterfly<Backward, Scaled>;
template <bool Backward, bool Scaled>
using Seven = SymmetricOdd<7, 2>::Butterfly<Backward, Scaled>;
template <bool Backward, bool Scaled>
using Eleven = SymmetricOdd<11, 2>::Butterfly<Backward, Scaled>;
template <bool Backward, bool Scaled>
using Thirteen = SymmetricOdd<13, 2>::Butterfly<Backward, Scaled>;

}  // namespace kelo::fft::vk

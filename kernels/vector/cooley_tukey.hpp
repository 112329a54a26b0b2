#pragma once
// The Cooley-Tukey butterfly of R = A·B by decimation in time, with twiddles between the stages.
// First, B butterflies of A points: butterfly g takes input t from row g + B·t. Output m of
// butterfly g is then multiplied by ω^(g·m), ω = exp(±2πi/R) in the direction of the pass (the
// values with g = 0 or m = 0 pass unchanged). Last, for every m, a butterfly of B points over the
// B first-stage butterflies; its output q goes to row m + A·q. Since ω^((g + B·t)(m + A·q)) =
// ω_A^(t·m) · ω^(g·m) · ω_B^(g·q), this is the R-point transform. The scale enters the first
// stage, in its scaled form; the twiddles and the second stage run as in the plain transform.
//
// Each twiddle product is the complex multiply of the element type (x·w backward, x·conj(w)
// forward). The half-precision build forms the products of first-stage output SwapColumn instead
// by the exchange form: the exchanged value times the sine, rounded, then one fused step with the
// cosine that subtracts it in the real lanes and adds it in the imaginary lanes.
#include "kernels/vector/two_factor.hpp"

namespace kelo::fft::vk {

template <template <bool, bool> class First, template <bool, bool> class Second, int SwapColumn = -1>
struct CooleyTukey {
  static constexpr int A = First<true, false>::kRadix;
  static constexpr int B = Second<true, false>::kRadix;
  static constexpr int R = A * B;

  static constexpr int inputRow(int t, int g) { return g + B * t; }
  static constexpr int outputRow(int m, int q) { return m + A * q; }

  // y·ω^E in the direction of the pass.
  template <bool Backward, int E, bool ExchangeForm>
  KELO_INLINE static W twiddle(W y) {
    constexpr Real c = cosTurn<Real>(E, R);
    constexpr Real s = sinTurn<Real>(E, R);
    if constexpr (ExchangeForm) return fmaIx<true>(bc(c), y, simd::mul(simd::swapReIm(y), bc(Backward ? s : Real(-s))));
    else return simd::cmulDir<Backward>(y, simd::broadcastTwiddle<512>(c, s));
  }

  template <bool Backward, bool Scaled>
  struct Butterfly {
    static constexpr int kRadix = R;
    using FirstStage = First<Backward, Scaled>;
    using SecondStage = Second<Backward, false>;

    Butterfly() = default;
    explicit Butterfly(Real s) : first(s) {}

    KELO_INLINE void operator()(Rows<R>& x) const {
      twoFactor<CooleyTukey>(x, first, second, [](auto g, Rows<A>& y) KELO_LAMBDA_INLINE {
        if constexpr (g > 0) {
          unroll<A - 1>([&](auto i) KELO_LAMBDA_INLINE {
            constexpr int m = i + 1;
            y[m] = twiddle<Backward, g * m % R, sizeof(Real) == 2 && m == SwapColumn>(y[m]);
          });
        }
      });
    }

    FirstStage first;
    SecondStage second;
  };
};

}  // namespace kelo::fft::vk

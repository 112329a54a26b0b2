#pragma once
// The prime-factor (Good-Thomas) butterfly of R = A·B with A and B coprime: no twiddles between
// the stages. First, B butterflies of A points: butterfly g takes input t from row (B·t + A·g)
// mod R. Then, for every output m of the first stage, a butterfly of B points over the B first-
// stage butterflies; its output q goes to the row k with k mod A = m and k mod B = q. Since
// (B·t + A·g)·k ≡ B·t·(k mod A) + A·g·(k mod B) (mod R) and both small transforms use their own
// roots of unity, this is the R-point transform. The scale enters one of the two stages, in
// that stage's scaled form; the other stage runs plain.
#include "kernels/vector/two_factor.hpp"

namespace kelo::fft::vk {

template <template <bool, bool> class First, template <bool, bool> class Second, bool ScaleFirst>
struct GoodThomas {
  static constexpr int A = First<true, false>::kRadix;
  static constexpr int B = Second<true, false>::kRadix;
  static constexpr int R = A * B;

  // Row of input t of first-stage butterfly g, and row of output q of second-stage butterfly m.
  static constexpr int inputRow(int t, int g) { return (B * t + A * g) % R; }
  static constexpr int outputRow(int m, int q) {
    int k = 0;
    while (k % A != m || k % B != q) ++k;
    return k;
  }

  template <bool Backward, bool Scaled>
  struct Butterfly {
    static constexpr int kRadix = R;
    using FirstStage = First<Backward, Scaled && ScaleFirst>;
    using SecondStage = Second<Backward, Scaled && !ScaleFirst>;

    Butterfly() = default;
    explicit Butterfly(Real s)
        : first(makeStage<FirstStage, ScaleFirst>(s)), second(makeStage<SecondStage, !ScaleFirst>(s)) {}

    KELO_INLINE void operator()(Rows<R>& x) const {
      twoFactor<GoodThomas>(x, first, second, [](auto, Rows<A>&) KELO_LAMBDA_INLINE {});
    }

    FirstStage first;
    SecondStage second;
  };
};

}  // namespace kelo::fft::vk

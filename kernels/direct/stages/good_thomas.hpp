#pragma once
// Stage transforms of 6 (2 × 3), 10 (2 × 5), 12 (4 × 3) and 15 (5 × 3) points by the prime-factor
// map, without twiddle factors: for b = 0 .. B−1 the A-point form over y_((B·a + A·b) mod M),
// a = 0 .. A−1; then for each of its outputs q the B-point form over b; Y_k is output (k mod B)
// of the B-point form of q = k mod A.
// Scaled: the A-point forms take s (the 4-point forms of 12, the 5-point forms of 15), or the
// B-point forms when A = 2 (the 5-point forms of 10). The 6-point form is used unscaled only.
#include "kernels/direct/stages/dft4.hpp"
#include "kernels/direct/stages/odd.hpp"

namespace kelo::fft::direct {

template <int A, int B, class W, bool Backward, bool Scaled>
class GoodThomas {
  static constexpr int M = A * B;
  static constexpr bool kScaleFirst = A != 2;
  static_assert(!(Scaled && M == 6), "the 6-point form runs unscaled");

 public:
  explicit GoodThomas(typename W::Scalar s) : first_(s), second_(s) {}

  KELO_INLINE std::array<W, M> operator()(const std::array<W, M>& y) const {
    std::array<std::array<W, B>, A> p;  // p[q][b]
    unroll<B>([&](auto b) {
      std::array<W, A> group;
      unroll<A>([&](auto a) { group[a] = y[(B * a + A * b) % M]; });
      const std::array<W, A> r = first_(group);
      unroll<A>([&](auto q) { p[q][b] = r[q]; });
    });
    std::array<W, M> out;
    unroll<A>([&](auto q) {
      const std::array<W, B> r = second_(p[q]);
      unroll<M>([&](auto k) {
        if constexpr (k % A == q) out[k] = r[k % B];
      });
    });
    return out;
  }

 private:
  Dft<A, W, Backward, Scaled && kScaleFirst> first_;
  Dft<B, W, Backward, Scaled && !kScaleFirst> second_;
};

template <class W, bool Backward, bool Scaled>
class Dft<6, W, Backward, Scaled> : public GoodThomas<2, 3, W, Backward, Scaled> {
  using GoodThomas<2, 3, W, Backward, Scaled>::GoodThomas;
};
template <class W, bool Backward, bool Scaled>
class Dft<10, W, Backward, Scaled> : public GoodThomas<2, 5, W, Backward, Scaled> {
  using GoodThomas<2, 5, W, Backward, Scaled>::GoodThomas;
};
template <class W, bool Backward, bool Scaled>
class Dft<12, W, Backward, Scaled> : public GoodThomas<4, 3, W, Backward, Scaled> {
  using GoodThomas<4, 3, W, Backward, Scaled>::GoodThomas;
};
template <class W, bool Backward, bool Scaled>
class Dft<15, W, Backward, Scaled> : public GoodThomas<5, 3, W, Backward, Scaled> {
  using GoodThomas<5, 3, W, Backward, Scaled>::GoodThomas;
};

}  // namespace kelo::fft::direct

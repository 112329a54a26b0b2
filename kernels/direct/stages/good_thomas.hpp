#pragma once
// Stage transforms of 6 (2 × 3), 10 (2 × 5), 12 (4 × 3) and 15 (5 × 3) points by the prime-factor
// map, without twiddle factors: for b = 0 .. B−1 the A-point form over y_((B·a + A·b) mod M),
// a = 0 .. A−1; then for each of its outputs q the B-point form over b; Y_k is output (k mod B)
// of the B-point form of q = k mod A.
// Scaled: the A-point forms take s (the 4-point forms of 12, the 5-point forms of 15), or the
// B-point forms when A = 2 (the 5-point forms of 10). The 6-point form is used unscaled only.
//
// The long forms (LongForm, for the lengths above 128) are the split 8-point form, the symmetric
// odd forms in their long order, and the prime-factor forms of 10, 12, 15 and 24 (8 × 3) built
// from those and the 2- and 4-point forms.
#include <type_traits>

#include "kernels/direct/stages/dft4.hpp"
#include "kernels/direct/stages/odd.hpp"
#include "kernels/direct/stages/split8.hpp"

namespace kelo::fft::direct {

template <int A, int B, class W, bool Backward, bool Scaled, bool Long = false>
class GoodThomas;

template <int M, class W, bool Backward, bool Scaled>
consteval auto longFormOf() {
  if constexpr (M == 8) return std::type_identity<SplitDft8<W, Backward, Scaled>>{};
  else if constexpr (OddForm<M>) return std::type_identity<SymmetricDft<M, W, Backward, Scaled, true>>{};
  else if constexpr (M == 10) return std::type_identity<GoodThomas<2, 5, W, Backward, Scaled, true>>{};
  else if constexpr (M == 12) return std::type_identity<GoodThomas<4, 3, W, Backward, Scaled, true>>{};
  else if constexpr (M == 15) return std::type_identity<GoodThomas<5, 3, W, Backward, Scaled, true>>{};
  else if constexpr (M == 24) return std::type_identity<GoodThomas<8, 3, W, Backward, Scaled, true>>{};
  else return std::type_identity<Dft<M, W, Backward, Scaled>>{};
}

template <int M, class W, bool Backward, bool Scaled>
using LongForm = typename decltype(longFormOf<M, W, Backward, Scaled>())::type;

template <int M, class W, bool Backward, bool Scaled, bool Long>
using FormOf = std::conditional_t<Long, LongForm<M, W, Backward, Scaled>, Dft<M, W, Backward, Scaled>>;

template <int A, int B, class W, bool Backward, bool Scaled, bool Long>
class GoodThomas {
  static constexpr int M = A * B;
  static constexpr bool kScaleFirst = A != 2;
  static_assert(!(Scaled && M == 6), "the 6-point form runs unscaled");

 public:
  explicit GoodThomas(typename W::Scalar s) : first_(s), second_(s) {}

  KELO_INLINE std::array<W, M> operator()(const std::array<W, M>& y) const {
    std::array<std::array<W, B>, A> p;  // p[q][b]
    unroll<B>([&](auto b) KELO_INLINE_LAMBDA {
      std::array<W, A> group;
      unroll<A>([&](auto a) KELO_INLINE_LAMBDA { group[a] = y[(B * a + A * b) % M]; });
      const std::array<W, A> r = runForm(first_, group);
      unroll<A>([&](auto q) KELO_INLINE_LAMBDA { p[q][b] = r[q]; });
    });
    std::array<W, M> out;
    unroll<A>([&](auto q) KELO_INLINE_LAMBDA {
      const std::array<W, B> r = runForm(second_, p[q]);
      unroll<M>([&](auto k) KELO_INLINE_LAMBDA {
        if constexpr (k % A == q) out[k] = r[k % B];
      });
    });
    return out;
  }

 private:
  FormOf<A, W, Backward, Scaled && kScaleFirst, Long> first_;
  FormOf<B, W, Backward, Scaled && !kScaleFirst, Long> second_;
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

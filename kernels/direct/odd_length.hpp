#pragma once
// Direct kernels of the odd lengths 3, 5, 7, 9, 11 and 13: the symmetric form on single complex
// values, loaded one element at a time; the outputs are stored in groups.
#include "kernels/direct/stages/odd.hpp"

namespace kelo::fft::direct {

template <int N>
struct OddLength {
  template <class T, bool Backward, bool Scaled>
  class Body {
    using One = Piece<T, 1>;

   public:
    explicit Body(T s) : dft_(s), s_(bc<One>(s)) {}

    KELO_INLINE void operator()(const T* in, T* out) const {
      std::array<One, N> x;
      unroll<N>([&](auto j) { x[j] = loadPiece<1>(in + 2 * j); });
      if constexpr (Scaled && N == 3) x[0] = simd::mul(s_, x[0]);  // the 3-point form takes s·x0
      storeMapped<kGroup<T>, singles<N>()>(out, dft_(x));
    }

   private:
    Dft<N, One, Backward, Scaled> dft_;
    One s_;
  };
};

}  // namespace kelo::fft::direct

#pragma once
// The 2-point stage transform: Y0 = y0 + y1, Y1 = y0 − y1.
//
// Every stage transform is a class Dft<M, W, Backward, Scaled>, built once per call from the
// scale s (ignored when not Scaled) and applied lane by lane to M registers of type W.
#include "kernels/direct/stages/common.hpp"

namespace kelo::fft::direct {

template <int M, class W, bool Backward, bool Scaled>
class Dft;

template <class W, bool Backward, bool Scaled>
class Dft<2, W, Backward, Scaled> {
 public:
  explicit Dft(typename W::Scalar s) : s_(bc<W>(s)) {}

  // Scaled: s·y1 once, then s·y0 ± s·y1 as fused multiply-adds.
  KELO_INLINE std::array<W, 2> operator()(const std::array<W, 2>& y) const {
    if constexpr (Scaled) {
      const W t = simd::mul(s_, y[1]);
      return {simd::fmadd(s_, y[0], t), simd::fmsub(s_, y[0], t)};
    } else {
      return {simd::add(y[0], y[1]), simd::sub(y[0], y[1])};
    }
  }

 private:
  W s_;
};

}  // namespace kelo::fft::direct

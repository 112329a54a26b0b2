#pragma once
// The 4-point stage transform (2 × 2): first butterflies on the pairs (0, 2) and (1, 3), then
// Y0 = p0 + p2, Y2 = p0 − p2, Y1 = p1 + σ·i·p3, Y3 = p1 − σ·i·p3.
#include "kernels/direct/stages/dft2.hpp"

namespace kelo::fft::direct {

template <class W, bool Backward, bool Scaled>
class Dft<4, W, Backward, Scaled> {
 public:
  explicit Dft(typename W::Scalar s) : s_(bc<W>(s)) {}

  // Scaled: the pair (1, 3) takes s in its butterfly (s·y3, then s·y1 ± s·y3), the pair (0, 2)
  // in the second level (s·p0 ± …, s·p1 ± …).
  KELO_INLINE std::array<W, 4> operator()(const std::array<W, 4>& y) const {
    const W p0 = simd::add(y[0], y[2]);
    const W p1 = simd::sub(y[0], y[2]);
    if constexpr (Scaled) {
      const W t = simd::mul(s_, y[3]);
      const W p2 = simd::fmadd(s_, y[1], t);
      const W p3 = simd::mulSigmaI<Backward>(simd::fmsub(s_, y[1], t));
      return {simd::fmadd(s_, p0, p2), simd::fmadd(s_, p1, p3), simd::fmsub(s_, p0, p2), simd::fmsub(s_, p1, p3)};
    } else {
      const W p2 = simd::add(y[1], y[3]);
      const W p3 = simd::sub(y[1], y[3]);
      return {simd::add(p0, p2), addSigmaI<Backward>(p1, p3), simd::sub(p0, p2), subSigmaI<Backward>(p1, p3)};
    }
  }

 private:
  W s_;
};

}  // namespace kelo::fft::direct

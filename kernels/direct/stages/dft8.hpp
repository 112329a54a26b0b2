#pragma once
// The 8-point stage transform, radix 2 by decimation in time: E = 4-point form of the even
// inputs, O = 4-point form of the odd inputs (the first butterflies pair y_j with y_(j+4));
// O1, O2, O3 are multiplied by w8(1) = (1 + σ·i)·√½, w8(2) = σ·i and w8(3) = (−1 + σ·i)·√½;
// Y_q = E_q + w8(q)·O_q, Y_(q+4) = E_q − w8(q)·O_q.
// Scaled: both 4-point forms take s in their two butterfly levels.
#include "kernels/direct/stages/dft4.hpp"

namespace kelo::fft::direct {

template <class W, bool Backward, bool Scaled>
class Dft<8, W, Backward, Scaled> {
 public:
  explicit Dft(typename W::Scalar s) : half_(s) {}

  KELO_INLINE std::array<W, 8> operator()(const std::array<W, 8>& y) const {
    const std::array<W, 4> e = half_({y[0], y[2], y[4], y[6]});
    const std::array<W, 4> o = half_({y[1], y[3], y[5], y[7]});
    const W r = bc<W>(cosTurn<typename W::Scalar>(1, 8));
    const W o1 = simd::mul(addSigmaI<Backward>(o[1], o[1]), r);
    const W o2 = simd::mulSigmaI<Backward>(o[2]);
    const W o3 = simd::mul(simd::sub(simd::mulSigmaI<Backward>(o[3]), o[3]), r);
    return {simd::add(e[0], o[0]), simd::add(e[1], o1), simd::add(e[2], o2), simd::add(e[3], o3),
            simd::sub(e[0], o[0]), simd::sub(e[1], o1), simd::sub(e[2], o2), simd::sub(e[3], o3)};
  }

 private:
  Dft<4, W, Backward, Scaled> half_;
};

}  // namespace kelo::fft::direct

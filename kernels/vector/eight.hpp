#pragma once
// The 8-point butterfly: the pair sums (j, j + 4) feed a 4-point butterfly for the even outputs;
// the pair differences, turned by the eighth roots of unity, give the odd outputs, the turn by
// exp(±iπ/4) merged into one fused step per part. The scale enters where the even half adds its
// second operand and where the odd half forms its quarter turns.
#include "kernels/vector/frame.hpp"

namespace kelo::fft::vk {

template <bool Backward, bool Scaled>
struct Eight {
  static constexpr int kRadix = 8;
  Eight() : m(bc(Real(1))), c(bc(cosTurn<Real>(1, 8))) {}
  explicit Eight(Real scale) : m(bc(scale)), c(bc(cosTurn<Real>(1, 8))) {}

  // Reads every row before it writes the first output, so a stage may pass the same rows twice.
  KELO_INLINE void operator()(Rows<8>& x) const { (*this)(x, x); }
  template <class In, class Out>
  KELO_INLINE void operator()(const In& x, Out& y) const {
    using namespace simd;
    constexpr bool P = Backward;  // the sign of +i backward; every i turns forward
    const W a0 = add(x[0], x[4]), b0 = sub(x[0], x[4]);
    const W a1 = add(x[1], x[5]), b1 = sub(x[1], x[5]);
    const W a2 = add(x[2], x[6]);
    const W a3 = add(x[3], x[7]), b3 = sub(x[3], x[7]);
    const W e0 = add(a0, a2), f0 = sub(a0, a2);
    const W p = sub(b1, b3);
    W f1, b2, q;  // as rotPair takes them: scaled by s, or conjugated
    if constexpr (Scaled) {
      const W ma = mul(m, a3);
      const W g = fmadd(m, a1, ma);
      f1 = fmsub(m, a1, ma);
      b2 = mul(m, sub(x[2], x[6]));
      q = mul(m, add(b1, b3));
      y[0] = fmadd(m, e0, g);
      y[4] = fmsub(m, e0, g);
    } else {
      const W e1 = add(a1, a3);
      f1 = conjDifference(a1, a3);
      b2 = conjDifference(x[2], x[6]);
      q = conjSum(b1, b3);
      y[0] = add(e0, e1);
      y[4] = sub(e0, e1);
    }
    const auto [y2, y6] = rotPair<P, Scaled>(m, f0, f1);
    y[2] = y2;
    y[6] = y6;
    const auto [v, z] = rotPair<P, Scaled>(m, b0, b2);
    const auto [u, w] = rotPair<P, Scaled>(m, p, q);
    y[1] = fmadd(c, u, v);
    y[5] = fnmadd(c, u, v);
    y[7] = fmadd(c, w, z);
    y[3] = fnmadd(c, w, z);
  }
  W m;  // the scale, or 1
  W c;  // √(1/2)
};

}  // namespace kelo::fft::vk

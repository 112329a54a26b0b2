#pragma once
// The 9-point butterfly: a direct transform by the symmetric pairs (j, 9 - j). The pair (3, 6)
// and the outputs 0, 3 and 6 meet only multiples of a third turn (constants -1/2 and √3/2); the
// other pairs and outputs use the cosines and sines of 2π/9, 4π/9 and 8π/9. The scale enters
// through the sine-side constants, as the multiplier of the output steps and in row 0.
#include "kernels/vector/frame.hpp"

namespace kelo::fft::vk {

template <bool Backward, bool Scaled>
struct Nine {
  static constexpr int kRadix = 9;

  Nine() : Nine(Real(1)) {}
  explicit Nine(Real scale)
      : m(bc(scale)), half(bc(Real(-0.5))), cos1(bc(cosTurn<Real>(1, 9))),
        cos2(bc(cosTurn<Real>(2, 9))), cos4(bc(cosTurn<Real>(4, 9))),
        r3(sine(sinTurn<Real>(1, 3), scale)), sin1(sine(sinTurn<Real>(1, 9), scale)),
        sin2(sine(sinTurn<Real>(2, 9), scale)), sin4(sine(sinTurn<Real>(4, 9), scale)) {}

  KELO_INLINE void operator()(Rows<9>& x) const {
    using namespace simd;
    // Pair sums, and differences with their parts exchanged.
    const W s1 = add(x[1], x[8]), d1 = swapReIm(sub(x[1], x[8]));
    const W s2 = add(x[2], x[7]), d2 = swapReIm(sub(x[2], x[7]));
    const W s3 = add(x[3], x[6]), d3 = swapReIm(sub(x[3], x[6]));
    const W s4 = add(x[4], x[5]), d4 = swapReIm(sub(x[4], x[5]));

    // Third-turn terms.
    const W a = add(x[0], s3);
    const W b = fmadd(half, s3, x[0]);
    const W c = mul(r3, d3);
    const W sum = add(add(s1, s2), s4);
    const W e = add(sub(d1, d2), d4);
    const W g = fmadd(half, sum, a);
    const W f = mul(r3, e);

    const W re1 = fmadd(cos4, s4, fmadd(cos2, s2, fmadd(cos1, s1, b)));
    const W re2 = fmadd(cos1, s4, fmadd(cos4, s2, fmadd(cos2, s1, b)));
    const W re4 = fmadd(cos2, s4, fmadd(cos1, s2, fmadd(cos4, s1, b)));
    const W im1 = fmadd(sin4, d4, fmadd(sin2, d2, fmadd(sin1, d1, c)));
    const W im2 = fnmadd(sin1, d4, fmadd(sin4, d2, fmsub(sin2, d1, c)));
    const W im4 = fnmadd(sin2, d4, fnmadd(sin1, d2, fmadd(sin4, d1, c)));

    if constexpr (Scaled) x[0] = fmadd(m, a, mul(m, sum));
    else x[0] = add(a, sum);
    x[3] = fmaIx<Backward>(m, g, f);
    x[6] = fmaIx<!Backward>(m, g, f);
    x[1] = fmaIx<Backward>(m, re1, im1);
    x[8] = fmaIx<!Backward>(m, re1, im1);
    x[2] = fmaIx<Backward>(m, re2, im2);
    x[7] = fmaIx<!Backward>(m, re2, im2);
    x[4] = fmaIx<Backward>(m, re4, im4);
    x[5] = fmaIx<!Backward>(m, re4, im4);
  }

  // A sine-side constant: scaled by s in the scaled form.
  static W sine(Real v, Real scale) {
    if constexpr (Scaled) return product(v, scale);
    else return bc(v);
  }

  W m;  // the scale, or 1
  W half, cos1, cos2, cos4, r3, sin1, sin2, sin4;
};

}  // namespace kelo::fft::vk

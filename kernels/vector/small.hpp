#pragma once
// The 2-, 3- and 4-point butterflies: the radix-2, -3 and -4 kernels, and stages of the
// prime-factor butterflies of larger radices.
#include "kernels/vector/frame.hpp"

namespace kelo::fft::vk {

// y0 = x0 + x1, y1 = x0 - x1 in both directions. Scaled: t = s·x1, y0 = s·x0 + t, y1 = s·x0 - t.
template <bool Backward, bool Scaled>
struct Two {
  static constexpr int kRadix = 2;
  Two() = default;
  explicit Two(Real scale) : s(bc(scale)) {}

  KELO_INLINE void operator()(Rows<2>& x) const {
    using namespace simd;
    if constexpr (Scaled) {
      const W t = mul(s, x[1]);
      const W y0 = fmadd(s, x[0], t);
      x[1] = fmsub(s, x[0], t);
      x[0] = y0;
    } else {
      const W y0 = add(x[0], x[1]);
      x[1] = sub(x[0], x[1]);
      x[0] = y0;
    }
  }
  W s{};
};

// Through the sum and difference of the outer rows, with c = sin(π/3) and h = -1/2:
// y0 = x0 + s, y1, y2 = (x0 ± i·c·d) + h·s, each part of x0 ± i·c·d one fused step. Scaled, the
// scale g enters through a = g·x0, y0 = g·s + a and the constants c·g and h·g.
template <bool Backward, bool Scaled>
struct Three {
  static constexpr int kRadix = 3;

  // cNP = (-c, c) and cPN = (c, -c) in every lane: fused with the exchanged difference they add
  // +i·c·d and -i·c·d.
  Three() : cNP(simd::negReal(bc(kC))), cPN(simd::negImag(bc(kC))), h(bc(kH)) {}
  explicit Three(Real scale)
      : cNP(simd::negReal(product(kC, scale))), cPN(simd::negImag(product(kC, scale))),
        h(product(kH, scale)), g(bc(scale)) {}

  KELO_INLINE void operator()(Rows<3>& x) const {
    using namespace simd;
    const W s = add(x[1], x[2]);
    const W d = swapReIm(sub(x[1], x[2]));
    W a = x[0];
    if constexpr (Scaled) {
      a = mul(g, x[0]);
      x[0] = fmadd(g, s, a);
    } else {
      x[0] = add(a, s);
    }
    const W u = fmadd(cNP, d, a);  // a + i·c·d
    const W v = fmadd(cPN, d, a);  // a - i·c·d
    x[1] = fmadd(h, s, Backward ? u : v);
    x[2] = fmadd(h, s, Backward ? v : u);
  }

  static constexpr Real kC = sinTurn<Real>(1, 3);
  static constexpr Real kH = Real(-0.5);
  W cNP, cPN, h, g{};
};

// Sums and differences of the row pairs (0, 2) and (1, 3): y0, y2 = a ± c, y1, y3 = b ± i·d
// (signs of i exchanged forward). Scaled: p = s·x3, c' = s·x1 + p, d' = s·x1 - p, then
// y0, y2 = s·a ± c' and y1, y3 = s·b ± i·d', every product with s but p fused.
template <bool Backward, bool Scaled>
struct Four {
  static constexpr int kRadix = 4;
  Four() : m(bc(Real(1))) {}
  explicit Four(Real scale) : m(bc(scale)) {}

  KELO_INLINE void operator()(Rows<4>& x) const {
    using namespace simd;
    const W a = add(x[0], x[2]);
    const W b = sub(x[0], x[2]);
    W c, d;
    if constexpr (Scaled) {
      const W p = mul(m, x[3]);
      c = fmadd(m, x[1], p);
      d = fmsub(m, x[1], p);
      x[0] = fmadd(m, a, c);
      x[2] = fmsub(m, a, c);
    } else {
      c = add(x[1], x[3]);
      d = conjDifference(x[1], x[3]);
      x[0] = add(a, c);
      x[2] = sub(a, c);
    }
    // m·b ± i·d, m the scale or 1.
    const auto [y1, y3] = rotPair<Backward, Scaled>(m, b, d);
    x[1] = y1;
    x[3] = y3;
  }
  W m;  // the scale, or 1
};

}  // namespace kelo::fft::vk

// Radix 6 = 2 × 3 by the prime-factor map: three 2-point butterflies on the row pairs (0, 3),
// (2, 5), (4, 1), then two 3-point transforms with no twiddles between the stages.
#include "kernels/vector/frame.hpp"
#include "kernels/vector/kernels.hpp"

namespace kelo::fft {
namespace {

using namespace simd;
using vk::W;

template <bool Backward, bool Scaled>
struct Radix6 {
  static constexpr int kRadix = 6;

  Radix6() : hNP(negReal(vk::bc(kH))), hPN(negImag(vk::bc(kH))), m(vk::bc(kM)) {}
  explicit Radix6(Real scale)
      : hNP(negReal(vk::product(kH, scale))), hPN(negImag(vk::product(kH, scale))),
        m(vk::product(kM, scale)), s(vk::bc(scale)) {}

  // The 3-point transform of (p0, p1, p2) in the direction of the pass; with the scale, p0
  // already carries it and q enters through one fused step.
  KELO_INLINE void dft3(W p0, W p1, W p2, W& r0, W& r1, W& r2) const {
    const W q = add(p1, p2);
    const W e = swapReIm(sub(p1, p2));
    if constexpr (Scaled) r0 = fmadd(s, q, p0);
    else r0 = add(p0, q);
    // u1 = p0 + σ·h·(i·e), u2 = p0 - σ·h·(i·e)
    const W u1 = fmadd(Backward ? hNP : hPN, e, p0);
    const W u2 = fmadd(Backward ? hPN : hNP, e, p0);
    r1 = fmadd(m, q, u1);
    r2 = fmadd(m, q, u2);
  }

  KELO_INLINE void operator()(vk::Rows<6>& x) const {
    W a0, b0;
    if constexpr (Scaled) {
      const W t = mul(s, x[3]);
      a0 = fmadd(s, x[0], t);
      b0 = fmsub(s, x[0], t);
    } else {
      a0 = add(x[0], x[3]);
      b0 = sub(x[0], x[3]);
    }
    const W a1 = add(x[2], x[5]), b1 = sub(x[2], x[5]);
    const W a2 = add(x[4], x[1]), b2 = sub(x[4], x[1]);
    dft3(a0, a1, a2, x[0], x[4], x[2]);
    dft3(b0, b1, b2, x[3], x[1], x[5]);
  }

  static constexpr Real kH = sinTurn<Real>(1, 6);
  static constexpr Real kM = Real(-0.5);
  W hNP, hPN, m, s{};
};

}  // namespace

KELO_DEFINE_VECTOR_KERNELS(6, Radix6)

}  // namespace kelo::fft

// Radix 3: the sum and difference of the two outer rows, with c = sin(π/3) and h = -1/2.
#include "kernels/vector/frame.hpp"
#include "kernels/vector/kernels.hpp"

namespace kelo::fft {
namespace {

using namespace simd;
using vk::W;

template <bool Backward, bool Scaled>
struct Radix3 {
  static constexpr int kRadix = 3;

  // cNP = (-c, c) and cPN = (c, -c) per lane: fused with the swapped difference they add
  // +i·c·d and -i·c·d.
  Radix3() : cNP(negReal(vk::bc(kC))), cPN(negImag(vk::bc(kC))), h(vk::bc(kH)) {}
  explicit Radix3(Real scale)
      : cNP(negReal(vk::product(kC, scale))), cPN(negImag(vk::product(kC, scale))),
        h(vk::product(kH, scale)), g(vk::bc(scale)) {}

  void operator()(vk::Rows<3>& x) const {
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

}  // namespace

KELO_DEFINE_VECTOR_KERNELS(3, Radix3)

}  // namespace kelo::fft

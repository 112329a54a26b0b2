// Radix 4: sums and differences of the row pairs (0, 2) and (1, 3); the ±i costs no product.
#include "kernels/vector/frame.hpp"
#include "kernels/vector/kernels.hpp"

namespace kelo::fft {
namespace {

using namespace simd;
using vk::W;

template <bool Backward, bool Scaled>
struct Radix4 {
  static constexpr int kRadix = 4;
  Radix4() : m(vk::bc(Real(1))) {}
  explicit Radix4(Real scale) : m(vk::bc(scale)) {}

  void operator()(vk::Rows<4>& x) const {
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
      d = sub(x[1], x[3]);
      x[0] = add(a, c);
      x[2] = sub(a, c);
    }
    // m·b ± i·d, m the scale or 1.
    x[1] = vk::fmaI<Backward>(m, b, d);
    x[3] = vk::fmaI<!Backward>(m, b, d);
  }
  W m;
};

}  // namespace

KELO_DEFINE_VECTOR_KERNELS(4, Radix4)

}  // namespace kelo::fft

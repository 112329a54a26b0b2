// Radix 2: y0 = x0 + x1, y1 = x0 - x1, the same in both directions.
#include "kernels/vector/frame.hpp"
#include "kernels/vector/kernels.hpp"

namespace kelo::fft {
namespace {

using namespace simd;
using vk::W;

template <bool Backward, bool Scaled>
struct Radix2 {
  static constexpr int kRadix = 2;
  Radix2() = default;
  explicit Radix2(Real scale) : s(vk::bc(scale)) {}

  void operator()(vk::Rows<2>& x) const {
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

}  // namespace

KELO_DEFINE_VECTOR_KERNELS(2, Radix2)

}  // namespace kelo::fft

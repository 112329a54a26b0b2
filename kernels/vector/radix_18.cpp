// Radix 18 = 2 × 9 by the prime-factor map: 2-point butterflies first, then two 9-point ones,
// with no twiddles between the stages; the scale enters the 9-point stage.
#include "kernels/vector/goodthomas.hpp"
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/nine.hpp"
#include "kernels/vector/small.hpp"

namespace kelo::fft {
namespace {

template <bool Backward, bool Scaled>
using Radix18 = vk::GoodThomas<vk::Two, vk::Nine, false>::Butterfly<Backward, Scaled>;

}  // namespace

KELO_DEFINE_VECTOR_KERNELS(18, Radix18)

}  // namespace kelo::fft

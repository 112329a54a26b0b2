// Radix 36 = 9 × 4 by the prime-factor map: 9-point butterflies first, then 4-point ones,
// with no twiddles between the stages; the scale enters the first stage.
#include "kernels/vector/goodthomas.hpp"
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/nine.hpp"
#include "kernels/vector/small.hpp"

namespace kelo::fft {
namespace {

template <bool Backward, bool Scaled>
using Radix36 = vk::GoodThomas<vk::Nine, vk::Four, true>::Butterfly<Backward, Scaled>;

}  // namespace

KELO_DEFINE_VECTOR_KERNELS(36, Radix36)

}  // namespace kelo::fft

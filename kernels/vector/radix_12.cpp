// Radix 12 = 4 × 3 by the prime-factor map: 4-point butterflies first, then 3-point ones,
// with no twiddles between the stages; the scale enters the first stage.
#include "kernels/vector/goodthomas.hpp"
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/small.hpp"

namespace kelo::fft {
namespace {

template <bool Backward, bool Scaled>
using Radix12 = vk::GoodThomas<vk::Four, vk::Three, true>::Butterfly<Backward, Scaled>;

}  // namespace

KELO_DEFINE_VECTOR_KERNELS(12, Radix12)

}  // namespace kelo::fft

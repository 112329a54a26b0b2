// Radix 28 = 7 × 4 by the prime-factor map: 7-point butterflies first, then 4-point ones,
// with no twiddles between the stages; the scale enters the first stage.
#include "kernels/vector/goodthomas.hpp"
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/odd.hpp"
#include "kernels/vector/small.hpp"

namespace kelo::fft {
namespace {

template <bool Backward, bool Scaled>
using Radix28 = vk::GoodThomas<vk::Seven, vk::Four, true>::Butterfly<Backward, Scaled>;

}  // namespace

KELO_DEFINE_VECTOR_KERNELS(28, Radix28)

}  // namespace kelo::fft

// Radix 35 = 7 × 5 by the prime-factor map: 7-point butterflies first, then 5-point ones,
// with no twiddles between the stages; the scale enters the first stage.
#include "kernels/vector/goodthomas.hpp"
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/odd.hpp"

namespace kelo::fft {
namespace {

template <bool Backward, bool Scaled>
using Radix35 = vk::GoodThomas<vk::Seven, vk::Five, true>::Butterfly<Backward, Scaled>;

}  // namespace

KELO_DEFINE_VECTOR_KERNELS(35, Radix35)

}  // namespace kelo::fft

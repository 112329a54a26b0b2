// Radix 14 = 2 × 7 by the prime-factor map: 2-point butterflies first, then 7-point ones,
// with no twiddles between the stages; the scale enters the second stage.
#include "kernels/vector/goodthomas.hpp"
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/odd.hpp"
#include "kernels/vector/small.hpp"

namespace kelo::fft {
namespace {

template <bool Backward, bool Scaled>
using Radix14 = vk::GoodThomas<vk::Two, vk::Seven, false>::Butterfly<Backward, Scaled>;

}  // namespace

KELO_DEFINE_VECTOR_KERNELS(14, Radix14)

}  // namespace kelo::fft

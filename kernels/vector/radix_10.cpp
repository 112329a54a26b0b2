// Radix 10 = 2 × 5 by the prime-factor map: 2-point butterflies first, then 5-point ones,
// with no twiddles between the stages; the scale enters the second stage.
#include "kernels/vector/goodthomas.hpp"
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/odd.hpp"
#include "kernels/vector/small.hpp"

namespace kelo::fft {
namespace {

template <bool Backward, bool Scaled>
using Radix10 = vk::GoodThomas<vk::Two, vk::Five, false>::Butterfly<Backward, Scaled>;

}  // namespace

KELO_DEFINE_VECTOR_KERNELS(10, Radix10)

}  // namespace kelo::fft

// Radix 33 = 11 × 3 by the prime-factor map: 11-point butterflies first, then 3-point ones,
// with no twiddles between the stages; the scale enters the first stage.
#include "kernels/vector/goodthomas.hpp"
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/odd.hpp"
#include "kernels/vector/small.hpp"

namespace kelo::fft {
namespace {

template <bool Backward, bool Scaled>
using Radix33 = vk::GoodThomas<vk::Eleven, vk::Three, true>::Butterfly<Backward, Scaled>;

}  // namespace

KELO_DEFINE_VECTOR_KERNELS(33, Radix33)

}  // namespace kelo::fft

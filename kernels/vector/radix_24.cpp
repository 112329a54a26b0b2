// Radix 24 = 8 × 3 by the prime-factor map: three 8-point butterflies over the rows of each
// residue modulo 3, then eight 3-point butterflies, with no twiddles between the stages; the
// scale enters the first stage.
#include "kernels/vector/eight.hpp"
#include "kernels/vector/goodthomas.hpp"
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/small.hpp"

namespace kelo::fft {
namespace {

template <bool Backward, bool Scaled>
using Radix24 = vk::GoodThomas<vk::Eight, vk::Three, true>::Butterfly<Backward, Scaled>;

}  // namespace

KELO_DEFINE_VECTOR_KERNELS(24, Radix24)

}  // namespace kelo::fft

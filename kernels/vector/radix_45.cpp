// Radix 45 = 9 × 5 by the prime-factor map: five 9-point butterflies over the rows of each
// residue modulo 5, then nine 5-point butterflies, with no twiddles between the stages; the
// scale enters the first stage.
#include "kernels/vector/goodthomas.hpp"
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/nine.hpp"
#include "kernels/vector/odd.hpp"

namespace kelo::fft {
namespace {

template <bool Backward, bool Scaled>
using Radix45 = vk::GoodThomas<vk::Nine, vk::Five, true>::Butterfly<Backward, Scaled>;

}  // namespace

KELO_DEFINE_VECTOR_KERNELS(45, Radix45)

}  // namespace kelo::fft

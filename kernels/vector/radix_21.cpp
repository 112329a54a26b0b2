// Radix 21 = 7 × 3 by the prime-factor map: three 7-point butterflies over the rows of each
// residue modulo 3, then seven 3-point butterflies, with no twiddles between the stages; the
// scale enters the first stage.
#include "kernels/vector/goodthomas.hpp"
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/odd.hpp"
#include "kernels/vector/small.hpp"

namespace kelo::fft {
namespace {

template <bool Backward, bool Scaled>
using Radix21 = vk::GoodThomas<vk::Seven, vk::Three, true>::Butterfly<Backward, Scaled>;

}  // namespace

KELO_DEFINE_VECTOR_KERNELS(21, Radix21)

}  // namespace kelo::fft

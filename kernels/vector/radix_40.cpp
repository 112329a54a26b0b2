// Radix 40 = 8 × 5 by the prime-factor map: five 8-point butterflies over the rows of each
// residue modulo 5, then eight 5-point butterflies, with no twiddles between the stages; the
// scale enters the first stage.
#include "kernels/vector/eight.hpp"
#include "kernels/vector/goodthomas.hpp"
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/odd.hpp"

namespace kelo::fft {
namespace {

template <bool Backward, bool Scaled>
using Radix40 = vk::GoodThomas<vk::Eight, vk::Five, true>::Butterfly<Backward, Scaled>;

}  // namespace

KELO_DEFINE_VECTOR_KERNELS(40, Radix40)

}  // namespace kelo::fft

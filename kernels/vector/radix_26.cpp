// Radix 26 = 13 × 2 by the prime-factor map: 13-point butterflies over the even rows and over
// the odd rows from row 13 on, then thirteen 2-point butterflies, with no twiddles between the
// stages; the scale enters the first stage.
#include "kernels/vector/goodthomas.hpp"
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/odd.hpp"
#include "kernels/vector/small.hpp"

namespace kelo::fft {
namespace {

template <bool Backward, bool Scaled>
using Radix26 = vk::GoodThomas<vk::Thirteen, vk::Two, true>::Butterfly<Backward, Scaled>;

}  // namespace

KELO_DEFINE_VECTOR_KERNELS(26, Radix26)

}  // namespace kelo::fft

// Radix 22 = 11 × 2 by the prime-factor map: 11-point butterflies over the even rows and over
// the odd rows from row 11 on, then eleven 2-point butterflies, with no twiddles between the
// stages; the scale enters the first stage.
#include "kernels/vector/goodthomas.hpp"
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/odd.hpp"
#include "kernels/vector/small.hpp"

namespace kelo::fft {
namespace {

template <bool Backward, bool Scaled>
using Radix22 = vk::GoodThomas<vk::Eleven, vk::Two, true>::Butterfly<Backward, Scaled>;

}  // namespace

KELO_DEFINE_VECTOR_KERNELS(22, Radix22)

}  // namespace kelo::fft

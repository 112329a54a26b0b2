// Radix 42 = 2 × 21 = 2 × (7 × 3) by the prime-factor map, nested: 2-point butterflies on the
// row pairs (j, j + 21) first, then two 21-point prime-factor butterflies, each 7-point
// butterflies followed by 3-point ones; no twiddles between any of the stages. Row j enters with
// its residues mod 2, 3 and 7, and output k leaves with them. The scale enters the 7-point stage.
#include "kernels/vector/goodthomas.hpp"
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/odd.hpp"
#include "kernels/vector/small.hpp"

namespace kelo::fft {
namespace {

template <bool Backward, bool Scaled>
using TwentyOne = vk::GoodThomas<vk::Seven, vk::Three, true>::Butterfly<Backward, Scaled>;

template <bool Backward, bool Scaled>
using Radix42 = vk::GoodThomas<vk::Two, TwentyOne, false>::Butterfly<Backward, Scaled>;

}  // namespace

KELO_DEFINE_VECTOR_KERNELS(42, Radix42)

}  // namespace kelo::fft

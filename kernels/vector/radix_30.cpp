// Radix 30 = 2 × 15 = 2 × (5 × 3) by the prime-factor map, nested: 2-point butterflies first,
// then two 15-point prime-factor butterflies, each 5-point butterflies followed by 3-point
// ones; no twiddles between any of the stages. Row j enters with its residues mod 2, 5 and 3,
// and output k leaves with them. The scale enters the 5-point stage.
#include "kernels/vector/goodthomas.hpp"
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/odd.hpp"
#include "kernels/vector/small.hpp"

namespace kelo::fft {
namespace {

template <bool Backward, bool Scaled>
using Fifteen = vk::GoodThomas<vk::Five, vk::Three, true>::Butterfly<Backward, Scaled>;

template <bool Backward, bool Scaled>
using Radix30 = vk::GoodThomas<vk::Two, Fifteen, false>::Butterfly<Backward, Scaled>;

}  // namespace

KELO_DEFINE_VECTOR_KERNELS(30, Radix30)

}  // namespace kelo::fft

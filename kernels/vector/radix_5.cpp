// Radix 5: the direct symmetric form; row 0 adds the second pair sum before the first.
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/symmetric.hpp"

namespace kelo::fft {
namespace {

template <bool Backward, bool Scaled>
using Radix5 = vk::SymmetricOdd<5, 1>::Butterfly<Backward, Scaled>;

}  // namespace

KELO_DEFINE_VECTOR_KERNELS(5, Radix5)

}  // namespace kelo::fft

// Radix 7: the direct symmetric form, three row pairs with three cosine and three sine sums.
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/symmetric.hpp"

namespace kelo::fft {
namespace {

template <bool Backward, bool Scaled>
using Radix7 = vk::SymmetricOdd<7, 2>::Butterfly<Backward, Scaled>;

}  // namespace

KELO_DEFINE_VECTOR_KERNELS(7, Radix7)

}  // namespace kelo::fft

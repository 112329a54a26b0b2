// Radix 13: the direct symmetric form, six row pairs with six cosine and six sine sums.
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/odd.hpp"

namespace kelo::fft {

KELO_DEFINE_VECTOR_KERNELS(13, vk::Thirteen)

}  // namespace kelo::fft

// Radix 11: the direct symmetric form, five row pairs with five cosine and five sine sums.
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/odd.hpp"

namespace kelo::fft {

KELO_DEFINE_VECTOR_KERNELS(11, vk::Eleven)

}  // namespace kelo::fft

// Radix 7: the direct symmetric form, three row pairs with three cosine and three sine sums.
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/odd.hpp"

namespace kelo::fft {

KELO_DEFINE_VECTOR_KERNELS(7, vk::Seven)

}  // namespace kelo::fft

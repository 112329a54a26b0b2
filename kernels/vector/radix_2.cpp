// Radix 2: the 2-point butterfly of every column.
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/small.hpp"

namespace kelo::fft {

KELO_DEFINE_VECTOR_KERNELS(2, vk::Two)

}  // namespace kelo::fft

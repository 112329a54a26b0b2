// Radix 4: the 4-point butterfly of every column.
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/small.hpp"

namespace kelo::fft {

KELO_DEFINE_VECTOR_KERNELS(4, vk::Four)

}  // namespace kelo::fft

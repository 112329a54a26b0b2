// Radix 8: the 8-point butterfly of every column.
#include "kernels/vector/eight.hpp"
#include "kernels/vector/kernels.hpp"

namespace kelo::fft {

KELO_DEFINE_VECTOR_KERNELS(8, vk::Eight)

}  // namespace kelo::fft

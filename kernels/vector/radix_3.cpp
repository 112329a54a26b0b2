// Radix 3: the 3-point butterfly of every column.
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/small.hpp"

namespace kelo::fft {

KELO_DEFINE_VECTOR_KERNELS(3, vk::Three)

}  // namespace kelo::fft

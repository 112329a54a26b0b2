// Radix 9: the direct 9-point butterfly.
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/nine.hpp"

namespace kelo::fft {

KELO_DEFINE_VECTOR_KERNELS(9, vk::Nine)

}  // namespace kelo::fft

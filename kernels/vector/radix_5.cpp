// Radix 5: the direct symmetric form; row 0 adds the second pair sum before the first.
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/odd.hpp"

namespace kelo::fft {

KELO_DEFINE_VECTOR_KERNELS(5, vk::Five)

}  // namespace kelo::fft

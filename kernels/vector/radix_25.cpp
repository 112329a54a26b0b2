// Radix 25 = 5 × 5 by decimation in time: five 5-point butterflies down the rows j1, j1 + 5, …,
// sixteen twiddle products, five 5-point butterflies across.
#include "kernels/vector/cooley_tukey.hpp"
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/odd.hpp"

namespace kelo::fft {
namespace {

template <bool Backward, bool Scaled>
using Radix25 = vk::CooleyTukey<vk::Five, vk::Five>::Butterfly<Backward, Scaled>;

}  // namespace

KELO_DEFINE_VECTOR_KERNELS(25, Radix25)

}  // namespace kelo::fft

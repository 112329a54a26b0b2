// Radix 27 = 9 × 3 by decimation in time: three 9-point butterflies down the rows r, r + 3, …,
// sixteen twiddle products, nine 3-point butterflies across. In the half-precision build the two
// products of output 6 (by ω^6 and ω^12) take the exchange form with the scalar constants.
#include "kernels/vector/cooley_tukey.hpp"
#include "kernels/vector/kernels.hpp"
#include "kernels/vector/nine.hpp"
#include "kernels/vector/small.hpp"

namespace kelo::fft {
namespace {

template <bool Backward, bool Scaled>
using Radix27 = vk::CooleyTukey<vk::Nine, vk::Three, 6>::Butterfly<Backward, Scaled>;

}  // namespace

KELO_DEFINE_VECTOR_KERNELS(27, Radix27)

}  // namespace kelo::fft

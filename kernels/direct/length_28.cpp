// Direct kernels of length 28: 4 × 7, twiddles after the transposition, s in the 7-point stage.
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

namespace kelo::fft::direct {
namespace {

template <class T, bool Backward, bool Scaled>
using Length28 = TwoLevelLength<4, 7, Spans<2>{{{0, 4}, {4, 4}}}, Spans<1>{{{0, 4}}},
                                TwoLevelShape{.twiddleBefore = false, .scaleFirst = false}>::Body<T, Backward, Scaled>;
}  // namespace
}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(28, direct::Length28)

// Direct kernels of length 20: 4 × 5, twiddles before the transposition, s in the 5-point stage.
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

namespace kelo::fft::direct {
namespace {

template <class T, bool Backward, bool Scaled>
using Length20 = TwoLevelLength<4, 5, Spans<2>{{{0, 1}, {1, 4}}}, Spans<1>{{{0, 4}}},
                                TwoLevelShape{.twiddleBefore = true, .scaleFirst = false}>::Body<T, Backward, Scaled>;
}  // namespace
}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(20, direct::Length20)

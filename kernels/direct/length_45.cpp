// Direct kernels of length 45: 3 × 15, twiddles before the transposition, s in the 5-point forms of the 15-point stage.
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

namespace kelo::fft::direct {
namespace {

template <class T, bool Backward, bool Scaled>
using Length45 = TwoLevelLength<3, 15, Spans<4>{{{0, 4}, {4, 4}, {8, 4}, {12, 4}}}, Spans<1>{{{0, 4}}},
                                TwoLevelShape{.twiddleBefore = true, .scaleFirst = false}>::Body<T, Backward, Scaled>;
}  // namespace
}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(45, direct::Length45)

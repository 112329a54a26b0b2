// Direct kernels of length 36: 4 × 9, twiddles before the transposition, s in the 9-point stage.
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

namespace kelo::fft::direct {
namespace {

template <class T, bool Backward, bool Scaled>
using Length36 = TwoLevelLength<4, 9, Spans<3>{{{0, 1}, {1, 4}, {5, 4}}}, Spans<1>{{{0, 4}}},
                                TwoLevelShape{.twiddleBefore = true, .scaleFirst = false}>::Body<T, Backward, Scaled>;
}  // namespace
}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(36, direct::Length36)

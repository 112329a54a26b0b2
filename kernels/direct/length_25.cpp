// Direct kernels of length 25: 5 × 5, twiddles before the transposition, s in the first stage; the k1 = 0 values and column 0 travel alone.
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

namespace kelo::fft::direct {
namespace {

template <class T, bool Backward, bool Scaled>
using Length25 = TwoLevelLength<5, 5, Spans<2>{{{0, 1}, {1, 4}}}, Spans<2>{{{0, 1}, {1, 4}}},
                                TwoLevelShape{.twiddleBefore = true, .scaleFirst = true}>::Body<T, Backward, Scaled>;
}  // namespace
}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(25, direct::Length25)

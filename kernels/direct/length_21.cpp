// Direct kernels of length 21: 7 × 3, twiddles after the transposition, s in the 7-point stage.
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

namespace kelo::fft::direct {
namespace {

template <class T, bool Backward, bool Scaled>
using Length21 = TwoLevelLength<7, 3, Spans<1>{{{0, 4}}}, Spans<2>{{{0, 4}, {4, 4}}},
                                TwoLevelShape{.twiddleBefore = false, .scaleFirst = true}>::Body<T, Backward, Scaled>;
}  // namespace
}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(21, direct::Length21)

// Direct kernels of length 48: 12 × 4, twiddles after the transposition, s in the first butterflies of the 12-point stage.
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

namespace kelo::fft::direct {
namespace {

template <class T, bool Backward, bool Scaled>
using Length48 = TwoLevelLength<12, 4, Spans<1>{{{0, 4}}}, Spans<3>{{{0, 4}, {4, 4}, {8, 4}}},
                                TwoLevelShape{.twiddleBefore = false, .scaleFirst = true}>::Body<T, Backward, Scaled>;
}  // namespace
}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(48, direct::Length48)

// Direct kernels of length 40: 4 × 10, twiddles after the transposition, s in the 5-point forms of the 10-point stage.
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

namespace kelo::fft::direct {
namespace {

template <class T, bool Backward, bool Scaled>
using Length40 = TwoLevelLength<4, 10, Spans<3>{{{0, 4}, {4, 4}, {8, 2}}}, Spans<1>{{{0, 4}}},
                                TwoLevelShape{.twiddleBefore = false, .scaleFirst = false}>::Body<T, Backward, Scaled>;
}  // namespace
}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(40, direct::Length40)

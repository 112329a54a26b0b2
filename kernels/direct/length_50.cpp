// Direct kernels of length 50: 10 × 5, twiddles before the transposition, s in the 5-point forms of the 10-point stage.
#if KELO_FP != 64  // the double-precision build has no length 50
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

namespace kelo::fft::direct {
namespace {

template <class T, bool Backward, bool Scaled>
using Length50 = TwoLevelLength<10, 5, Spans<2>{{{0, 1}, {1, 4}}}, Spans<3>{{{0, 2}, {2, 4}, {6, 4}}},
                                TwoLevelShape{.twiddleBefore = true, .scaleFirst = true}>::Body<T, Backward, Scaled>;
}  // namespace
}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(50, direct::Length50)
#endif

// Direct kernels of length 24. Single and half precision: 12 × 2, the 12-point stage over rows of
// two columns (it takes s), twiddles after the transposition. Double precision: 2 × 12, twiddles
// before the transposition, the 12-point stage across the columns takes s.
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

namespace kelo::fft::direct {
namespace {

#if KELO_FP == 64
template <class T, bool Backward, bool Scaled>
using Length24 = TwoLevelLength<2, 12, Spans<6>{{{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 2}, {10, 2}}}, Spans<1>{{{0, 2}}},
                                TwoLevelShape{.twiddleBefore = true, .scaleFirst = false}>::Body<T, Backward, Scaled>;
#else
template <class T, bool Backward, bool Scaled>
using Length24 = TwoLevelLength<12, 2, Spans<1>{{{0, 2}}}, Spans<3>{{{0, 4}, {4, 4}, {8, 4}}},
                                TwoLevelShape{.twiddleBefore = false, .scaleFirst = true}>::Body<T, Backward, Scaled>;
#endif

}  // namespace
}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(24, direct::Length24)

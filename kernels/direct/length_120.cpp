// Direct kernels of length 120. Single precision: 8 × 15, rows as pieces of 8 and 7, twiddles
// before the transposition, the 15-point stage takes s in its 5-point forms. Half precision:
// 12 × 10, rows in one register, the 12-point stage takes s, twiddles after the transposition,
// the 10-point stage across columns as k1 = 0-7 and 8-11.
#if KELO_FP != 64  // the double-precision build ends at 64
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

namespace kelo::fft::direct {
namespace {

#if KELO_FP == 32
template <class T, bool Backward, bool Scaled>
using Length120 = TwoLevelLength<8, 15, Spans<2>{{{0, 8}, {8, 8}}}, Spans<1>{{{0, 8}}},
                                TwoLevelShape{.twiddleBefore = true, .scaleFirst = false, .splitForms = true}>::Body<T, Backward, Scaled>;
#elif KELO_FP == 16
template <class T, bool Backward, bool Scaled>
using Length120 = TwoLevelLength<12, 10, Spans<1>{{{0, 16}}}, Spans<2>{{{0, 8}, {8, 4}}},
                                TwoLevelShape{.twiddleBefore = false, .scaleFirst = true}>::Body<T, Backward, Scaled>;
#endif

}  // namespace
}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(120, direct::Length120)
#endif

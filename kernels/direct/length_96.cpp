// Direct kernels of length 96, twiddles before the transposition, s in the first stage. Single
// precision: 12 × 8, the 12-point stage over rows of eight, columns as k1 = 0-7 and 8-11. Half
// precision: 8 × 12, rows of twelve in one register, columns of eight.
#if KELO_FP != 64  // the double-precision build ends at 64
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

namespace kelo::fft::direct {
namespace {

#if KELO_FP == 32
template <class T, bool Backward, bool Scaled>
using Length96 = TwoLevelLength<12, 8, Spans<1>{{{0, 8}}}, Spans<2>{{{0, 8}, {8, 4}}},
                                TwoLevelShape{.twiddleBefore = true, .scaleFirst = true, .splitForms = true}>::Body<T, Backward, Scaled>;
#elif KELO_FP == 16
template <class T, bool Backward, bool Scaled>
using Length96 = TwoLevelLength<8, 12, Spans<1>{{{0, 16}}}, Spans<1>{{{0, 8}}},
                                TwoLevelShape{.twiddleBefore = true, .scaleFirst = true, .splitForms = true}>::Body<T, Backward, Scaled>;
#endif

}  // namespace
}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(96, direct::Length96)
#endif

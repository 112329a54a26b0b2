// Direct kernels of length 108: 12 × 9, the 12-point stage takes s, the symmetric 9-point stage
// along the rows. Single precision: column 0 apart and columns 1-8 in one register, twiddles before
// the transposition, columns as k1 = 0-7 and 8-11. Half precision: rows in one register, twiddles
// after the transposition, columns as k1 = 0-7 and 8-11.
#if KELO_FP != 64  // the double-precision build ends at 64
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

namespace kelo::fft::direct {
namespace {

#if KELO_FP == 32
template <class T, bool Backward, bool Scaled>
using Length108 = TwoLevelLength<12, 9, Spans<2>{{{0, 1}, {1, 8}}}, Spans<2>{{{0, 8}, {8, 4}}},
                                TwoLevelShape{.twiddleBefore = true, .scaleFirst = true}>::Body<T, Backward, Scaled>;
#elif KELO_FP == 16
template <class T, bool Backward, bool Scaled>
using Length108 = TwoLevelLength<12, 9, Spans<1>{{{0, 16}}}, Spans<2>{{{0, 8}, {8, 4}}},
                                TwoLevelShape{.twiddleBefore = false, .scaleFirst = true}>::Body<T, Backward, Scaled>;
#endif

}  // namespace
}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(108, direct::Length108)
#endif

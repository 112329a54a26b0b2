// Direct kernels of length 72. Single precision: 8 × 9, column 0 apart and columns 1-8 in one
// register, twiddles before the transposition, the symmetric 9-point stage takes s. Half
// precision: 12 × 6, the 12-point stage takes s, twiddles after the transposition, columns of
// twelve in one register.
#if KELO_FP != 64  // the double-precision build ends at 64
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

namespace kelo::fft::direct {
namespace {

#if KELO_FP == 32
template <class T, bool Backward, bool Scaled>
using Length72 = TwoLevelLength<8, 9, Spans<2>{{{0, 1}, {1, 8}}}, Spans<1>{{{0, 8}}},
                                TwoLevelShape{.twiddleBefore = true, .scaleFirst = false, .splitForms = true}>::Body<T, Backward, Scaled>;
#elif KELO_FP == 16
template <class T, bool Backward, bool Scaled>
using Length72 = TwoLevelLength<12, 6, Spans<1>{{{0, 8}}}, Spans<1>{{{0, 16}}},
                                TwoLevelShape{.twiddleBefore = false, .scaleFirst = true}>::Body<T, Backward, Scaled>;
#endif

}  // namespace
}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(72, direct::Length72)
#endif

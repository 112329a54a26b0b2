// Direct kernels of length 80. Single precision: 8 × 10, rows as pieces of 8 and 2, twiddles after
// the transposition, the 10-point stage by the prime-factor map. Half precision: 5 × 16, twiddles
// before the transposition, the 16-point stage across columns of five. s in the first stage.
#if KELO_FP != 64  // the double-precision build ends at 64
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

namespace kelo::fft::direct {
namespace {

#if KELO_FP == 32
template <class T, bool Backward, bool Scaled>
using Length80 = TwoLevelLength<8, 10, Spans<2>{{{0, 8}, {8, 2}}}, Spans<1>{{{0, 8}}},
                                TwoLevelShape{.twiddleBefore = false, .scaleFirst = true, .splitForms = true}>::Body<T, Backward, Scaled>;
#elif KELO_FP == 16
template <class T, bool Backward, bool Scaled>
using Length80 = TwoLevelLength<5, 16, Spans<1>{{{0, 16}}}, Spans<1>{{{0, 8}}},
                                TwoLevelShape{.twiddleBefore = true, .scaleFirst = true, .splitForms = true}>::Body<T, Backward, Scaled>;
#endif

}  // namespace
}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(80, direct::Length80)
#endif

// Direct kernels of length 75: 5 × 15, the 5-point stage takes s, twiddles before the
// transposition, the 15-point stage by the prime-factor map. A row of 15 is read as pieces of 8
// and 7 (single precision) or into one register of sixteen (half precision).
#if KELO_FP != 64  // the double-precision build ends at 64
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

namespace kelo::fft::direct {
namespace {

#if KELO_FP == 32
template <class T, bool Backward, bool Scaled>
using Length75 = TwoLevelLength<5, 15, Spans<2>{{{0, 8}, {8, 8}}}, Spans<1>{{{0, 8}}},
                                TwoLevelShape{.twiddleBefore = true, .scaleFirst = true}>::Body<T, Backward, Scaled>;
#elif KELO_FP == 16
template <class T, bool Backward, bool Scaled>
using Length75 = TwoLevelLength<5, 15, Spans<1>{{{0, 16}}}, Spans<1>{{{0, 8}}},
                                TwoLevelShape{.twiddleBefore = true, .scaleFirst = true}>::Body<T, Backward, Scaled>;
#endif

}  // namespace
}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(75, direct::Length75)
#endif

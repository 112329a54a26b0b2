// Direct kernels of length 90: 6 × 15, twiddles before the transposition, the 15-point stage takes
// s in its 5-point forms. A row of 15 is read as pieces of 8 and 7 (single precision) or into one
// register of sixteen (half precision).
#if KELO_FP != 64  // the double-precision build ends at 64
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

namespace kelo::fft::direct {
namespace {

#if KELO_FP == 32
template <class T, bool Backward, bool Scaled>
using Length90 = TwoLevelLength<6, 15, Spans<2>{{{0, 8}, {8, 8}}}, Spans<1>{{{0, 8}}},
                                TwoLevelShape{.twiddleBefore = true, .scaleFirst = false}>::Body<T, Backward, Scaled>;
#elif KELO_FP == 16
template <class T, bool Backward, bool Scaled>
using Length90 = TwoLevelLength<6, 15, Spans<1>{{{0, 16}}}, Spans<1>{{{0, 8}}},
                                TwoLevelShape{.twiddleBefore = true, .scaleFirst = false}>::Body<T, Backward, Scaled>;
#endif

}  // namespace
}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(90, direct::Length90)
#endif

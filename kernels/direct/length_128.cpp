// Direct kernels of length 128: 16 × 8, the 16-point stage (4 × 4 with internal twiddles) takes s,
// twiddles after the transposition, the 8-point stage along the rows. Single precision: columns
// as k1 = 0-7 and 8-15; half precision: rows in 256-bit registers, columns of sixteen.
#if KELO_FP != 64  // the double-precision build ends at 64
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

namespace kelo::fft::direct {
namespace {

#if KELO_FP == 32
template <class T, bool Backward, bool Scaled>
using Length128 = TwoLevelLength<16, 8, Spans<1>{{{0, 8}}}, Spans<2>{{{0, 8}, {8, 8}}},
                                TwoLevelShape{.twiddleBefore = false, .scaleFirst = true, .splitForms = true}>::Body<T, Backward, Scaled>;
#elif KELO_FP == 16
template <class T, bool Backward, bool Scaled>
using Length128 = TwoLevelLength<16, 8, Spans<1>{{{0, 8}}}, Spans<1>{{{0, 16}}},
                                TwoLevelShape{.twiddleBefore = false, .scaleFirst = true, .splitForms = true}>::Body<T, Backward, Scaled>;
#endif

}  // namespace
}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(128, direct::Length128)
#endif

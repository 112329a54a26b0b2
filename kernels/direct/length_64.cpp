// Direct kernels of length 64. Single and half precision: 8 × 8, rows of eight (256-bit registers
// in half precision), twiddles after the transposition. Double precision: 16 × 4, the 16-point
// column stage over rows of four, four column registers of four per column. s in the first stage.
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

namespace kelo::fft::direct {
namespace {

#if KELO_FP != 64
template <class T, bool Backward, bool Scaled>
using Length64 = TwoLevelLength<8, 8, Spans<1>{{{0, 8}}}, Spans<1>{{{0, 8}}},
                                TwoLevelShape{.twiddleBefore = false, .scaleFirst = true, .splitForms = true}>::Body<T, Backward, Scaled>;
#else
template <class T, bool Backward, bool Scaled>
using Length64 = TwoLevelLength<16, 4, Spans<1>{{{0, 4}}}, Spans<4>{{{0, 4}, {4, 4}, {8, 4}, {12, 4}}},
                                TwoLevelShape{.twiddleBefore = false, .scaleFirst = true, .splitForms = true}>::Body<T, Backward, Scaled>;
#endif

}  // namespace
}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(64, direct::Length64)


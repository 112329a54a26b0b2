// Direct kernels of length 32: 8 × 4, the 8-point stage takes s in its first two butterfly
// levels; twiddles after the transposition; the columns hold k1 = 0 .. 3 and 4 .. 7 (one register
// of eight in half precision).
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

namespace kelo::fft::direct {
namespace {

#if KELO_FP == 16
inline constexpr Spans<1> kColumns32 = {{{0, 8}}};
#else
inline constexpr Spans<2> kColumns32 = {{{0, 4}, {4, 4}}};
#endif

template <class T, bool Backward, bool Scaled>
using Length32 = TwoLevelLength<8, 4, Spans<1>{{{0, 4}}}, kColumns32,
                                TwoLevelShape{.twiddleBefore = false, .scaleFirst = true}>::Body<T, Backward, Scaled>;

}  // namespace
}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(32, direct::Length32)

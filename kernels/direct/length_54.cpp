// Direct kernels of length 54: 6 × 9, twiddles before the transposition, the 9-point stage takes
// s. Columns 1-8 in one register of eight (two of four in double precision); the columns hold
// k1 = 0 .. 5 in one register of eight (k1 = 0, 1 and 2 .. 5 in double precision).
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

namespace kelo::fft::direct {
namespace {

#if KELO_FP == 64
inline constexpr Spans<3> kRows54 = {{{0, 1}, {1, 4}, {5, 4}}};
inline constexpr Spans<2> kColumns54 = {{{0, 2}, {2, 4}}};
#else
inline constexpr Spans<2> kRows54 = {{{0, 1}, {1, 8}}};
inline constexpr Spans<1> kColumns54 = {{{0, 8}}};
#endif

template <class T, bool Backward, bool Scaled>
using Length54 = TwoLevelLength<6, 9, kRows54, kColumns54,
                                TwoLevelShape{.twiddleBefore = true, .scaleFirst = false}>::Body<T, Backward, Scaled>;

}  // namespace
}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(54, direct::Length54)

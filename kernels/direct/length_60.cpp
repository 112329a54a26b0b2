// Direct kernels of length 60: 4 × 15, twiddles before the transposition, the 15-point stage takes
// s in its 5-point forms. A row of 15 is one register of sixteen lanes in half precision, pieces
// of 8, 4 and 3 in single precision and 4, 4, 4 and 3 in double precision.
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

namespace kelo::fft::direct {
namespace {

#if KELO_FP == 16
inline constexpr Spans<1> kRows60 = {{{0, 16}}};
#elif KELO_FP == 32
inline constexpr Spans<3> kRows60 = {{{0, 8}, {8, 4}, {12, 4}}};
#else
inline constexpr Spans<4> kRows60 = {{{0, 4}, {4, 4}, {8, 4}, {12, 4}}};
#endif

template <class T, bool Backward, bool Scaled>
using Length60 = TwoLevelLength<4, 15, kRows60, Spans<1>{{{0, 4}}},
                                TwoLevelShape{.twiddleBefore = true, .scaleFirst = false}>::Body<T, Backward, Scaled>;

}  // namespace
}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(60, direct::Length60)

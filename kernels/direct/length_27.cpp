// Direct kernels of length 27: 9 × 3, rows of three columns in four lanes, the 9-point stage takes
// s; twiddles after the transposition; the k1 = 0 values travel alone, k1 = 1 .. 8 together (two
// registers of four in double precision).
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

namespace kelo::fft::direct {
namespace {

#if KELO_FP == 64
inline constexpr Spans<3> kColumns27 = {{{0, 1}, {1, 4}, {5, 4}}};
#else
inline constexpr Spans<2> kColumns27 = {{{0, 1}, {1, 8}}};
#endif

template <class T, bool Backward, bool Scaled>
using Length27 = TwoLevelLength<9, 3, Spans<1>{{{0, 4}}}, kColumns27,
                                TwoLevelShape{.twiddleBefore = false, .scaleFirst = true}>::Body<T, Backward, Scaled>;

}  // namespace
}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(27, direct::Length27)

// Direct kernels of length 180: 12 × 15, the 12-point stage (4 × 3) takes s in its 4-point forms,
// twiddles before the transposition, the 15-point stage (5 × 3) along the rows; rows of fifteen and
// columns of twelve in one register.
#if KELO_FP == 16  // the half-precision build alone has lengths above 128
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

namespace kelo::fft::direct {
namespace {

using Geometry180 = TwoLevelLength<12, 15, Spans<1>{{{0, 16}}}, Spans<1>{{{0, 16}}},
                                   TwoLevelShape{.twiddleBefore = true, .scaleFirst = true, .longForms = true}>;

// The twiddle registers, rows k1 = 1 .. 11: lane j holds exp(2πi·k1·j/180), j = 0 .. 14.
constexpr auto directTwiddles180 = Geometry180::twiddlePairs<Real>();

template <class T, bool Backward, bool Scaled>
using Length180 = Geometry180::WithTable<directTwiddles180>::Body<T, Backward, Scaled>;

}  // namespace
}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(180, direct::Length180)
#endif

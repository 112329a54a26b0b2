// Direct kernels of length 240: 16 × 15, the 16-point stage takes s, twiddles after the
// transposition, the 15-point stage (5 × 3) along the rows; rows of fifteen and columns of sixteen
// in one register.
#if KELO_FP == 16  // the half-precision build alone has lengths above 128
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

namespace kelo::fft::direct {
namespace {

using Geometry240 = TwoLevelLength<16, 15, Spans<1>{{{0, 16}}}, Spans<1>{{{0, 16}}},
                                   TwoLevelShape{.twiddleBefore = false, .scaleFirst = true, .longForms = true}>;

// The twiddle registers, c = 1 .. 14: lane k1 holds exp(2πi·c·k1/240), k1 = 0 .. 15.
constexpr auto directTwiddles240 = Geometry240::twiddlePairs<Real>();

template <class T, bool Backward, bool Scaled>
using Length240 = Geometry240::WithTable<directTwiddles240>::Body<T, Backward, Scaled>;

}  // namespace
}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(240, direct::Length240)
#endif

// Direct kernels of length 160: 16 × 10, the 16-point stage takes s (its even row groups late),
// twiddles after the transposition, the 10-point stage (2 × 5) along the rows; rows of ten and
// columns of sixteen in one register.
#if KELO_FP == 16  // the half-precision build alone has lengths above 128
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

namespace kelo::fft::direct {
namespace {

using Geometry160 = TwoLevelLength<16, 10, Spans<1>{{{0, 16}}}, Spans<1>{{{0, 16}}},
                                   TwoLevelShape{.twiddleBefore = false, .scaleFirst = true, .longForms = true,
                                                 .evenRowsLate = true}>;

// The twiddle registers, t_m, m = 1 .. 9: lane k1 holds exp(2πi·m·k1/160), k1 = 0 .. 15.
constexpr auto directTwiddles160 = Geometry160::twiddlePairs<Real>();

template <class T, bool Backward, bool Scaled>
using Length160 = Geometry160::WithTable<directTwiddles160>::Body<T, Backward, Scaled>;

}  // namespace
}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(160, direct::Length160)
#endif

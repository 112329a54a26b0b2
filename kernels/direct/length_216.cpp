// Direct kernels of length 216: 24 × 9, the 24-point stage (8 × 3), twiddles after the
// transposition, the symmetric 9-point stage takes s along the rows; rows of nine in one register,
// columns as k1 = 0-15 and 16-23.
#if KELO_FP == 16  // the half-precision build alone has lengths above 128
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

namespace kelo::fft::direct {
namespace {

using Geometry216 = TwoLevelLength<24, 9, Spans<1>{{{0, 16}}}, Spans<2>{{{0, 16}, {16, 8}}},
                                   TwoLevelShape{.twiddleBefore = false, .scaleFirst = false, .longForms = true}>;

// The twiddle registers, W_c, c = 1 .. 8, as k1 = 0 .. 15 and 16 .. 23: lane k1 holds exp(2πi·c·k1/216).
constexpr auto directTwiddles216 = Geometry216::twiddlePairs<Real>();

template <class T, bool Backward, bool Scaled>
using Length216 = Geometry216::WithTable<directTwiddles216>::Body<T, Backward, Scaled>;

}  // namespace
}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(216, direct::Length216)
#endif

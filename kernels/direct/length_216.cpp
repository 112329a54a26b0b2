// Direct kernels of length 216: 24 × 9, the 24-point stage (8 × 3), twiddles after the
// transposition, the symmetric 9-point stage takes s along the rows; rows of nine in one register,
// columns as k1 = 0-15 and 16-23.
// The twiddle table: W_c, c = 1 .. 8, as k1 = 0 .. 15 and 16 .. 23: lane k1 holds exp(2πi·c·k1/216).
#if KELO_FP == 16  // the half-precision build alone has lengths above 128
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

KELO_TWO_LEVEL_KERNELS(216, TwoLevelLength<24, 9, Spans<1>{{{0, 16}}}, Spans<2>{{{0, 16}, {16, 8}}},
                                           TwoLevelShape{.twiddleBefore = false, .scaleFirst = false, .longForms = true}>)
#endif

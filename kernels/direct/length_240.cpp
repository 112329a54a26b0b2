// Direct kernels of length 240: 16 × 15, the 16-point stage takes s, twiddles after the
// transposition, the 15-point stage (5 × 3) along the rows; rows of fifteen and columns of sixteen
// in one register.
// The twiddle table: c = 1 .. 14: lane k1 holds exp(2πi·c·k1/240), k1 = 0 .. 15.
#if KELO_FP == 16  // the half-precision build alone has lengths above 128
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

KELO_TWO_LEVEL_KERNELS(240, TwoLevelLength<16, 15, Spans<1>{{{0, 16}}}, Spans<1>{{{0, 16}}},
                                           TwoLevelShape{.twiddleBefore = false, .scaleFirst = true, .longForms = true}>)
#endif

// Direct kernels of length 144: 12 × 12, the 12-point stage (4 × 3) takes s in its 4-point forms,
// twiddles after the transposition, the 12-point stage again along the rows; rows and columns of
// twelve in one register.
// The twiddle table: W_j, j = 1 .. 11: lane k1 holds exp(2πi·j·k1/144), k1 = 0 .. 11.
#if KELO_FP == 16  // the half-precision build alone has lengths above 128
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

KELO_TWO_LEVEL_KERNELS(144, TwoLevelLength<12, 12, Spans<1>{{{0, 16}}}, Spans<1>{{{0, 16}}},
                                           TwoLevelShape{.twiddleBefore = false, .scaleFirst = true, .longForms = true}>)
#endif

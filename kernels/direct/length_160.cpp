// Direct kernels of length 160: 16 × 10, the 16-point stage takes s (its even row groups late),
// twiddles after the transposition, the 10-point stage (2 × 5) along the rows; rows of ten and
// columns of sixteen in one register.
// The twiddle table: t_m, m = 1 .. 9: lane k1 holds exp(2πi·m·k1/160), k1 = 0 .. 15.
#if KELO_FP == 16  // the half-precision build alone has lengths above 128
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

KELO_TWO_LEVEL_KERNELS(160, TwoLevelLength<16, 10, Spans<1>{{{0, 16}}}, Spans<1>{{{0, 16}}},
                                           TwoLevelShape{.twiddleBefore = false, .scaleFirst = true,
                                                         .longForms = true, .evenRowsLate = true}>)
#endif

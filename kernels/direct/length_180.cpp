// Direct kernels of length 180: 12 × 15, the 12-point stage (4 × 3) takes s in its 4-point forms,
// twiddles before the transposition, the 15-point stage (5 × 3) along the rows; rows of fifteen and
// columns of twelve in one register.
// The twiddle table: rows k1 = 1 .. 11: lane j holds exp(2πi·k1·j/180), j = 0 .. 14.
#if KELO_FP == 16  // the half-precision build alone has lengths above 128
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

KELO_TWO_LEVEL_KERNELS(180, TwoLevelLength<12, 15, Spans<1>{{{0, 16}}}, Spans<1>{{{0, 16}}},
                                           TwoLevelShape{.twiddleBefore = true, .scaleFirst = true, .longForms = true}>)
#endif

// Direct kernels of length 192: 8 × 24 on 256-bit registers, the 8-point stage takes s, twiddles
// before the transposition, the 24-point stage (8 × 3) along the rows; rows as three blocks of
// eight, columns of eight.
// The twiddle table: rows (b, q), b = 0 .. 2, q = 1 .. 7: lane c holds exp(2πi·(8b + c)·q/192).
#if KELO_FP == 16  // the half-precision build alone has lengths above 128
#include "kernels/direct/driver.hpp"
#include "kernels/direct/two_level_length.hpp"

KELO_TWO_LEVEL_KERNELS(192, TwoLevelLength<8, 24, Spans<3>{{{0, 8}, {8, 8}, {16, 8}}}, Spans<1>{{{0, 8}}},
                                           TwoLevelShape{.twiddleBefore = true, .scaleFirst = true, .longForms = true}>)
#endif

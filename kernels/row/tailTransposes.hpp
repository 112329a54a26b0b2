#pragma once
// Tail transposes of the single-precision row passes. A tail of 6 or 7 rows is parked row by row
// in row buffers of 8 complex values (64 bytes, no alignment needed) that the caller owns, one
// buffer per row of a column chunk; each routine transposes such a chunk in place, so that buffer
// q then holds element q of the chunk, tail row u in lane u, and the lanes of rows the tail does
// not have are zero. Values move bit for bit; the buffers must be distinct.
#include "simd/precision.hpp"

#if KELO_FP == 32

namespace kelo::fft::row {

// Six rows of eight elements: reads all of b0 … b5 and writes all of b0 … b7 (lanes 6 and 7 zero).
void transposeTail6x8(float* b0, float* b1, float* b2, float* b3, float* b4, float* b5, float* b6, float* b7);

// Seven rows of eight elements: reads all of b0 … b6 and writes all of b0 … b7 (lane 7 zero).
void transposeTail7x8(float* b0, float* b1, float* b2, float* b3, float* b4, float* b5, float* b6, float* b7);

// Six rows of six elements: reads elements 0-5 of b0 … b5 and writes all of b0 … b5 (lanes 6 and
// 7 zero); b6 and b7 are neither read nor written.
void transposeTail6x6(float* b0, float* b1, float* b2, float* b3, float* b4, float* b5, float* b6, float* b7);

}  // namespace kelo::fft::row

#endif

#pragma once
// Tail transposes of the half-precision row passes. A row buffer is 16 complex values (64 bytes,
// no alignment needed) that the caller owns; a vector argument carries rows in its halves. Each
// routine forms a block X of rows × elements from its arguments and overwrites its buffers so
// that buffer m holds element m of every row, row k in lane k. Values move bit for bit.
#include "simd/simd.hpp"

#if KELO_FP == 16

namespace kelo::fft::row {

using HalfVec = simd::Vec<_Float16, 512>;

// 16 rows × 8 elements: rows 0-7 are units 0-7 of b0 … b7, row 8 + v lanes 0-7 and row 12 + v
// lanes 8-15 of v<v> (v = 0 … 3). Writes all 16 units of b0 … b7.
void transposeTail16x8(_Float16* b0, _Float16* b1, _Float16* b2, _Float16* b3, _Float16* b4, _Float16* b5,
                       _Float16* b6, _Float16* b7, HalfVec v0, HalfVec v1, HalfVec v2, HalfVec v3);

// As transposeTail16x8, but row 8 + v is lanes 0-7 of v<v> (v = 0 … 6) and row 15 is lanes 8-15
// of v3; lanes 8-15 of the other vectors are ignored.
void transposeTail15x8(_Float16* b0, _Float16* b1, _Float16* b2, _Float16* b3, _Float16* b4, _Float16* b5,
                       _Float16* b6, _Float16* b7, HalfVec v0, HalfVec v1, HalfVec v2, HalfVec v3, HalfVec v4,
                       HalfVec v5, HalfVec v6);

// 15 rows × 12 elements: rows 0-11 are units 0-11 of b0 … b11, row 12 + v lanes 0-11 of v<v>
// (v = 0 … 2). Writes lanes 0-14 of b0 … b11 and zero into their lane 15.
void transposeTail15x12(_Float16* b0, _Float16* b1, _Float16* b2, _Float16* b3, _Float16* b4, _Float16* b5,
                        _Float16* b6, _Float16* b7, _Float16* b8, _Float16* b9, _Float16* b10, _Float16* b11,
                        HalfVec v0, HalfVec v1, HalfVec v2);

// 16 rows × 16 elements in place: afterwards buffer i holds in lane l what lane i of buffer l held.
// The buffers must be distinct and must not overlap (buffers 0-7 are written before the high
// halves of buffers 8-15 are read).
void transpose16x16(_Float16* b0, _Float16* b1, _Float16* b2, _Float16* b3, _Float16* b4, _Float16* b5,
                    _Float16* b6, _Float16* b7, _Float16* b8, _Float16* b9, _Float16* b10, _Float16* b11,
                    _Float16* b12, _Float16* b13, _Float16* b14, _Float16* b15);

}  // namespace kelo::fft::row

#endif

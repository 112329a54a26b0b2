// Tail transposes of the half-precision row passes. Rows are paired into registers as 256-bit
// halves (row k and row k + 8 of the block share a register), and the two 8 × 8 blocks held in
// the halves of eight registers are transposed at once: 128-bit blocks, then 64-bit pairs, then
// 32-bit units. No masks and no memory of their own.
#include "kernels/row/halfTailTransposes.hpp"

#if KELO_FP == 16

#include "kernels/row/transpose.hpp"

namespace kelo::fft::row {
namespace {

using Half = simd::Vec<_Float16, 256>;  // eight units
constexpr int kHighHalf = 16;           // scalars before unit 8 of a buffer

KELO_INLINE HalfVec pair(Half lo, Half hi) { return simd::concat(lo, hi); }
KELO_INLINE Half lowUnits(const _Float16* b) { return simd::load<256>(b); }
KELO_INLINE Half highUnits(const _Float16* b) { return simd::load<256>(b + kHighHalf); }

}  // namespace

void transposeTail16x8(_Float16* b0, _Float16* b1, _Float16* b2, _Float16* b3, _Float16* b4, _Float16* b5,
                       _Float16* b6, _Float16* b7, HalfVec v0, HalfVec v1, HalfVec v2, HalfVec v3) {
  _Float16* const b[8] = {b0, b1, b2, b3, b4, b5, b6, b7};
  HalfVec r[8] = {pair(lowUnits(b0), simd::low(v0)),  pair(lowUnits(b1), simd::low(v1)),
                  pair(lowUnits(b2), simd::low(v2)),  pair(lowUnits(b3), simd::low(v3)),
                  pair(lowUnits(b4), simd::high(v0)), pair(lowUnits(b5), simd::high(v1)),
                  pair(lowUnits(b6), simd::high(v2)), pair(lowUnits(b7), simd::high(v3))};
  transposeHalves(r);
  for (int m = 0; m < 8; ++m) simd::store(b[m], r[m]);
}

void transposeTail15x8(_Float16* b0, _Float16* b1, _Float16* b2, _Float16* b3, _Float16* b4, _Float16* b5,
                       _Float16* b6, _Float16* b7, HalfVec v0, HalfVec v1, HalfVec v2, HalfVec v3, HalfVec v4,
                       HalfVec v5, HalfVec v6) {
  _Float16* const b[8] = {b0, b1, b2, b3, b4, b5, b6, b7};
  HalfVec r[8] = {pair(lowUnits(b0), simd::low(v0)), pair(lowUnits(b1), simd::low(v1)),
                  pair(lowUnits(b2), simd::low(v2)), pair(lowUnits(b3), simd::low(v3)),
                  pair(lowUnits(b4), simd::low(v4)), pair(lowUnits(b5), simd::low(v5)),
                  pair(lowUnits(b6), simd::low(v6)), pair(lowUnits(b7), simd::high(v3))};
  transposeHalves(r);
  for (int m = 0; m < 8; ++m) simd::store(b[m], r[m]);
}

void transposeTail15x12(_Float16* b0, _Float16* b1, _Float16* b2, _Float16* b3, _Float16* b4, _Float16* b5,
                        _Float16* b6, _Float16* b7, _Float16* b8, _Float16* b9, _Float16* b10, _Float16* b11,
                        HalfVec v0, HalfVec v1, HalfVec v2) {
  _Float16* const b[12] = {b0, b1, b2, b3, b4, b5, b6, b7, b8, b9, b10, b11};
  const Half none = simd::zero<_Float16, 256>();
  // Units 0-7 of rows k and k + 8, and units 8-15 of the same rows; row 15 is zero.
  HalfVec lo[8] = {pair(lowUnits(b0), lowUnits(b8)),  pair(lowUnits(b1), lowUnits(b9)),
                   pair(lowUnits(b2), lowUnits(b10)), pair(lowUnits(b3), lowUnits(b11)),
                   pair(lowUnits(b4), simd::low(v0)), pair(lowUnits(b5), simd::low(v1)),
                   pair(lowUnits(b6), simd::low(v2)), pair(lowUnits(b7), none)};
  HalfVec hi[8] = {pair(highUnits(b0), highUnits(b8)),  pair(highUnits(b1), highUnits(b9)),
                   pair(highUnits(b2), highUnits(b10)), pair(highUnits(b3), highUnits(b11)),
                   pair(highUnits(b4), simd::high(v0)), pair(highUnits(b5), simd::high(v1)),
                   pair(highUnits(b6), simd::high(v2)), pair(highUnits(b7), none)};
  transposeHalves(lo);
  transposeHalves(hi);
  for (int m = 0; m < 8; ++m) simd::store(b[m], lo[m]);
  for (int m = 0; m < 4; ++m) simd::store(b[8 + m], hi[m]);
}

void transpose16x16(_Float16* b0, _Float16* b1, _Float16* b2, _Float16* b3, _Float16* b4, _Float16* b5,
                    _Float16* b6, _Float16* b7, _Float16* b8, _Float16* b9, _Float16* b10, _Float16* b11,
                    _Float16* b12, _Float16* b13, _Float16* b14, _Float16* b15) {
  _Float16* const b[16] = {b0, b1, b2, b3, b4, b5, b6, b7, b8, b9, b10, b11, b12, b13, b14, b15};
  // Elements 0-7 of every row become buffers 0-7; the high halves of buffers 0-7 are read first,
  // since storing those buffers overwrites them.
  HalfVec r[8];
  Half upper[8];
  for (int i = 0; i < 8; ++i) r[i] = pair(lowUnits(b[i]), lowUnits(b[i + 8]));
  for (int i = 0; i < 8; ++i) upper[i] = highUnits(b[i]);
  transposeHalves(r);
  for (int m = 0; m < 8; ++m) simd::store(b[m], r[m]);
  // Elements 8-15 become buffers 8-15.
  for (int i = 0; i < 8; ++i) r[i] = pair(upper[i], highUnits(b[i + 8]));
  transposeHalves(r);
  for (int m = 0; m < 8; ++m) simd::store(b[8 + m], r[m]);
}

}  // namespace kelo::fft::row

#endif

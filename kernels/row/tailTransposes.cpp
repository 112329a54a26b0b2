// Tail transposes of the single-precision row passes: the rows that the tail has are read from
// their buffers, the rows it lacks are zero registers, and one 8 × 8 transpose in registers gives
// the element vectors, each stored whole into its buffer. No masks on the full rows and no memory
// of their own.
#include "kernels/row/tailTransposes.hpp"

#if KELO_FP == 32

#include "kernels/row/transpose.hpp"
#include "simd/simd.hpp"

namespace kelo::fft::row {
namespace {

using W = simd::Vec<float, 512>;

// Rows rows of cols elements from b[0 … rows), transposed into b[0 … cols).
template <int Rows, int Cols>
KELO_INLINE void transposeTail(float* const* b) {
  W v[L];
  for (int u = 0; u < L; ++u) {
    if (u >= Rows) v[u] = simd::zero<float, 512>();
    else if constexpr (Cols == L) v[u] = simd::load<512>(b[u]);
    else v[u] = simd::loadFirst<512>(b[u], 2 * Cols);
  }
  transposeSquare(v);
  for (int q = 0; q < Cols; ++q) simd::store(b[q], v[q]);
}

}  // namespace

void transposeTail6x8(float* b0, float* b1, float* b2, float* b3, float* b4, float* b5, float* b6, float* b7) {
  float* const b[L] = {b0, b1, b2, b3, b4, b5, b6, b7};
  transposeTail<6, 8>(b);
}

void transposeTail7x8(float* b0, float* b1, float* b2, float* b3, float* b4, float* b5, float* b6, float* b7) {
  float* const b[L] = {b0, b1, b2, b3, b4, b5, b6, b7};
  transposeTail<7, 8>(b);
}

void transposeTail6x6(float* b0, float* b1, float* b2, float* b3, float* b4, float* b5, float* b6, float* b7) {
  float* const b[L] = {b0, b1, b2, b3, b4, b5, b6, b7};
  transposeTail<6, 6>(b);
}

}  // namespace kelo::fft::row

#endif

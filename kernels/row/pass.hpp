#pragma once
// The row twiddle pass of radix R, written once for every radix and lane count.
//
// Row k of the input is R contiguous complex values; element m ≥ 1 of row k is multiplied by its
// twiddle (its conjugate forward), the R-point DFT runs across the row, and output j of row k goes
// to complex position k + j·outStride/2. Rows are taken L at a time: a block is cut into chunks of
// L elements, each chunk of the L rows transposed in registers into element vectors (lane l = row
// l), twiddled by the block's twiddle vectors, transformed and stored with one full store per
// output. The last rows mod L rows (the tail) are read exactly, twiddled row by row with their
// tail twiddle rows, transposed the same way with zero lanes for the missing rows, and stored
// with masked stores of exactly the tail's rows.
#include <algorithm>
#include <cstdint>

#include "kernels/row/dft.hpp"
#include "kernels/row/transpose.hpp"
#include "simd/simd.hpp"

namespace kelo::fft::row {

using W = simd::Vec<Real, 512>;

// Complex slots of one tail twiddle row: R - 1 when R > L and R mod L = 1 (slot s holds element
// s + 1, element 0 has none), else the smallest power of two or multiple of L not below R (slot
// s holds element s, slot 0 the value 1).
constexpr int tailRowSlots(int r) {
  if (r > L && r % L == 1) return r - 1;
  int pow2 = 1;
  while (pow2 < r) pow2 *= 2;
  return std::min(pow2, (r + L - 1) / L * L);
}

namespace detail {

// Element vectors First … First + Count - 1 of a full block of L rows of R elements.
template <int R, int First, int Count>
KELO_INLINE void loadBlockChunk(const Real* block, W* x) {
  W v[L];
  dft::forEach<L>([&](auto l) {
    const Real* p = block + 2 * (l * R + First);
    // A full-width read may run into the next row as long as it stays inside the block.
    if constexpr (Count == L || l * R + First + L <= L * R) v[l] = simd::load<512>(p);
    else v[l] = simd::loadFirst<512>(p, 2 * Count);
  });
  transposeSquare(v);
  for (int m = 0; m < Count; ++m) x[First + m] = v[m];
}

// Element vectors First … First + Count - 1 of t < L tail rows, each row twiddled by Count slots
// of its tail twiddle row starting at slot FirstSlot (or not at all when Twiddled is false).
template <int R, bool Backward, int First, int Count, int FirstSlot, bool Twiddled>
KELO_INLINE void loadTailChunk(const Real* rows, const Real* twid, int t, W* x) {
  constexpr int slots = tailRowSlots(R);
  W v[L];
  for (int u = 0; u < L; ++u) {
    if (u >= t) {
      v[u] = simd::zero<Real, 512>();
      continue;
    }
    v[u] = simd::loadFirst<512>(rows + 2 * (u * R + First), 2 * Count);
    if constexpr (Twiddled) {
      const W w = simd::loadFirst<512>(twid + 2 * (u * slots + FirstSlot), 2 * Count);
      v[u] = simd::cmulDir<Backward>(v[u], simd::twiddleFromPairs(w));
    }
  }
  transposeSquare(v);
  for (int m = 0; m < Count; ++m) x[First + m] = v[m];
}

}  // namespace detail

template <int R, bool Backward>
void pass(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  if (rows <= 0) return;
  constexpr int chunks = (R + L - 1) / L;
  const std::int64_t blocks = rows / L;
  W x[chunks * L];

  for (std::int64_t b = 0; b < blocks; ++b) {
    const Real* block = in + 2 * R * L * b;
    const Real* tw = twid + 2 * (R - 1) * L * b;
    dft::forEach<chunks>([&](auto c) {
      detail::loadBlockChunk<R, c * L, std::min(L, R - c * L)>(block, x);
    });
    for (int m = 1; m < R; ++m)
      x[m] = simd::cmulDir<Backward>(x[m], simd::twiddleFromPairs(simd::load<512>(tw + 2 * L * (m - 1))));
    dft::transform<R, Backward>(x);
    Real* o = out + 2 * L * b;
    for (int j = 0; j < R; ++j) simd::store(o + j * outStride, x[j]);
  }

  const int t = static_cast<int>(rows - blocks * L);
  if (t == 0) return;
  const Real* tailIn = in + 2 * R * L * blocks;
  const Real* tailTw = twid + 2 * (R - 1) * L * blocks;
  // Where the tail rows have no slot for element 0, element 0 is a chunk of its own, untwiddled,
  // and slot s serves element s + 1.
  constexpr int first = tailRowSlots(R) == R - 1 ? 1 : 0;
  if constexpr (first == 1) detail::loadTailChunk<R, Backward, 0, 1, 0, false>(tailIn, tailTw, t, x);
  constexpr int tailChunks = (R - first + L - 1) / L;
  dft::forEach<tailChunks>([&](auto c) {
    detail::loadTailChunk<R, Backward, first + c * L, std::min(L, R - first - c * L), c * L, true>(tailIn, tailTw,
                                                                                                 t, x);
  });
  dft::transform<R, Backward>(x);
  Real* o = out + 2 * L * blocks;
  for (int j = 0; j < R; ++j) simd::storeFirst(o + j * outStride, x[j], 2 * t);
}

}  // namespace kelo::fft::row

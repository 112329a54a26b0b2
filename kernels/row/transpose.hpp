#pragma once
// In-register transposes of complex values.
//
// transposeSquare: K registers of K complex lanes (K = complex lanes per register); afterwards
// register i holds lane i of every input register, register l's value in lane l.
// transposeSquare<Part::swapped> leaves in each lane what transposeSquare leaves there with its
// real and imaginary parts exchanged; where a block holds several complex lanes, its last step
// costs what that of transposeSquare costs.
// transposeHalves: eight registers whose halves hold eight complex lanes each; both halves are
// transposed as 8 × 8 blocks at once, so that register m holds lane m of the eight low halves in
// its low half and lane m of the eight high halves in its high half.
//
// Stage D exchanges the off-diagonal sub-blocks of size D inside every 2D × 2D block of lanes;
// the stages for D = K/2 … 1 together exchange row and column indices. Stages below D = K/2
// never move a lane across the halves of a register, which is what transposeHalves builds on.
// transposeSquare moves whole 128-bit blocks first, each result taking two blocks of one register
// and two of another, then runs the stages below the block size within the blocks: every step
// makes a new register from two others, and none needs a copy of a source it overwrites.
#include <utility>

#include "simd/simd.hpp"

namespace kelo::fft::row {
enum class Part { whole, swapped };

namespace detail {

// Scalar Q of a lane that takes complex lane C of a two-source permute: as it is, or the other
// part.
template <Part P>
constexpr int scalarOf(int c, int q) {
  return 2 * c + (P == Part::whole ? q : 1 - q);
}

// Lower: lane l takes a's lane l, or b's lane l - D where bit D of l is set.
// Upper: lane l takes a's lane l + D, or b's lane l where bit D of l is set.
template <int D, bool Upper, Part P, class W, std::size_t... S>
KELO_INLINE W exchangeBlocks(W a, W b, std::index_sequence<S...>) {
  constexpr int K = W::kComplex;
  constexpr auto from = [](int l) {
    if constexpr (Upper) return (l & D) ? K + l : l + D;
    else return (l & D) ? K + l - D : l;
  };
  return simd::permute2<scalarOf<P>(from(int(S) / 2), int(S) % 2)...>(a, b);
}

// Stage D over the registers v[0 … Count); the last stage (D = 1) leaves part P.
template <int D, int Count, Part P, class W>
KELO_INLINE void transposeStage(W* v) {
  constexpr Part part = D == 1 ? P : Part::whole;
  for (int i = 0; i < Count; ++i) {
    if (i & D) continue;
    const W a = v[i], b = v[i + D];
    v[i] = exchangeBlocks<D, false, part>(a, b, std::make_index_sequence<W::kScalars>{});
    v[i + D] = exchangeBlocks<D, true, part>(a, b, std::make_index_sequence<W::kScalars>{});
  }
}

template <int D, int Count, Part P, class W>
KELO_INLINE void transposeFrom(W* v) {
  transposeStage<D, Count, P>(v);
  if constexpr (D > 1) transposeFrom<D / 2, Count, P>(v);
}

// 128-bit block j of the result is block B[j] of a (j = 0, 1) or of b (j = 2, 3), or part P of it.
template <int B0, int B1, int B2, int B3, Part P, class W, std::size_t... S>
KELO_INLINE W selectBlocks(W a, W b, std::index_sequence<S...>) {
  constexpr int K = W::kComplex, U = K / 4;  // U complex lanes per block
  constexpr auto from = [](int l) {
    constexpr int block[] = {B0, B1, B2, B3};
    return (l / U < 2 ? 0 : K) + block[l / U] * U + l % U;
  };
  return simd::permute2<scalarOf<P>(from(int(S) / 2), int(S) % 2)...>(a, b);
}

}  // namespace detail

// With U = K/4 lanes per block and block k of register r written B(r, k): first registers r and
// r + U (r / U even) give [B(r, 0), B(r, 1), B(r + U, 0), B(r + U, 1)] and the same of blocks 2
// and 3; two of those give [B(t, k), B(t + U, k), B(t + 2U, k), B(t + 3U, k)] for t < U, so
// that the U registers of block k hold elements U·k … U·k + U - 1 of every row, each element in
// lane U·j + t of block j; the stages within the blocks sort the elements into registers.
template <Part P = Part::whole, class W>
KELO_INLINE void transposeSquare(W* v) {
  constexpr int K = W::kComplex, U = K / 4;
  constexpr Part last = U > 1 ? Part::whole : P;
  const auto scalars = std::make_index_sequence<W::kScalars>{};
  W a[K];
  for (int r = 0; r < K; ++r) {
    if ((r / U) % 2 != 0) continue;
    a[r] = detail::selectBlocks<0, 1, 0, 1, Part::whole>(v[r], v[r + U], scalars);
    a[r + U] = detail::selectBlocks<2, 3, 2, 3, Part::whole>(v[r], v[r + U], scalars);
  }
  for (int t = 0; t < 2 * U; ++t) {
    const int row = t % U, block = t < U ? 0 : 2;
    v[U * block + row] = detail::selectBlocks<0, 2, 0, 2, last>(a[t], a[t + 2 * U], scalars);
    v[U * (block + 1) + row] = detail::selectBlocks<1, 3, 1, 3, last>(a[t], a[t + 2 * U], scalars);
  }
  if constexpr (U > 1)
    for (int k = 0; k < 4; ++k) detail::transposeFrom<U / 2, U, P>(v + U * k);
}

template <class W>
KELO_INLINE void transposeHalves(W* v) {
  static_assert(W::kComplex == 16, "two halves of eight complex lanes");
  detail::transposeFrom<4, 8, Part::whole>(v);
}

}  // namespace kelo::fft::row

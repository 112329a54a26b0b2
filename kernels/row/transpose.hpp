#pragma once
// In-register transposes of complex values.
//
// transposeSquare: K registers of K complex lanes (K = complex lanes per register); afterwards
// register i holds lane i of every input register, register l's value in lane l.
// transposeHalves: eight registers whose halves hold eight complex lanes each; both halves are
// transposed as 8 × 8 blocks at once, so that register m holds lane m of the eight low halves in
// its low half and lane m of the eight high halves in its high half.
//
// Each stage exchanges the off-diagonal sub-blocks of size D inside every 2D × 2D block; the
// stages for D = K/2 … 1 together exchange row and column indices. Stages below D = K/2 never
// move a lane across the halves of a register, which is what transposeHalves builds on.
#include <utility>

#include "simd/simd.hpp"

namespace kelo::fft::row {
namespace detail {

// Lower: lane l takes a's lane l, or b's lane l - D where bit D of l is set.
// Upper: lane l takes a's lane l + D, or b's lane l where bit D of l is set.
template <int D, bool Upper, class W, std::size_t... S>
KELO_INLINE W exchangeBlocks(W a, W b, std::index_sequence<S...>) {
  constexpr int K = W::kComplex;
  if constexpr (Upper) return simd::permuteLanes2<((int(S) & D) ? K + int(S) : int(S) + D)...>(a, b);
  else return simd::permuteLanes2<((int(S) & D) ? K + int(S) - D : int(S))...>(a, b);
}

// Stage D over the registers v[0 … Count).
template <int D, int Count, class W>
KELO_INLINE void transposeStage(W* v) {
  constexpr int K = W::kComplex;
  for (int i = 0; i < Count; ++i) {
    if (i & D) continue;
    const W a = v[i], b = v[i + D];
    v[i] = exchangeBlocks<D, false>(a, b, std::make_index_sequence<K>{});
    v[i + D] = exchangeBlocks<D, true>(a, b, std::make_index_sequence<K>{});
  }
}

template <int D, int Count, class W>
KELO_INLINE void transposeFrom(W* v) {
  transposeStage<D, Count>(v);
  if constexpr (D > 1) transposeFrom<D / 2, Count>(v);
}

}  // namespace detail

template <class W>
KELO_INLINE void transposeSquare(W* v) {
  detail::transposeFrom<W::kComplex / 2, W::kComplex>(v);
}

template <class W>
KELO_INLINE void transposeHalves(W* v) {
  static_assert(W::kComplex == 16, "two halves of eight complex lanes");
  detail::transposeFrom<4, 8>(v);
}

}  // namespace kelo::fft::row

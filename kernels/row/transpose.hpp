#pragma once
// In-register transpose of a square block of complex values: K registers of K complex lanes
// (K = complex lanes per register). Afterwards register i holds lane i of every input register,
// register l's value in lane l. Each stage exchanges the off-diagonal sub-blocks of size D inside
// every 2D × 2D block; the stages for D = K/2 … 1 together exchange row and column indices.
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

template <int D, class W>
KELO_INLINE void transposeStage(W* v) {
  constexpr int K = W::kComplex;
  for (int i = 0; i < K; ++i) {
    if (i & D) continue;
    const W a = v[i], b = v[i + D];
    v[i] = exchangeBlocks<D, false>(a, b, std::make_index_sequence<K>{});
    v[i + D] = exchangeBlocks<D, true>(a, b, std::make_index_sequence<K>{});
  }
}

template <int D, class W>
KELO_INLINE void transposeFrom(W* v) {
  transposeStage<D>(v);
  if constexpr (D > 1) transposeFrom<D / 2>(v);
}

}  // namespace detail

template <class W>
KELO_INLINE void transposeSquare(W* v) {
  detail::transposeFrom<W::kComplex / 2>(v);
}

}  // namespace kelo::fft::row

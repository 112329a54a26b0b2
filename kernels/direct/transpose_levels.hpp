#pragma once
// Transposition of a block of registers by levels: each level exchanges the off-diagonal blocks
// of half its size between pairs of registers (one two-source permute per register), so an
// R × R block of complex values takes log2(R) permutes per register.
#include <array>
#include <cstddef>
#include <utility>

#include "kernels/direct/partial_access.hpp"

namespace kelo::fft::direct {

namespace detail {

// One level on registers a (index i) and b (index i + B): within every aligned group of 2B
// lanes, a keeps its first B lanes and takes b's first B; b takes a's last B and keeps its own.
template <int B, class W, std::size_t... L>
KELO_INLINE std::pair<W, W> exchange(W a, W b, std::index_sequence<L...>) {
  constexpr int K = W::kComplex;
  return {simd::permuteLanes2<(int(L) & B ? K + int(L) - B : int(L))...>(a, b),
          simd::permuteLanes2<(int(L) & B ? K + int(L) : int(L) + B)...>(a, b)};
}

// Levels B, B/2, .. 1 on the registers x: within every aligned group of 2B lanes, the 2B × 2B
// blocks of the registers 2B·m .. 2B·m + 2B − 1 are transposed.
template <int B, class W, std::size_t N>
KELO_INLINE void levels(std::array<W, N>& x) {
  if constexpr (B >= 1) {
    unroll<int(N)>([&](auto i) KELO_INLINE_LAMBDA {
      if constexpr ((i & B) == 0) {
        const auto [a, b] = exchange<B>(x[i], x[i + B], std::make_index_sequence<W::kComplex>{});
        x[i] = a;
        x[i + B] = b;
      }
    });
    levels<B / 2>(x);
  }
}

// Row r of the block, or zero past the rows there are.
template <int r, class W, std::size_t N>
KELO_INLINE W rowOrZero(const std::array<W, N>& rows) {
  if constexpr (r < int(N)) return rows[r];
  else return simd::zero<typename W::Scalar, W::kBits>();
}

// Rows r, r + Step, r + 2·Step, ... (Count of them) side by side in one register.
template <int r, int Step, int Count, class W, std::size_t N>
KELO_INLINE auto sideBySide(const std::array<W, N>& rows) {
  if constexpr (Count == 1) return rowOrZero<r>(rows);
  else return simd::concat(sideBySide<r, Step, Count / 2>(rows), sideBySide<r + Step * (Count / 2), Step, Count / 2>(rows));
}

}  // namespace detail

// The columns of rows First .. First + R − 1 of `rows` (R = lanes of To; rows past the end read
// as zero), each row a register of K lanes: column c of the result holds those rows in lanes
// 0 .. R − 1. R and K are powers of two.
template <class To, int First, class W, std::size_t N>
KELO_DIRECT_STAGE std::array<To, W::kComplex> transposeLevels(const std::array<W, N>& rows) {
  constexpr int R = To::kComplex, K = W::kComplex;
  std::array<To, K> cols;
  if constexpr (R <= K) {
    // Groups of R lanes: after the levels, lane group g of register i holds column g·R + i.
    std::array<W, R> x;
    unroll<R>([&](auto i) KELO_INLINE_LAMBDA { x[i] = detail::rowOrZero<First + i>(rows); });
    detail::levels<R / 2>(x);
    unroll<K>([&](auto c) KELO_INLINE_LAMBDA {
      if constexpr (R == K) cols[c] = x[c];
      else cols[c] = simd::extract<To::kBits, c / R>(x[c % R]);
    });
  } else {
    // Register i holds the rows i, i + K, i + 2K, ... side by side; after the levels it holds
    // column i.
    unroll<K>([&](auto i) KELO_INLINE_LAMBDA { cols[i] = detail::sideBySide<First + i, K, R / K>(rows); });
    detail::levels<K / 2>(cols);
  }
  return cols;
}

}  // namespace kelo::fft::direct

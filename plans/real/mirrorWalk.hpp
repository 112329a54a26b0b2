#pragma once
// The vector walk of the real-row routines, which pair value k of a row with its mirror value
// len - k. Values k = 1 .. floor(len/2) are taken L at a time, the front block k .. k+L-1 with the
// mirror block len-k-L+1 .. len-k reversed into one register, so that lane c holds value len-k-c
// beside value k+c. A last, partial block takes the remaining front values and their mirrors
// through lane masks; no value outside the rows is read or written.
#include <cstdint>
#include <cstring>
#include <utility>

#include "plans/real/reversal.hpp"
#include "simd/simd.hpp"

namespace kelo::fft::mirror {

using W = simd::Vec<Real, 512>;

namespace detail {
template <std::size_t... S>
KELO_INLINE W reverseScalars(W a, std::index_sequence<S...>) {
  return simd::permute<scalarReverse[S]...>(a);
}
// Scalar s of a register: part s % 2 of the value in the lane that complexReverse names.
constexpr int complexReverseScalar(int s) {
  return kComplexReverseLanes == L ? 2 * complexReverse[s / 2] + s % 2 : complexReverse[s];
}
template <std::size_t... S>
KELO_INLINE W reverseComplex(W a, std::index_sequence<S...>) {
  return simd::permute<complexReverseScalar(S)...>(a);
}
}  // namespace detail

KELO_INLINE W reverseScalars(W a) {
  return detail::reverseScalars(a, std::make_index_sequence<V>{});
}
KELO_INLINE W reverseComplex(W a) {
  return detail::reverseComplex(a, std::make_index_sequence<V>{});
}

// One block of the walk: `front` values from k on, `mirror` values down from len - k, `whole`
// when both are L.
struct Block {
  std::int64_t k;
  int front;
  int mirror;
  bool whole;
};

// The first `scalars` scalars at p (a whole register when the block is whole).
KELO_INLINE W loadFront(const Real* p, const Block& b, int scalars) {
  return b.whole ? simd::load<512>(p) : simd::loadFirst<512>(p, scalars);
}
KELO_INLINE void storeFront(Real* p, W x, const Block& b) {
  if (b.whole) simd::store(p, x);
  else simd::storeFirst(p, x, 2 * b.front);
}

// The `count` values that end just before `end`, in the top lanes; the other lanes are zero.
KELO_INLINE W loadEnding(const Real* end, const Block& b, int count) {
  if (b.whole) return simd::load<512>(end - V);
  alignas(64) Real lanes[V] = {};
  std::memcpy(lanes + V - 2 * count, end - 2 * count, sizeof(Real) * 2 * count);
  return simd::load<512>(lanes);
}
// The top `mirror` lanes of x to the values that end just before `end`.
KELO_INLINE void storeEnding(Real* end, W x, const Block& b) {
  if (b.whole) return simd::store(end - V, x);
  alignas(64) Real lanes[V];
  simd::store(lanes, x);
  std::memcpy(end - 2 * b.mirror, lanes + V - 2 * b.mirror, sizeof(Real) * 2 * b.mirror);
}

// Calls step(block) for every block of a row of len values: floor((len-1)/(2L)) whole blocks,
// then, with r = (len-1) mod 2L, a partial one of ceil(r/2) front and floor(r/2) mirror values
// when r > 0 (for even len the last front value is len/2, its own mirror).
template <class Step>
KELO_INLINE void walk(std::int64_t len, Step&& step) {
  std::int64_t k = 1;
  for (std::int64_t s = (len - 1) / (2 * L); s > 0; --s, k += L) step(Block{k, L, L, true});
  const int r = static_cast<int>((len - 1) % (2 * L));
  if (r > 0) step(Block{k, (r + 1) / 2, r / 2, false});
}

}  // namespace kelo::fft::mirror

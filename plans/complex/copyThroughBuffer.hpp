#pragma once
// The batch loop of the copy-through-buffer plans, for interleaved transforms whose element
// stride conflicts in the cache. Transforms before the first 64-byte boundary of the (output)
// data and the fewer than L left after the last group run directly on the data; groups of L
// transforms are gathered into the group buffer, transformed there and written back with
// non-temporal stores, followed by one store fence.
//
// core(h, x, sx, y, sy) transforms h <= L adjacent transforms with element j at x + sx·j and
// writes element k to y + sy·k; work holds 2·V·n scalars, the group buffer first.
#include <algorithm>
#include <cstdint>

#include "plans/complex/vectorRows.hpp"

namespace kelo::fft {

// Transforms before the next 64-byte boundary at p; all of them when p is not aligned to one
// complex element (the whole batch then runs without non-temporal stores).
inline std::int64_t headCount(const Real* p, std::int64_t howmany) {
  constexpr std::uintptr_t element = 2 * sizeof(Real);
  const auto address = reinterpret_cast<std::uintptr_t>(p);
  if (address % element != 0) return howmany;
  const auto before = static_cast<std::int64_t>((64 - address % 64) % 64 / element);
  return std::min(before, howmany);
}

template <class Core>
void copyThroughBufferInplace(std::int64_t n, std::int64_t howmany, std::int64_t stride, Real* a,
                              Real* buffer, Core core) {
  std::int64_t head = headCount(a, howmany);
  std::int64_t rest = howmany - head;
  for (std::int64_t h; head > 0; head -= h, a += 2 * h) {
    h = std::min<std::int64_t>(head, L);
    core(h, a, stride, a, stride);
  }
  if (rest >= L) gatherVectorRows(n, stride, a, buffer);
  for (; rest >= L; rest -= L, a += V) {
    core(L, buffer, V, buffer, V);
    if (rest >= 2 * L) scatterGatherVectorRowsNT(n, stride, buffer, a);  // and the next group in
    else scatterVectorRowsNT(n, stride, buffer, a);
  }
  storeFence();
  if (rest > 0) core(rest, a, stride, a, stride);
}

template <class Core>
void copyThroughBufferOoplace(std::int64_t n, std::int64_t howmany, std::int64_t srcStride,
                              std::int64_t dstStride, const Real* src, Real* dst, Real* buffer,
                              Core core) {
  std::int64_t head = headCount(dst, howmany);
  std::int64_t rest = howmany - head;
  for (std::int64_t h; head > 0; head -= h, src += 2 * h, dst += 2 * h) {
    h = std::min<std::int64_t>(head, L);
    core(h, src, srcStride, dst, dstStride);
  }
  for (; rest >= L; rest -= L, src += V, dst += V) {
    gatherVectorRows(n, srcStride, src, buffer);
    core(L, buffer, V, buffer, V);
    scatterVectorRowsNT(n, dstStride, buffer, dst);
  }
  storeFence();
  if (rest > 0) core(rest, src, srcStride, dst, dstStride);
}

}  // namespace kelo::fft

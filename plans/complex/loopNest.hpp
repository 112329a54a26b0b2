#pragma once
// Walks over the middle dimensions of a multi-dimensional plan: every index combination of a
// range [first, last) of Dim records (at least one record, strides already resolved), first
// record slowest, every index ascending, applying one leaf action at the data pointer of that
// combination. A record of length 0 or less means no combination at all.
//   loopNest<Stepped>: one data pointer; In members step istride, Out members ostride.
//   loopNestLastColumn: a source stepping ostride and a destination stepping istride (backward
//   transforms read the output layout and write the input layout), and a cursor that advances
//   by a fixed step after every leaf and comes back advanced.
// Each loop computes base + j·stride per call; the loops are unrolled by 8 (the last-column leaf
// loop by 4).
#include <cstdint>

#include "core/Factory.hpp"
#include "kernels/types.hpp"
#include "plans/complex/subPlanSteps.hpp"
#include "simd/precision.hpp"

namespace kelo::fft {

enum class Stepped { In, Out };

namespace detail {

template <int Unroll, class Visit>
inline void unrolled(std::int64_t n, const Visit& visit) {
  std::int64_t j = 0;
  for (; j + Unroll <= n; j += Unroll) {
#pragma GCC unroll 8
    for (int u = 0; u < Unroll; ++u) visit(j + u);
  }
  for (; j < n; ++j) visit(j);
}

}  // namespace detail

template <Stepped S, class Leaf>
void loopNest(const Dim* first, const Dim* last, Real* data, const Leaf& leaf) {
  const std::int64_t n = first->n;
  const std::int64_t s = S == Stepped::In ? first->istride : first->ostride;
  const Dim* next = first + 1;
  if (n <= 0) return;
  if (next == last) {
    detail::unrolled<8>(n, [&](std::int64_t j) { leaf(data + j * s); });
  } else {
    detail::unrolled<8>(n, [&](std::int64_t j) { loopNest<S>(next, last, data + j * s, leaf); });
  }
}

// leaf(source, destination, cursor); returns the cursor after the last leaf.
template <class Leaf>
Real* loopNestLastColumn(const Dim* first, const Dim* last, const Real* source, Real* destination,
                         Real* cursor, std::int64_t cursorStep, const Leaf& leaf) {
  const std::int64_t n = first->n;
  const Dim* next = first + 1;
  if (n <= 0) return cursor;
  if (next == last) {
    detail::unrolled<4>(n, [&](std::int64_t j) {
      leaf(source + j * first->ostride, destination + j * first->istride, cursor);
      cursor += cursorStep;
    });
  } else {
    detail::unrolled<8>(n, [&](std::int64_t j) {
      cursor = loopNestLastColumn(next, last, source + j * first->ostride,
                                  destination + j * first->istride, cursor, cursorStep, leaf);
    });
  }
  return cursor;
}

// A kernel leaf: kernel(count, dist, scale, data + offset); the scale (null for the unscaled
// kernels) is passed through unchanged.
template <Stepped S>
void loopNestKernel(const Dim* first, const Dim* last, InplaceKernel kernel, std::int64_t count,
                    std::int64_t dist, const Real* scale, Real* data) {
  loopNest<S>(first, last, data, [=](Real* p) { kernel(count, dist, scale, p); });
}

// A sub-plan leaf: one operation of an in-place plan at data + offset, the scaled one when scale
// is not null.
template <Stepped S, bool Backward>
void loopNestPlan(const Dim* first, const Dim* last, const InplaceCC<Real>& plan, const Real* scale,
                  Real* data, Real* work) {
  loopNest<S>(first, last, data, [&](Real* p) { runPlan<Backward>(plan, scale, p, work); });
}

}  // namespace kelo::fft

/*
 * Walks a batch of strided transforms group by group and hands each group to the core, which runs
 * the column passes. The constructors settle group size and pointer steps once from the batch
 * layout, so running a plan only advances pointers and shortens the last group. The block plans
 * call the core straight on the caller's data; the copy plans pass the call as a callback to a
 * buffer walk, which chooses the memory each group is read from and written to. Intermediate
 * values live in the caller's work array.
 */
#pragma once
// The members of the vector-mode multi-pass plans; included by the source of each plan class,
// which instantiates them (and their operations) for its Core.
#include <algorithm>
#include <utility>

#include "plans/complex/batchLayout.hpp"
#include "plans/complex/columnBlock.hpp"
#include "plans/complex/copyThroughBuffer.hpp"
#include "plans/complex/description.hpp"
#include "plans/complex/operationsImpl.hpp"
#include "plans/complex/vectorPlan.hpp"

namespace kelo::fft {

// Members are initialised in declaration order, and step_ reads stride_ and block_, so both must
// stay declared before it. Interleaved transforms lie 2 scalars apart, so a block of 16 steps by
// 32 scalars; otherwise a block is one transform.
template <class Core>
InplaceVecPlan<Core>::InplaceVecPlan(std::uint32_t l1Size, std::uint32_t l2Size, std::int64_t n,
                                     std::int64_t istride, std::int64_t howmany,
                                     std::int64_t idist, const std::int32_t* factors,
                                     TwidTable<Real> twid)
    : n_(n),
      stride_(vectorStride(istride)),
      howmany_(howmany),
      block_(unitComplexStride(idist) ? columnBlock(n, howmany, l1Size, l2Size) : 1),
      step_(unitComplexStride(idist) ? 2 * block_ : spreadDistance(idist, n, stride_)),
      core_(factors, std::move(twid)) {}

template <class Core>
template <bool Backward>
void InplaceVecPlan<Core>::run(const Real* scale, Real* data, Real* work) const {
  // With howmany 20 and a block of 8, the groups hold 8, 8 and 4 transforms and start at scalars
  // 0, 16 and 32. block_ must be positive, or rest would never reach 0.
  for (std::int64_t rest = howmany_; rest > 0; rest -= block_, data += step_)
    core_.template block<Backward>(scale, std::min(rest, block_), data, stride_, data, stride_,
                                   work);
}
template <class Core>
std::string InplaceVecPlan<Core>::toString() const {
  return describePlan(true, n_, PlanMode::Vector, howmany_);
}

namespace detail {
// One side of an out-of-place vector-mode batch walked in blocks of `block` transforms.
inline Side blockSide(bool interleaved, std::int64_t block, std::int64_t dist, std::int64_t n,
                      std::int64_t stride) {
  const std::int64_t s = vectorStride(stride);
  return {s, interleaved ? 2 * block : spreadDistance(dist, n, s)};
}
}  // namespace detail

// The block size and both steps hang on the same test of the batch. If one side stepped by blocks
// and the other by single transforms, source and destination would drift apart after the first
// group.
template <class Core>
OoplaceVecPlan<Core>::OoplaceVecPlan(std::uint32_t l1Size, std::uint32_t l2Size, std::int64_t n,
                                     std::int64_t istride, std::int64_t ostride,
                                     const Dim& batch, const std::int32_t* factors,
                                     TwidTable<Real> twid)
    : n_(n),
      howmany_(batch.n),
      block_(interleavedBatch(batch) ? columnBlock(n, batch.n, l1Size, l2Size) : 1),
      sides_{detail::blockSide(interleavedBatch(batch), block_, batch.istride, n, istride),
             detail::blockSide(interleavedBatch(batch), block_, batch.ostride, n, ostride)},
      core_(factors, std::move(twid)) {}

template <class Core>
template <bool Backward>
void OoplaceVecPlan<Core>::run(const Real* scale, const Real* src, Real* dst, Real* work) const {
  // The direction decides which side is read and which is written, so each pointer must take its
  // stride and step from the same side.
  const Side& from = sides_.source<Backward>();
  const Side& to = sides_.destination<Backward>();
  for (std::int64_t rest = howmany_; rest > 0; rest -= block_, src += from.step, dst += to.step)
    core_.template block<Backward>(scale, std::min(rest, block_), src, from.stride, dst,
                                   to.stride, work);
}
template <class Core>
std::string OoplaceVecPlan<Core>::toString() const {
  return describePlan(false, n_, PlanMode::Vector, howmany_);
}

template <class Core>
InplaceCopyPlan<Core>::InplaceCopyPlan(std::int64_t n, std::int64_t istride,
                                       std::int64_t howmany, const std::int32_t* factors,
                                       TwidTable<Real> twid)
    : n_(n), stride_(istride), howmany_(howmany), core_(factors, std::move(twid)) {}

// The passes of each group run through the pass buffer behind the group buffer.
template <class Core>
template <bool Backward>
void InplaceCopyPlan<Core>::run(const Real* scale, Real* data, Real* work) const {
  // A register of V scalars holds L complex values, so the 2n·h scalars the core needs fit into
  // V·n for h up to L. With V = 16 and n = 64 the pass buffer starts at scalar 1024 of 2048.
  Real* passBuffer = work + V * n_;
  copyThroughBufferInplace(n_, howmany_, stride_, data, work,
                           [&](std::int64_t h, const Real* x, std::int64_t sx, Real* y,
                               std::int64_t sy) {
                             core_.template block<Backward>(scale, h, x, sx, y, sy, passBuffer);
                           });
}
template <class Core>
std::string InplaceCopyPlan<Core>::toString() const {
  return describePlan(true, n_, PlanMode::Vector, howmany_);
}

// The steps stay 0 because run reads only the strides; the buffer walk finds the groups itself.
template <class Core>
OoplaceCopyPlan<Core>::OoplaceCopyPlan(std::int64_t n, std::int64_t istride,
                                       std::int64_t ostride, std::int64_t howmany,
                                       const std::int32_t* factors, TwidTable<Real> twid)
    : n_(n),
      howmany_(howmany),
      sides_{{istride, 0}, {ostride, 0}},
      core_(factors, std::move(twid)) {}

template <class Core>
template <bool Backward>
void OoplaceCopyPlan<Core>::run(const Real* scale, const Real* src, Real* dst,
                                Real* work) const {
  Real* passBuffer = work + V * n_;
  copyThroughBufferOoplace(n_, howmany_, sides_.source<Backward>().stride,
                           sides_.destination<Backward>().stride, src, dst, work,
                           [&](std::int64_t h, const Real* x, std::int64_t sx, Real* y,
                               std::int64_t sy) {
                             core_.template block<Backward>(scale, h, x, sx, y, sy, passBuffer);
                           });
}
template <class Core>
std::string OoplaceCopyPlan<Core>::toString() const {
  return describePlan(false, n_, PlanMode::Vector, howmany_);
}

}  // namespace kelo::fft

#pragma once
// The complex-to-real stages that finish the backward transform of an out-of-place real plan of
// two or more dimensions in its destination. The plan's outer column pass has left, in every
// destination row, half-spectrum values 0 .. h-1 (h = floor(n/2), 2h scalars, which fit into a
// real row of n scalars) and value h in `lastColumn`, a column in the caller's scratch; a stage
// transforms the dimensions that are left, backward, on both, and turns the rows into real rows.
//
// A stage handles a batch of items: item b's rows start at data + b·idist, its lastColumn part at
// lastColumn + b·odist. The flag of execute says who transforms lastColumn: 0 nobody (the rows
// only read it), 1 every item its own part, 2 the first item for all items (the later ones leave
// it alone). The one-dimensional stages ignore it.
#include <cstdint>
#include <memory>

#include "core/Factory.hpp"
#include "kernels/types.hpp"
#include "simd/precision.hpp"

namespace kelo::fft {

struct StageBatch {
  std::int64_t howmany;
  std::int64_t idist;
  std::int64_t odist;
};

// Real rows of the paired method, two per complex transform of length n on the scratch; an odd
// last row alone. Distances of 0 stand for n (rows) and 2 (lastColumn).
class C2rPaired final : public C2rPlan<Real> {
 public:
  C2rPaired(std::int64_t n, std::int64_t howmany, std::int64_t idist, std::int64_t odist,
            std::unique_ptr<InplaceCC<Real>> sub);
  void execute(std::int32_t, Real* data, Real* lastColumn, Real* work) const override;
  std::uint64_t workSize() const override;
  const StageBatch& batch() const { return batch_; }

 private:
  std::int64_t n_;
  std::int64_t workOffset_;  // the complex sequence's 2n scalars, rounded up to whole registers
  StageBatch batch_;
  std::unique_ptr<InplaceCC<Real>> sub_;
};

// Real rows of the half-length method (n = 2m): the pre-processing pass on the row, then the
// complex transform of length m on the row read as m complex values. The stage shares the
// twiddle table, pointing at the real twiddles. Distances of 0 stand for n and 2.
class C2rHalfLength final : public C2rPlan<Real> {
 public:
  C2rHalfLength(std::int64_t m, std::int64_t howmany, std::int64_t idist, std::int64_t odist,
                TwidTable<Real> realTwiddles, std::unique_ptr<InplaceCC<Real>> sub);
  void execute(std::int32_t, Real* data, Real* lastColumn, Real* work) const override;
  std::uint64_t workSize() const override { return sub_->workSize(); }
  const StageBatch& batch() const { return batch_; }
  std::int64_t halfLength() const { return m_; }

 private:
  std::int64_t m_;
  StageBatch batch_;
  TwidTable<Real> realTwiddles_;
  std::unique_ptr<InplaceCC<Real>> sub_;
};

// The outer dimension of a two-dimensional stage as one vector-kernel call of its radix: over
// the `cols` = h data columns of an item (rows `stride` apart) and over its lastColumn part, a
// block of `lastColumnCols` contiguous complex columns whose rows lie `lastColumnStride` apart.
struct C2rColumnKernel {
  std::int64_t cols;
  std::int64_t stride;
  std::int64_t lastColumnCols;
  std::int64_t lastColumnStride;
  InplaceKernel backward;

  std::uint64_t workSize() const { return 0; }
  void data(Real* item, Real*) const { backward(cols, stride, nullptr, item); }
  void lastColumn(Real* part, Real*) const {
    backward(lastColumnCols, lastColumnStride, nullptr, part);
  }
};

// The outer dimension by vector-mode complex sub-plans: one over the data columns, one over the
// lastColumn part.
struct C2rColumnPlans {
  std::unique_ptr<InplaceCC<Real>> dataPlan;
  std::unique_ptr<InplaceCC<Real>> lastColumnPlan;

  std::uint64_t workSize() const;
  void data(Real* item, Real* work) const { dataPlan->backward(item, work); }
  void lastColumn(Real* part, Real* work) const { lastColumnPlan->backward(part, work); }
};

// Two dimensions: per item, the outer dimension backward (on lastColumn as the flag says), then
// the rows through the one-dimensional child stage, with flag 0.
template <class Columns>
class C2r2d final : public C2rPlan<Real> {
 public:
  C2r2d(StageBatch batch, Columns columns, std::unique_ptr<C2rPlan<Real>> child);
  void execute(std::int32_t flag, Real* data, Real* lastColumn, Real* work) const override;
  std::uint64_t workSize() const override;
  const StageBatch& batch() const { return batch_; }
  const Columns& columns() const { return columns_; }
  const C2rPlan<Real>& child() const { return *child_; }

 private:
  StageBatch batch_;
  Columns columns_;
  std::unique_ptr<C2rPlan<Real>> child_;
};

extern template class C2r2d<C2rColumnKernel>;
extern template class C2r2d<C2rColumnPlans>;

using C2r2dColumnKernel = C2r2d<C2rColumnKernel>;
using C2r2dColumnPlan = C2r2d<C2rColumnPlans>;

// Whether item b transforms its lastColumn part under the flag.
inline bool transformsLastColumn(std::int32_t flag, std::int64_t b) {
  return flag == 1 || (flag != 0 && b == 0);
}

}  // namespace kelo::fft

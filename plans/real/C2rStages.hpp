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
#include <vector>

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

// The outer dimension of a stage as one vector-kernel call of its radix: over the `cols` = h data
// columns at a middle index combination (rows `stride` apart) and over a lastColumn part, a block
// of `lastColumnCols` contiguous complex columns whose rows lie `lastColumnStride` apart.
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

// The outer dimension by vector-mode complex sub-plans: one over the data columns, one over a
// lastColumn part.
struct C2rColumnPlans {
  std::unique_ptr<InplaceCC<Real>> dataPlan;
  std::unique_ptr<InplaceCC<Real>> lastColumnPlan;

  std::uint64_t workSize() const;
  void data(Real* item, Real* work) const { dataPlan->backward(item, work); }
  void lastColumn(Real* part, Real* work) const { lastColumnPlan->backward(part, work); }
};

// How a stage of two or more dimensions walks its middle dimensions (those between its outer one
// and the real one): TwoD has none; Packed transforms an item's lastColumn part with one call;
// Strided with one call per middle index combination, stepping the middle ostrides.
enum class StageShape { TwoD, Packed, Strided };

// Per item: the outer dimension backward on lastColumn (as the flag says) and, at every middle
// index combination (stepping the middle istrides), on the data columns; then the stage of the
// inner dimensions, whose items are this stage's outer indices: the first item passes it
// (flag + 1) >> 1, the later ones flag & 1, so that with flag 2 every lastColumn value goes
// through every dimension once.
template <class Columns, StageShape Shape>
class C2rColumns final : public C2rPlan<Real> {
 public:
  // middle: the middle records, strides resolved (none for TwoD).
  C2rColumns(std::vector<Dim> middle, StageBatch batch, Columns columns,
             std::unique_ptr<C2rPlan<Real>> child);
  void execute(std::int32_t flag, Real* data, Real* lastColumn, Real* work) const override;
  std::uint64_t workSize() const override;
  const StageBatch& batch() const { return batch_; }
  const Columns& columns() const { return columns_; }
  const std::vector<Dim>& middle() const { return middle_; }
  const C2rPlan<Real>& child() const { return *child_; }

 private:
  std::vector<Dim> middle_;
  StageBatch batch_;
  Columns columns_;
  std::unique_ptr<C2rPlan<Real>> child_;
};

extern template class C2rColumns<C2rColumnKernel, StageShape::TwoD>;
extern template class C2rColumns<C2rColumnPlans, StageShape::TwoD>;
extern template class C2rColumns<C2rColumnKernel, StageShape::Packed>;
extern template class C2rColumns<C2rColumnPlans, StageShape::Packed>;
extern template class C2rColumns<C2rColumnPlans, StageShape::Strided>;

using C2r2dColumnKernel = C2rColumns<C2rColumnKernel, StageShape::TwoD>;
using C2r2dColumnPlan = C2rColumns<C2rColumnPlans, StageShape::TwoD>;
using C2rNdColumnKernel = C2rColumns<C2rColumnKernel, StageShape::Packed>;
using C2rNdColumnPlan = C2rColumns<C2rColumnPlans, StageShape::Packed>;
using C2rNdColumnPlanStrided = C2rColumns<C2rColumnPlans, StageShape::Strided>;

// Whether item b transforms its lastColumn part under the flag.
inline bool transformsLastColumn(std::int32_t flag, std::int64_t b) {
  return flag == 1 || (flag != 0 && b == 0);
}

}  // namespace kelo::fft

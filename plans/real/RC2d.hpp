#pragma once
// Two-dimensional real plans: N0 real rows of length N1 per item. Forward, a one-dimensional real
// sub-plan turns every row into its half-spectrum of cols = floor(N1/2) + 1 complex values, then
// the outer dimension is transformed along the cols half-spectrum columns; backward does the
// reverse, the outer dimension first. The outer dimension is one vector-kernel call when N0 is
// one vector radix (ColumnKernel), else a vector-mode complex sub-plan (ColumnPlan). Forward
// scales in the rows, backward in the outer dimension; nothing is scaled twice.
//
// Out of place, backward never writes the source: the outer pass reads it and writes half-
// spectrum values 0 .. h-1 (h = floor(N1/2)) into the destination rows, value h of every row
// into `lastColumn`, the first lastColumnSize scalars of the scratch, and a complex-to-real stage
// finishes the rows in the destination.
#include <cstdint>
#include <memory>
#include <string>

#include "core/Factory.hpp"
#include "kernels/types.hpp"
#include "plans/complex/operations.hpp"

namespace kelo::fft {

// In place: the radix-N0 kernels over the cols columns of an item, rows rowStride apart.
struct RealColumnKernels {
  std::int64_t cols;
  std::int64_t rowStride;
  InplaceKernel forward;
  InplaceKernel backward;
  InplaceKernel backwardScaled;

  std::uint64_t workSize() const { return 0; }
  template <bool Backward>
  void run(const Real* scale, Real* item, Real* work) const;
};

// In place: the vector-mode sub-plan over the cols columns.
struct RealColumnPlan {
  std::unique_ptr<InplaceCC<Real>> plan;

  std::uint64_t workSize() const { return plan->workSize(); }
  template <bool Backward>
  void run(const Real* scale, Real* item, Real* work) const;
};

template <class Columns>
class InplaceRC2d final : public InplaceOperations<InplaceRC2d<Columns>, InplaceRC<Real>> {
 public:
  // idist resolved.
  InplaceRC2d(std::int64_t howmany, std::int64_t idist, std::unique_ptr<InplaceRC<Real>> rows,
              Columns columns);

  std::uint64_t workSize() const override;
  std::string toString() const override;
  const Columns& columns() const { return columns_; }

  template <bool Backward>
  void run(const Real* scale, Real* data, Real* work) const;

 private:
  std::int64_t howmany_;
  std::int64_t idist_;
  std::unique_ptr<InplaceRC<Real>> rows_;
  Columns columns_;
};

// Out of place: the forward kernel on the destination's cols columns (rows outStride apart);
// backward, the out-of-place kernels from the source's first h columns to the destination (rows
// inStride apart) and from its column h to lastColumn.
struct OoplaceRealColumnKernels {
  std::int64_t h;
  std::int64_t inStride;
  std::int64_t outStride;
  InplaceKernel forward;
  OoplaceKernel backward;
  OoplaceKernel backwardScaled;

  std::uint64_t workSize() const { return 0; }
  void runForward(Real* item, Real* work) const;
  void runBackward(const Real* scale, const Real* src, Real* dst, Real* lastColumn,
                   Real* work) const;
};

// Out of place by vector-mode sub-plans: in place on the destination forward; backward the
// first h columns from the source to the destination and column h, lastColumnOffset scalars
// into a source row, to lastColumn.
struct OoplaceRealColumnPlans {
  std::int64_t lastColumnOffset;
  std::unique_ptr<InplaceCC<Real>> forwardPlan;
  std::unique_ptr<OoplaceCC<Real>> dataPlan;
  std::unique_ptr<OoplaceCC<Real>> lastColumnPlan;

  std::uint64_t workSize() const;
  void runForward(Real* item, Real* work) const;
  void runBackward(const Real* scale, const Real* src, Real* dst, Real* lastColumn,
                   Real* work) const;
};

template <class Columns>
class OoplaceRC2d final : public OoplaceOperations<OoplaceRC2d<Columns>, OoplaceRC<Real>> {
 public:
  // Distances resolved; lastColumnSize: 2·N0 rounded up to whole registers.
  OoplaceRC2d(std::int64_t lastColumnSize, std::int64_t howmany, std::int64_t idist,
              std::int64_t odist, std::unique_ptr<OoplaceRC<Real>> rows, Columns columns,
              std::unique_ptr<C2rPlan<Real>> stage);

  std::uint64_t workSize() const override;
  std::string toString() const override;
  std::int64_t lastColumnSize() const { return lastColumnSize_; }
  const Columns& columns() const { return columns_; }
  const C2rPlan<Real>& stage() const { return *stage_; }

  template <bool Backward>
  void run(const Real* scale, const Real* src, Real* dst, Real* work) const;

 private:
  std::int64_t lastColumnSize_;
  std::int64_t howmany_;
  std::int64_t idist_;
  std::int64_t odist_;
  std::unique_ptr<OoplaceRC<Real>> rows_;
  Columns columns_;
  std::unique_ptr<C2rPlan<Real>> stage_;
};

extern template class InplaceRC2d<RealColumnKernels>;
extern template class InplaceRC2d<RealColumnPlan>;
extern template class OoplaceRC2d<OoplaceRealColumnKernels>;
extern template class OoplaceRC2d<OoplaceRealColumnPlans>;

using InplaceRC2dColumnKernel = InplaceRC2d<RealColumnKernels>;
using InplaceRC2dColumnPlan = InplaceRC2d<RealColumnPlan>;
using OoplaceRC2dColumnKernel = OoplaceRC2d<OoplaceRealColumnKernels>;
using OoplaceRC2dColumnPlan = OoplaceRC2d<OoplaceRealColumnPlans>;

}  // namespace kelo::fft

#pragma once
// Real plans of two and more dimensions: N0 blocks of real rows of length n per item, the inner
// dimensions of every block transformed by a real sub-plan of one dimension fewer (for two
// dimensions the one-dimensional rows), the outer dimension of length N0 by the plan itself.
// Forward, the sub-plan turns every real row into its half-spectrum of cols = floor(n/2) + 1
// complex values and transforms the middle dimensions (those between the outer one and the real
// one), then the outer dimension is transformed along the half-spectrum columns; backward does
// the reverse, the outer dimension first. The outer dimension is one vector-kernel call when N0
// is one vector radix (ColumnKernel), else a vector-mode complex sub-plan (ColumnPlan). Forward
// scales in the sub-plan, backward in the outer dimension; nothing is scaled twice.
//
// The column step reaches the half-spectrum columns of an item either with one call (two
// dimensions, and in place every layout whose middle dimensions are packed: the whole block of
// one outer index is then one run of contiguous columns) or, walked, with one call per real row
// of the block at every index combination of the middle dimensions.
//
// Out of place, backward never writes the source: the outer pass reads it and writes half-
// spectrum values 0 .. h-1 (h = floor(n/2)) into the destination rows, value h of every row
// into `lastColumn`, the first lastColumnSize scalars of the scratch (the outer index fastest,
// then the middle indices in row-major order), and a complex-to-real stage finishes the middle
// dimensions and the rows in the destination.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Factory.hpp"
#include "kernels/types.hpp"
#include "plans/complex/loopNest.hpp"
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

// In place, walked: the step over the cols columns of one real row at every middle index
// combination (the middle records' resolved strides in istride).
template <class Step>
struct RealRowsWalked {
  std::vector<Dim> middle;
  Step step;

  std::uint64_t workSize() const { return step.workSize(); }
  template <bool Backward>
  void run(const Real* scale, Real* item, Real* work) const {
    loopNest<Stepped::In>(middle.data(), middle.data() + middle.size(), item,
                          [&](Real* row) { step.template run<Backward>(scale, row, work); });
  }
};

template <class Columns>
class InplaceRCColumns final
    : public InplaceOperations<InplaceRCColumns<Columns>, InplaceRC<Real>> {
 public:
  // idist resolved.
  InplaceRCColumns(std::int64_t howmany, std::int64_t idist, std::unique_ptr<InplaceRC<Real>> inner,
                   Columns columns);

  std::uint64_t workSize() const override;
  std::string toString() const override;
  const Columns& columns() const { return columns_; }
  const InplaceRC<Real>& inner() const { return *inner_; }

  template <bool Backward>
  void run(const Real* scale, Real* data, Real* work) const;

 private:
  std::int64_t howmany_;
  std::int64_t idist_;
  std::unique_ptr<InplaceRC<Real>> inner_;
  Columns columns_;
};

// Out of place: the forward kernel on the destination's h + 1 columns (rows outStride apart);
// backward, the out-of-place kernels from the source's first h columns to the destination (rows
// inStride apart) and from its column h to lastColumn.
struct OoplaceRealColumnKernels {
  std::int64_t h;
  std::int64_t inStride;
  std::int64_t outStride;
  InplaceKernel forward;
  OoplaceKernel backward;
  OoplaceKernel backwardScaled;

  std::uint64_t forwardWorkSize() const { return 0; }
  std::uint64_t backwardWorkSize() const { return 0; }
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

  std::uint64_t forwardWorkSize() const { return forwardPlan->workSize(); }
  std::uint64_t backwardWorkSize() const;
  void runForward(Real* item, Real* work) const;
  void runBackward(const Real* scale, const Real* src, Real* dst, Real* lastColumn,
                   Real* work) const;
};

// Out of place, walked: the step at every middle index combination, forward on the destination
// rows (the middle records' complex-side strides in ostride); backward from the source rows
// (ostride) to the destination rows (istride, real side), each row's value h to the next complex
// value of its outer column in lastColumn, one column of N0 values per combination.
template <class Step>
struct OoplaceRealRowsWalked {
  std::vector<Dim> middle;
  std::int64_t n0;
  Step step;

  std::uint64_t forwardWorkSize() const { return step.forwardWorkSize(); }
  std::uint64_t backwardWorkSize() const { return step.backwardWorkSize(); }
  void runForward(Real* item, Real* work) const {
    loopNest<Stepped::Out>(middle.data(), middle.data() + middle.size(), item,
                           [&](Real* row) { step.runForward(row, work); });
  }
  void runBackward(const Real* scale, const Real* src, Real* dst, Real* lastColumn,
                   Real* work) const {
    loopNestLastColumn(middle.data(), middle.data() + middle.size(), src, dst, lastColumn, 2 * n0,
                       [&](const Real* s, Real* d, Real* column) {
                         step.runBackward(scale, s, d, column, work);
                       });
  }
};

template <class Columns>
class OoplaceRCColumns final
    : public OoplaceOperations<OoplaceRCColumns<Columns>, OoplaceRC<Real>> {
 public:
  // Distances resolved; lastColumnSize: 2·N0·(the number of middle index combinations) rounded
  // up to whole registers.
  OoplaceRCColumns(std::int64_t lastColumnSize, std::int64_t howmany, std::int64_t idist,
                   std::int64_t odist, std::unique_ptr<OoplaceRC<Real>> inner, Columns columns,
                   std::unique_ptr<C2rPlan<Real>> stage);

  std::uint64_t workSize() const override;
  std::string toString() const override;
  std::int64_t lastColumnSize() const { return lastColumnSize_; }
  const Columns& columns() const { return columns_; }
  const OoplaceRC<Real>& inner() const { return *inner_; }
  const C2rPlan<Real>& stage() const { return *stage_; }

  template <bool Backward>
  void run(const Real* scale, const Real* src, Real* dst, Real* work) const;

 private:
  std::int64_t lastColumnSize_;
  std::int64_t howmany_;
  std::int64_t idist_;
  std::int64_t odist_;
  std::unique_ptr<OoplaceRC<Real>> inner_;
  Columns columns_;
  std::unique_ptr<C2rPlan<Real>> stage_;
};

// Every plan class: its placement and its column step.
#define KELO_REAL_COLUMN_STEPS(X)                           \
  X(Inplace, RealColumnKernels)                             \
  X(Inplace, RealColumnPlan)                                \
  X(Inplace, RealRowsWalked<RealColumnKernels>)             \
  X(Inplace, RealRowsWalked<RealColumnPlan>)                \
  X(Ooplace, OoplaceRealColumnKernels)                      \
  X(Ooplace, OoplaceRealColumnPlans)                        \
  X(Ooplace, OoplaceRealRowsWalked<OoplaceRealColumnKernels>) \
  X(Ooplace, OoplaceRealRowsWalked<OoplaceRealColumnPlans>)

#define KELO_EXTERN_REAL_COLUMNS(Placement, Columns) \
  extern template class Placement##RCColumns<Columns>;
KELO_REAL_COLUMN_STEPS(KELO_EXTERN_REAL_COLUMNS)
#undef KELO_EXTERN_REAL_COLUMNS

// Two dimensions, and in place the packed layouts of every rank: one call of the column step
// per item.
using InplaceRC2dColumnKernel = InplaceRCColumns<RealColumnKernels>;
using InplaceRC2dColumnPlan = InplaceRCColumns<RealColumnPlan>;
using OoplaceRC2dColumnKernel = OoplaceRCColumns<OoplaceRealColumnKernels>;
using OoplaceRC2dColumnPlan = OoplaceRCColumns<OoplaceRealColumnPlans>;
using InplaceRCNdColumnKernel = InplaceRC2dColumnKernel;
using InplaceRCNdColumnPlan = InplaceRC2dColumnPlan;

// Three and more dimensions walked: one code for every rank, one middle record for three.
using InplaceRC3dColumnKernelStrided = InplaceRCColumns<RealRowsWalked<RealColumnKernels>>;
using InplaceRC3dColumnPlanStrided = InplaceRCColumns<RealRowsWalked<RealColumnPlan>>;
using OoplaceRC3dColumnKernel = OoplaceRCColumns<OoplaceRealRowsWalked<OoplaceRealColumnKernels>>;
using OoplaceRC3dColumnPlan = OoplaceRCColumns<OoplaceRealRowsWalked<OoplaceRealColumnPlans>>;
using InplaceRCNdColumnKernelStrided = InplaceRC3dColumnKernelStrided;
using InplaceRCNdColumnPlanStrided = InplaceRC3dColumnPlanStrided;
using OoplaceRCNdColumnKernel = OoplaceRC3dColumnKernel;
using OoplaceRCNdColumnPlan = OoplaceRC3dColumnPlan;

}  // namespace kelo::fft

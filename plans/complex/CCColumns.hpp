#pragma once
// Plans of rank r >= 2 built from an inner sub-plan of rank r-1 over the N0 inner blocks of each
// item and a column step over its outermost dimension, by the split of the outer length N0:
// - ColumnKernel: N0 is one vector radix: vector-kernel calls over the columns; no table part of
//   its own, the scratch is the sub-plan's.
// - ColumnTwoPass (r <= 3): N0 = r1·r2: the columns in tiles sized for the data caches, through
//   the scratch by an r1-point pass and back by a twiddled r2-point pass, with column twiddles.
// - ColumnPlan: N0 needs three passes or a chirp-z convolution (or, in three dimensions, two
//   passes over a cache-conflicting outer stride; above three dimensions always when it has more
//   than one factor): a vector-mode sub-plan over the columns as interleaved transforms whose
//   elements lie one outer stride apart.
// The packed classes, whose inner dimensions of one outer index form one contiguous block, reach
// all N1·...·N(r-1) columns of an item with one call of the column step; the strided classes,
// whose middle dimensions (between the outermost and the innermost) may have any strides, call it
// once per innermost row over its N(r-1) columns, for every index combination of the middle
// dimensions. The column twiddles lie where equal dimensions share them (outerColumnOffset).
// Out of place the inner sub-plan writes the destination and every column step runs there, one
// per layout.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/Factory.hpp"
#include "plans/complex/columnSteps.hpp"
#include "plans/complex/itemPlan.hpp"
#include "plans/complex/loopNest.hpp"
#include "plans/complex/subPlanSteps.hpp"

namespace kelo::fft {

namespace seq {
template <class T>
class FftSeqFactoryCC;
}

// Which strided family a walked column step belongs to: three dimensions, or four and more.
struct ThreeDims {};
struct ManyDims {};

// A column step over the innermost rows of a strided item: the step runs at the item plus
// Σ jk·(resolved stride of middle dimension k) for every index combination, j1 slowest.
template <class Step, class Family>
struct Walked {
  std::vector<Dim> middle;  // this side's resolved strides in istride
  Step step;

  std::uint64_t workSize() const { return step.workSize(); }

  template <bool Backward>
  void run(Real* item, Real* work) const {
    loopNest<Stepped::In>(middle.data(), middle.data() + middle.size(), item,
                          [&](Real* row) { step.template run<Backward>(row, work); });
  }
};

// The columns of one call: all of an item's inner block in the packed classes, one innermost
// row in the strided ones.
template <class Columns>
struct ColumnReach {
  using Step = Columns;
  static std::int64_t cols(std::uint64_t rank, const Dim* dims) {
    std::int64_t c = 1;
    for (std::uint64_t k = 1; k < rank; ++k) c *= dims[k].n;
    return c;
  }
  static std::optional<Columns> reach(const ItemSide&, std::optional<Step> step) { return step; }
};

template <class S, class Family>
struct ColumnReach<Walked<S, Family>> {
  using Step = S;
  static std::int64_t cols(std::uint64_t rank, const Dim* dims) { return dims[rank - 1].n; }
  static std::optional<Walked<S, Family>> reach(const ItemSide& side, std::optional<Step> step) {
    std::optional<Walked<S, Family>> walked;
    if (step) walked.emplace(Walked<S, Family>{side.middle, std::move(*step)});
    return walked;
  }
};

template <class Columns>
using InplaceRowsAndColumns = InplaceItemPlan<SubPlanRows<InplaceCC<Real>>, Columns>;
template <class Columns>
using OoplaceRowsAndColumns = OoplaceItemPlan<SubPlanRows<OoplaceCC<Real>>, Columns>;

// The column steps of the strided classes.
using RowKernels3d = Walked<ColumnKernels, ThreeDims>;
using RowTwoPass3d = Walked<ColumnTwoPass, ThreeDims>;
using RowSubPlan3d = Walked<ColumnSubPlan, ThreeDims>;
using RowKernelsNd = Walked<ColumnKernels, ManyDims>;
using RowSubPlanNd = Walked<ColumnSubPlan, ManyDims>;

#define KELO_COLUMN_STEPS(X) \
  X(ColumnKernels)           \
  X(ColumnTwoPass)           \
  X(ColumnSubPlan)           \
  X(RowKernels3d)            \
  X(RowTwoPass3d)            \
  X(RowSubPlan3d)            \
  X(RowKernelsNd)            \
  X(RowSubPlanNd)

#define KELO_EXTERN_COLUMNS(Columns)                                        \
  extern template class InplaceOperations<InplaceRowsAndColumns<Columns>>; \
  extern template class OoplaceOperations<OoplaceRowsAndColumns<Columns>>;
KELO_COLUMN_STEPS(KELO_EXTERN_COLUMNS)
#undef KELO_EXTERN_COLUMNS

// The packed classes of two dimensions and of more are one code each.
using InplaceCC2dColumnKernel = InplaceRowsAndColumns<ColumnKernels>;
using OoplaceCC2dColumnKernel = OoplaceRowsAndColumns<ColumnKernels>;
using InplaceCC2dColumnTwoPass = InplaceRowsAndColumns<ColumnTwoPass>;
using OoplaceCC2dColumnTwoPass = OoplaceRowsAndColumns<ColumnTwoPass>;
using InplaceCC2dColumnPlan = InplaceRowsAndColumns<ColumnSubPlan>;
using OoplaceCC2dColumnPlan = OoplaceRowsAndColumns<ColumnSubPlan>;
using InplaceCCNdColumnKernel = InplaceCC2dColumnKernel;
using OoplaceCCNdColumnKernel = OoplaceCC2dColumnKernel;
using InplaceCC3dColumnTwoPass = InplaceCC2dColumnTwoPass;
using OoplaceCC3dColumnTwoPass = OoplaceCC2dColumnTwoPass;
using InplaceCCNdColumnPlan = InplaceCC2dColumnPlan;
using OoplaceCCNdColumnPlan = OoplaceCC2dColumnPlan;

using InplaceCC3dColumnKernelStrided = InplaceRowsAndColumns<RowKernels3d>;
using OoplaceCC3dColumnKernelStrided = OoplaceRowsAndColumns<RowKernels3d>;
using InplaceCC3dColumnTwoPassStrided = InplaceRowsAndColumns<RowTwoPass3d>;
using OoplaceCC3dColumnTwoPassStrided = OoplaceRowsAndColumns<RowTwoPass3d>;
using InplaceCC3dColumnPlanStrided = InplaceRowsAndColumns<RowSubPlan3d>;
using OoplaceCC3dColumnPlanStrided = OoplaceRowsAndColumns<RowSubPlan3d>;
using InplaceCCNdColumnKernelStrided = InplaceRowsAndColumns<RowKernelsNd>;
using OoplaceCCNdColumnKernelStrided = OoplaceRowsAndColumns<RowKernelsNd>;
using InplaceCCNdColumnPlanStrided = InplaceRowsAndColumns<RowSubPlanNd>;
using OoplaceCCNdColumnPlanStrided = OoplaceRowsAndColumns<RowSubPlanNd>;

// Plan: one of the classes above; rank its dimension count; factors at the outermost header
// word, whose split the class fits. The tile width of the two-pass columns follows from the
// factory's cache sizes. No plan when a sub-plan cannot be built or a table part has no table.
template <class Plan>
std::unique_ptr<PlanInterface<Plan>> buildColumns(const seq::FftSeqFactoryCC<Real>& factory,
                                                  std::uint64_t rank, const Dim* dims,
                                                  const Dim& batch, const std::int32_t* factors,
                                                  const TwidTable<Real>& twid);

}  // namespace kelo::fft

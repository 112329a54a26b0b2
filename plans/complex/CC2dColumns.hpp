#pragma once
// Two-dimensional plans built from a one-dimensional sub-plan over the N0 rows of each item and
// a column step over its N1 columns, by the split of the outer length N0:
// - ColumnKernel: N0 is one vector radix: one vector-kernel call over all columns; no table part
//   of its own, the scratch is the sub-plan's.
// - ColumnTwoPass: N0 = r1·r2: the columns in tiles sized for the data caches, through the
//   scratch by an r1-point pass and back by a twiddled r2-point pass; the column twiddles follow
//   the sub-plan's part of the table.
// - ColumnPlan: N0 needs three passes or a chirp-z convolution: a vector-mode sub-plan over the
//   columns as interleaved transforms whose elements lie one row stride apart, its part of the
//   table after the sub-plan's.
// Out of place the row sub-plan writes the destination and every column step runs there, one per
// layout.
#include <cstdint>
#include <memory>

#include "core/Factory.hpp"
#include "plans/complex/columnSteps.hpp"
#include "plans/complex/itemPlan.hpp"
#include "plans/complex/subPlanSteps.hpp"

namespace kelo::fft {

namespace seq {
template <class T>
class FftSeqFactoryCC;
}

template <class Columns>
using InplaceRowsAndColumns = InplaceItemPlan<SubPlanRows<InplaceCC<Real>>, Columns>;
template <class Columns>
using OoplaceRowsAndColumns = OoplaceItemPlan<SubPlanRows<OoplaceCC<Real>>, Columns>;

extern template class InplaceOperations<InplaceRowsAndColumns<ColumnKernels>>;
extern template class OoplaceOperations<OoplaceRowsAndColumns<ColumnKernels>>;
extern template class InplaceOperations<InplaceRowsAndColumns<ColumnTwoPass>>;
extern template class OoplaceOperations<OoplaceRowsAndColumns<ColumnTwoPass>>;
extern template class InplaceOperations<InplaceRowsAndColumns<ColumnSubPlan>>;
extern template class OoplaceOperations<OoplaceRowsAndColumns<ColumnSubPlan>>;

using InplaceCC2dColumnKernel = InplaceRowsAndColumns<ColumnKernels>;
using OoplaceCC2dColumnKernel = OoplaceRowsAndColumns<ColumnKernels>;
using InplaceCC2dColumnTwoPass = InplaceRowsAndColumns<ColumnTwoPass>;
using OoplaceCC2dColumnTwoPass = OoplaceRowsAndColumns<ColumnTwoPass>;
using InplaceCC2dColumnPlan = InplaceRowsAndColumns<ColumnSubPlan>;
using OoplaceCC2dColumnPlan = OoplaceRowsAndColumns<ColumnSubPlan>;

// Plan: one of the six classes; factors at the outermost header word, whose split the class
// fits. The tile width of the two-pass columns follows from the factory's cache sizes. No plan
// when a sub-plan cannot be built or a table part has no table.
template <class Plan>
std::unique_ptr<PlanInterface<Plan>> buildCC2dColumns(const seq::FftSeqFactoryCC<Real>& factory,
                                                      const Dim* dims, const Dim& batch,
                                                      const std::uint32_t* factors,
                                                      const TwidTable<Real>& twid);

}  // namespace kelo::fft

#pragma once
// Two-dimensional column two-pass plans: the outer length splits into two vector radices,
// N0 = r1·r2. Per item, a one-dimensional sub-plan transforms the N0 rows; the N1 columns then
// go in tiles sized for the data caches through the scratch by an r1-point pass and back by a
// twiddled r2-point pass. The column twiddles lie behind the sub-plan's part of the table.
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

extern template class InplaceOperations<
    InplaceItemPlan<SubPlanRows<InplaceCC<Real>>, ColumnTwoPass>>;
extern template class OoplaceOperations<
    OoplaceItemPlan<SubPlanRows<OoplaceCC<Real>>, ColumnTwoPass>>;

class InplaceCC2dColumnTwoPass final
    : public InplaceItemPlan<SubPlanRows<InplaceCC<Real>>, ColumnTwoPass> {
 public:
  using InplaceItemPlan::InplaceItemPlan;
};

class OoplaceCC2dColumnTwoPass final
    : public OoplaceItemPlan<SubPlanRows<OoplaceCC<Real>>, ColumnTwoPass> {
 public:
  using OoplaceItemPlan::OoplaceItemPlan;
};

// Plan: the in-place or the out-of-place class; factors at the outermost header word [2][r1][r2];
// the tile width follows from the factory's cache sizes. No plan without a table or when the inner
// sub-plan cannot be built.
template <class Plan>
std::unique_ptr<PlanInterface<Plan>> buildCC2dColumnTwoPass(
    const seq::FftSeqFactoryCC<Real>& factory, const Dim* dims, const Dim& batch,
    const std::uint32_t* factors, const TwidTable<Real>& twid);

}  // namespace kelo::fft

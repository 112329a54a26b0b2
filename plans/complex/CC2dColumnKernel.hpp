#pragma once
// Two-dimensional column-kernel plans: the outer length N0 is one vector radix and the inner
// length needs more than one kernel. Per item, a one-dimensional sub-plan transforms the N0 rows
// and one call of the radix-N0 vector kernel transforms all N1 columns in place. No table part
// of their own; the scratch is the sub-plan's.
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
    InplaceItemPlan<SubPlanRows<InplaceCC<Real>>, ColumnKernels>>;
extern template class OoplaceOperations<
    OoplaceItemPlan<SubPlanRows<OoplaceCC<Real>>, ColumnKernels>>;

class InplaceCC2dColumnKernel final
    : public InplaceItemPlan<SubPlanRows<InplaceCC<Real>>, ColumnKernels> {
 public:
  using InplaceItemPlan::InplaceItemPlan;
};

class OoplaceCC2dColumnKernel final
    : public OoplaceItemPlan<SubPlanRows<OoplaceCC<Real>>, ColumnKernels> {
 public:
  using OoplaceItemPlan::OoplaceItemPlan;
};

// Plan: the in-place or the out-of-place class; factors at the outermost header word [1][N0]; no
// plan when the inner sub-plan cannot be built.
template <class Plan>
std::unique_ptr<PlanInterface<Plan>> buildCC2dColumnKernel(
    const seq::FftSeqFactoryCC<Real>& factory, const Dim* dims, const Dim& batch,
    const std::uint32_t* factors, const TwidTable<Real>& twid);

}  // namespace kelo::fft

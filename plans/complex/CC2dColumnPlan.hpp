#pragma once
// Two-dimensional column-plan plans: the outer length needs three passes or a chirp-z
// convolution. Per item, a one-dimensional sub-plan transforms the N0 rows and a vector-mode
// sub-plan transforms the N1 columns as interleaved transforms whose elements lie one row stride
// apart; out of place there is one column sub-plan per layout, both running on the destination.
#include <cstdint>
#include <memory>

#include "core/Factory.hpp"
#include "plans/complex/itemPlan.hpp"
#include "plans/complex/subPlanSteps.hpp"

namespace kelo::fft {

namespace seq {
template <class T>
class FftSeqFactoryCC;
}

extern template class InplaceOperations<
    InplaceItemPlan<SubPlanRows<InplaceCC<Real>>, ColumnSubPlan>>;
extern template class OoplaceOperations<
    OoplaceItemPlan<SubPlanRows<OoplaceCC<Real>>, ColumnSubPlan>>;

class InplaceCC2dColumnPlan final
    : public InplaceItemPlan<SubPlanRows<InplaceCC<Real>>, ColumnSubPlan> {
 public:
  using InplaceItemPlan::InplaceItemPlan;
};

class OoplaceCC2dColumnPlan final
    : public OoplaceItemPlan<SubPlanRows<OoplaceCC<Real>>, ColumnSubPlan> {
 public:
  using OoplaceItemPlan::OoplaceItemPlan;
};

// Plan: the in-place or the out-of-place class; factors at the outermost header word; no plan when
// a sub-plan cannot be built.
template <class Plan>
std::unique_ptr<PlanInterface<Plan>> buildCC2dColumnPlan(const seq::FftSeqFactoryCC<Real>& factory,
                                                         const Dim* dims, const Dim& batch,
                                                         const std::uint32_t* factors,
                                                         const TwidTable<Real>& twid);

}  // namespace kelo::fft

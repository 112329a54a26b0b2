#pragma once
// The steps of the multi-dimensional plans that run sub-plans: the inner sub-plan over the rows
// of an item, and the vector-mode column sub-plan over its outermost dimension.
#include <cstdint>
#include <memory>
#include <string>

#include "core/Factory.hpp"
#include "plans/complex/itemPlan.hpp"
#include "simd/precision.hpp"

namespace kelo::fft {

// One operation of a sub-plan; the scaled one when scale is not null.
template <bool Backward>
void runPlan(const InplaceCC<Real>& plan, const Real* scale, Real* data, Real* work) {
  if constexpr (Backward) {
    if (scale)
      plan.backwardScaled(scale, data, work);
    else
      plan.backward(data, work);
  } else {
    if (scale)
      plan.forwardScaled(scale, data, work);
    else
      plan.forward(data, work);
  }
}

template <bool Backward>
void runPlan(const OoplaceCC<Real>& plan, const Real* scale, const Real* src, Real* dst,
             Real* work) {
  if constexpr (Backward) {
    if (scale)
      plan.backwardScaled(scale, src, dst, work);
    else
      plan.backward(src, dst, work);
  } else {
    if (scale)
      plan.forwardScaled(scale, src, dst, work);
    else
      plan.forward(src, dst, work);
  }
}

// The inner sub-plan over the rows of an item (Plan: InplaceCC<Real> or OoplaceCC<Real>).
template <class Plan>
struct SubPlanRows {
  std::unique_ptr<Plan> plan;

  std::uint64_t workSize() const { return plan->workSize(); }
  std::string lengths() const { return outerLengths(plan->toString()); }

  template <bool Backward>
  void run(const Real* scale, Real* data, Real* work) const {
    runPlan<Backward>(*plan, scale, data, work);
  }
  template <bool Backward>
  void run(const Real* scale, const Real* src, Real* dst, Real* work) const {
    runPlan<Backward>(*plan, scale, src, dst, work);
  }
};

// The column sub-plan: an in-place vector-mode plan over the interleaved columns of an item.
struct ColumnSubPlan {
  std::unique_ptr<InplaceCC<Real>> plan;

  std::uint64_t workSize() const { return plan->workSize(); }

  template <bool Backward>
  void run(Real* item, Real* work) const {
    runPlan<Backward>(*plan, nullptr, item, work);
  }
};

}  // namespace kelo::fft

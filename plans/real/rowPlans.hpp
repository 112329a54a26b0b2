#pragma once
// What the one-dimensional real plans share: a batch of real rows and their half-spectrum rows,
// transformed by the plan's Rows:
//   rows.length() is the real length n;
//   rows.workSize() the scratch it needs;
//   rows.run<Backward>(scale, howmany, in, inDist, out, outDist, work) transforms howmany rows
//   from in to out (the same rows in place), scale null for the unscaled operations.
// Forward reads real rows and writes half-spectrum rows, backward the reverse; out of place,
// forward reads with idist and writes with odist, backward reads with odist and writes with idist,
// and the source is never written.
#include <cstdint>
#include <string>
#include <utility>

#include "core/Factory.hpp"
#include "plans/complex/description.hpp"
#include "plans/complex/operations.hpp"

namespace kelo::fft {

template <class Rows>
class InplaceRealRows : public InplaceOperations<InplaceRealRows<Rows>, InplaceRC<Real>> {
 public:
  std::uint64_t workSize() const final { return rows_.workSize(); }
  std::string toString() const final {
    return describePlan("InplaceRC", rows_.length(), PlanMode::Batched, howmany_);
  }

  template <bool Backward>
  void run(const Real* scale, Real* data, Real* work) const {
    rows_.template run<Backward>(scale, howmany_, data, dist_, data, dist_, work);
  }

 protected:
  InplaceRealRows(Rows rows, std::int64_t howmany, std::int64_t dist)
      : rows_(std::move(rows)), howmany_(howmany), dist_(dist) {}

 private:
  Rows rows_;
  std::int64_t howmany_;
  std::int64_t dist_;
};

template <class Rows>
class OoplaceRealRows : public OoplaceOperations<OoplaceRealRows<Rows>, OoplaceRC<Real>> {
 public:
  std::uint64_t workSize() const final { return rows_.workSize(); }
  std::string toString() const final {
    return describePlan("OoplaceRC", rows_.length(), PlanMode::Batched, howmany_);
  }

  template <bool Backward>
  void run(const Real* scale, const Real* src, Real* dst, Real* work) const {
    if constexpr (Backward)
      rows_.template run<true>(scale, howmany_, src, odist_, dst, idist_, work);
    else
      rows_.template run<false>(scale, howmany_, src, idist_, dst, odist_, work);
  }

 protected:
  OoplaceRealRows(Rows rows, std::int64_t howmany, std::int64_t idist, std::int64_t odist)
      : rows_(std::move(rows)), howmany_(howmany), idist_(idist), odist_(odist) {}

 private:
  Rows rows_;
  std::int64_t howmany_;
  std::int64_t idist_;
  std::int64_t odist_;
};

// One operation of a sub-plan (complex or real, in place or out of place): forward or backward,
// scaled when scale is not null.
template <bool Backward, class Plan>
void runSubPlan(const Plan& plan, const Real* scale, Real* data, Real* work) {
  if (scale == nullptr) {
    if constexpr (Backward) plan.backward(data, work);
    else plan.forward(data, work);
  } else {
    if constexpr (Backward) plan.backwardScaled(scale, data, work);
    else plan.forwardScaled(scale, data, work);
  }
}

template <bool Backward, class Plan>
void runSubPlan(const Plan& plan, const Real* scale, const Real* src, Real* dst, Real* work) {
  if (scale == nullptr) {
    if constexpr (Backward) plan.backward(src, dst, work);
    else plan.forward(src, dst, work);
  } else {
    if constexpr (Backward) plan.backwardScaled(scale, src, dst, work);
    else plan.forwardScaled(scale, src, dst, work);
  }
}

}  // namespace kelo::fft

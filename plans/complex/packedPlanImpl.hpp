/*
 * Runs a batch of packed transforms one after another through a single Core, which holds the
 * passes and the twiddle reference. The constructors settle the distances once, so the run loops
 * only step pointers. Each transform uses the same scratch, which is why workSize stays at one
 * transform however large the batch is, and why two runs at the same time need separate work
 * buffers.
 */
#pragma once
// The members of the packed multi-pass plans; included by the source of each plan class, which
// instantiates them (and their operations) for its Core.
#include <utility>

#include "plans/complex/batchLayout.hpp"
#include "plans/complex/description.hpp"
#include "plans/complex/operationsImpl.hpp"
#include "plans/complex/packedPlan.hpp"

namespace kelo::fft {

// For n = 256 one transform is 512 scalars, and an idist of 0 becomes 512 too. The twiddle
// reference is moved into the core, so the plan keeps no second one.
template <class Core>
InplacePackedPlan<Core>::InplacePackedPlan(std::int64_t n, std::int64_t howmany,
                                           std::int64_t idist, const std::int32_t* factors,
                                           TwidTable<Real> twid)
    : scalars_(2 * n),
      howmany_(howmany),
      idist_(packedDistance(idist, n)),
      core_(factors, std::move(twid)) {}

template <class Core>
template <bool Backward>
void InplacePackedPlan<Core>::run(const Real* scale, Real* data, Real* work) const {
  // The same pointer goes in as input and output, which relies on the core reading a whole
  // transform before writing it.
  for (std::int64_t t = 0; t < howmany_; ++t, data += idist_)
    core_.template transform<Backward>(scale, data, data, work);
}
template <class Core>
std::string InplacePackedPlan<Core>::toString() const {
  // Halving the scalar count gives back n, which is not stored separately.
  return describePlan(true, scalars_ / 2, PlanMode::Batched, howmany_);
}

template <class Core>
OoplacePackedPlan<Core>::OoplacePackedPlan(std::int64_t n, std::int64_t howmany,
                                           std::int64_t idist, std::int64_t odist,
                                           const std::int32_t* factors, TwidTable<Real> twid)
    : scalars_(2 * n),
      howmany_(howmany),
      idist_(packedDistance(idist, n)),
      odist_(packedDistance(odist, n)),
      core_(factors, std::move(twid)) {}

// Backward reads transforms odist apart and writes them idist apart.
template <class Core>
template <bool Backward>
void OoplacePackedPlan<Core>::run(const Real* scale, const Real* src, Real* dst,
                                  Real* work) const {
  // With idist 512 and odist 600, backward moves src by 600 and dst by 512 per transform.
  const std::int64_t srcStep = Backward ? odist_ : idist_;
  const std::int64_t dstStep = Backward ? idist_ : odist_;
  for (std::int64_t t = 0; t < howmany_; ++t, src += srcStep, dst += dstStep)
    core_.template transform<Backward>(scale, src, dst, work);
}
template <class Core>
std::string OoplacePackedPlan<Core>::toString() const {
  return describePlan(false, scalars_ / 2, PlanMode::Batched, howmany_);
}

}  // namespace kelo::fft

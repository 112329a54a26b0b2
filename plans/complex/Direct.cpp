#include "plans/complex/Direct.hpp"

#include "plans/complex/description.hpp"
#include "plans/complex/kernelLookup.hpp"

namespace kelo::fft {
namespace {

std::int64_t packedDistance(std::int64_t dist, std::int64_t n) { return dist == 0 ? 2 * n : dist; }

}  // namespace

InplaceCCDirect::InplaceCCDirect(std::int64_t n, std::int64_t howmany, std::int64_t idist)
    : n_(n),
      howmany_(howmany),
      idist_(packedDistance(idist, n)),
      forwardKernel_(directEntries(n)[4].inplace),
      backwardKernel_(directEntries(n)[0].inplace),
      forwardScaledKernel_(directEntries(n)[6].inplace),
      backwardScaledKernel_(directEntries(n)[2].inplace) {}

void InplaceCCDirect::forward(Real* data, Real*) const {
  if (howmany_ > 0) forwardKernel_(howmany_, idist_, nullptr, data);
}
void InplaceCCDirect::backward(Real* data, Real*) const {
  if (howmany_ > 0) backwardKernel_(howmany_, idist_, nullptr, data);
}
void InplaceCCDirect::forwardScaled(const Real* scale, Real* data, Real*) const {
  if (howmany_ > 0) forwardScaledKernel_(howmany_, idist_, scale, data);
}
void InplaceCCDirect::backwardScaled(const Real* scale, Real* data, Real*) const {
  if (howmany_ > 0) backwardScaledKernel_(howmany_, idist_, scale, data);
}
std::string InplaceCCDirect::toString() const {
  return describePlan(true, n_, PlanMode::Batched, howmany_);
}

OoplaceCCDirect::OoplaceCCDirect(std::int64_t n, std::int64_t howmany, std::int64_t idist,
                                 std::int64_t odist)
    : n_(n),
      howmany_(howmany),
      idist_(packedDistance(idist, n)),
      odist_(packedDistance(odist, n)),
      forwardKernel_(directEntries(n)[5].ooplace),
      backwardKernel_(directEntries(n)[1].ooplace),
      forwardScaledKernel_(directEntries(n)[7].ooplace),
      backwardScaledKernel_(directEntries(n)[3].ooplace) {}

// Backward reads with the output layout and writes with the input layout.
void OoplaceCCDirect::forward(const Real* src, Real* dst, Real*) const {
  if (howmany_ > 0) forwardKernel_(howmany_, idist_, odist_, nullptr, src, dst);
}
void OoplaceCCDirect::backward(const Real* src, Real* dst, Real*) const {
  if (howmany_ > 0) backwardKernel_(howmany_, odist_, idist_, nullptr, src, dst);
}
void OoplaceCCDirect::forwardScaled(const Real* scale, const Real* src, Real* dst, Real*) const {
  if (howmany_ > 0) forwardScaledKernel_(howmany_, idist_, odist_, scale, src, dst);
}
void OoplaceCCDirect::backwardScaled(const Real* scale, const Real* src, Real* dst, Real*) const {
  if (howmany_ > 0) backwardScaledKernel_(howmany_, odist_, idist_, scale, src, dst);
}
std::string OoplaceCCDirect::toString() const {
  return describePlan(false, n_, PlanMode::Batched, howmany_);
}

}  // namespace kelo::fft

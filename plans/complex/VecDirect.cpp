#include "plans/complex/VecDirect.hpp"

#include <algorithm>

#include "plans/complex/description.hpp"

namespace kelo::fft {

// Interleaved: transform t is column t, so the whole batch is one call.
void InplaceCCVecDirect::forward(Real* data, Real*) const {
  kernels_.forward(howmany_, istride_, nullptr, data);
}
void InplaceCCVecDirect::backward(Real* data, Real*) const {
  kernels_.backward(howmany_, istride_, nullptr, data);
}
void InplaceCCVecDirect::forwardScaled(const Real* scale, Real* data, Real*) const {
  kernels_.forwardScaled(howmany_, istride_, scale, data);
}
void InplaceCCVecDirect::backwardScaled(const Real* scale, Real* data, Real*) const {
  kernels_.backwardScaled(howmany_, istride_, scale, data);
}
std::string InplaceCCVecDirect::toString() const {
  return describePlan(true, n_, PlanMode::Vector, howmany_);
}

void OoplaceCCVecDirect::forward(const Real* src, Real* dst, Real*) const {
  kernels_.forward(howmany_, istride_, ostride_, nullptr, src, dst);
}
void OoplaceCCVecDirect::backward(const Real* src, Real* dst, Real*) const {
  kernels_.backward(howmany_, ostride_, istride_, nullptr, src, dst);
}
void OoplaceCCVecDirect::forwardScaled(const Real* scale, const Real* src, Real* dst,
                                       Real*) const {
  kernels_.forwardScaled(howmany_, istride_, ostride_, scale, src, dst);
}
void OoplaceCCVecDirect::backwardScaled(const Real* scale, const Real* src, Real* dst,
                                        Real*) const {
  kernels_.backwardScaled(howmany_, ostride_, istride_, scale, src, dst);
}
std::string OoplaceCCVecDirect::toString() const {
  return describePlan(false, n_, PlanMode::Vector, howmany_);
}

void InplaceCCVecDirectStrided::run(InplaceKernel kernel, const Real* scale, Real* data) const {
  for (std::int64_t rest = howmany_; rest > 0; rest -= chunk_, data += idist_)
    kernel(std::min(rest, chunk_), istride_, scale, data);
}
void InplaceCCVecDirectStrided::forward(Real* data, Real*) const {
  run(kernels_.forward, nullptr, data);
}
void InplaceCCVecDirectStrided::backward(Real* data, Real*) const {
  run(kernels_.backward, nullptr, data);
}
void InplaceCCVecDirectStrided::forwardScaled(const Real* scale, Real* data, Real*) const {
  run(kernels_.forwardScaled, scale, data);
}
void InplaceCCVecDirectStrided::backwardScaled(const Real* scale, Real* data, Real*) const {
  run(kernels_.backwardScaled, scale, data);
}
std::string InplaceCCVecDirectStrided::toString() const {
  return describePlan(true, n_, PlanMode::Vector, howmany_);
}

void OoplaceCCVecDirectStrided::run(OoplaceKernel kernel, const Real* scale,
                                    std::int64_t srcStride, std::int64_t srcStep,
                                    std::int64_t dstStride, std::int64_t dstStep,
                                    const Real* src, Real* dst) const {
  for (std::int64_t rest = howmany_; rest > 0; rest -= chunk_, src += srcStep, dst += dstStep)
    kernel(std::min(rest, chunk_), srcStride, dstStride, scale, src, dst);
}
// Backward reads with the output layout and writes with the input layout.
void OoplaceCCVecDirectStrided::forward(const Real* src, Real* dst, Real*) const {
  run(kernels_.forward, nullptr, istride_, inStep_, ostride_, outStep_, src, dst);
}
void OoplaceCCVecDirectStrided::backward(const Real* src, Real* dst, Real*) const {
  run(kernels_.backward, nullptr, ostride_, outStep_, istride_, inStep_, src, dst);
}
void OoplaceCCVecDirectStrided::forwardScaled(const Real* scale, const Real* src, Real* dst,
                                              Real*) const {
  run(kernels_.forwardScaled, scale, istride_, inStep_, ostride_, outStep_, src, dst);
}
void OoplaceCCVecDirectStrided::backwardScaled(const Real* scale, const Real* src, Real* dst,
                                               Real*) const {
  run(kernels_.backwardScaled, scale, ostride_, outStep_, istride_, inStep_, src, dst);
}
std::string OoplaceCCVecDirectStrided::toString() const {
  return describePlan(false, n_, PlanMode::Vector, howmany_);
}

}  // namespace kelo::fft

#include "plans/complex/VecTwoPass.hpp"

#include <algorithm>

#include "plans/complex/columnBlock.hpp"
#include "plans/complex/columnPasses.hpp"
#include "plans/complex/description.hpp"
#include "plans/complex/kernelLookup.hpp"
#include "plans/complex/twiddles.hpp"
#include "plans/complex/vectorMode.hpp"

namespace kelo::fft {

TwoPassKernels::TwoPassKernels(std::int64_t r1, std::int64_t r2)
    : pass1Forward(vectorEntries(r1)[7].ooplace),
      pass1Backward(vectorEntries(r1)[1].ooplace),
      pass2Forward(vectorEntries(r2)[7].ooplace),
      pass2Backward(vectorEntries(r2)[1].ooplace),
      pass2ForwardTwiddled(vectorEntries(r2)[11].ooplace),
      pass2BackwardTwiddled(vectorEntries(r2)[5].ooplace),
      pass1ForwardScaled(vectorEntries(r1)[9].ooplace),
      pass1BackwardScaled(vectorEntries(r1)[3].ooplace) {}

InplaceCCVecTwoPass::InplaceCCVecTwoPass(std::uint32_t l1Size, std::uint32_t l2Size,
                                         std::int64_t n, std::int64_t istride,
                                         std::int64_t howmany, std::int64_t idist,
                                         const std::uint32_t* factors, TwidTable<Real> twid)
    : n_(n),
      istride_(vectorStride(istride)),
      howmany_(howmany),
      block_(unitComplexStride(idist) ? columnBlock(n, howmany, l1Size, l2Size) : 1),
      step_(unitComplexStride(idist) ? 2 * block_ : idist),
      r1_(static_cast<std::int32_t>(factors[1])),
      r2_(static_cast<std::int32_t>(factors[2])),
      twid_(takeColumnTable(std::move(twid), factors)),
      kernels_(r1_, r2_) {}

template <bool Backward>
void InplaceCCVecTwoPass::run(const Real* scale, Real* data, Real* work) const {
  for (std::int64_t rest = howmany_; rest > 0; rest -= block_, data += step_)
    twoPassBlock<Backward>(kernels_, scale, std::min(rest, block_), block_, r1_, r2_, twid_.get(),
                           data, istride_, data, istride_, work);
}
void InplaceCCVecTwoPass::forward(Real* data, Real* work) const {
  run<false>(nullptr, data, work);
}
void InplaceCCVecTwoPass::backward(Real* data, Real* work) const {
  run<true>(nullptr, data, work);
}
void InplaceCCVecTwoPass::forwardScaled(const Real* scale, Real* data, Real* work) const {
  run<false>(scale, data, work);
}
void InplaceCCVecTwoPass::backwardScaled(const Real* scale, Real* data, Real* work) const {
  run<true>(scale, data, work);
}
std::uint64_t InplaceCCVecTwoPass::workSize() const {
  return static_cast<std::uint64_t>(2 * n_ * block_);
}
std::string InplaceCCVecTwoPass::toString() const {
  return describePlan(true, n_, PlanMode::Vector, howmany_);
}

OoplaceCCVecTwoPass::OoplaceCCVecTwoPass(std::uint32_t l1Size, std::uint32_t l2Size,
                                         std::int64_t n, std::int64_t istride,
                                         std::int64_t ostride, const Dim& batch,
                                         const std::uint32_t* factors, TwidTable<Real> twid)
    : n_(n),
      istride_(vectorStride(istride)),
      ostride_(vectorStride(ostride)),
      howmany_(batch.n),
      block_(interleavedBatch(batch) ? columnBlock(n, batch.n, l1Size, l2Size) : 1),
      inStep_(interleavedBatch(batch) ? 2 * block_ : spreadDistance(batch.istride, n, istride_)),
      outStep_(interleavedBatch(batch) ? 2 * block_ : spreadDistance(batch.ostride, n, ostride_)),
      r1_(static_cast<std::int32_t>(factors[1])),
      r2_(static_cast<std::int32_t>(factors[2])),
      twid_(takeColumnTable(std::move(twid), factors)),
      kernels_(r1_, r2_) {}

// Backward reads with the output layout and writes with the input layout.
template <bool Backward>
void OoplaceCCVecTwoPass::run(const Real* scale, const Real* src, Real* dst, Real* work) const {
  const std::int64_t srcStride = Backward ? ostride_ : istride_;
  const std::int64_t dstStride = Backward ? istride_ : ostride_;
  const std::int64_t srcStep = Backward ? outStep_ : inStep_;
  const std::int64_t dstStep = Backward ? inStep_ : outStep_;
  for (std::int64_t rest = howmany_; rest > 0; rest -= block_, src += srcStep, dst += dstStep)
    twoPassBlock<Backward>(kernels_, scale, std::min(rest, block_), block_, r1_, r2_, twid_.get(),
                           src, srcStride, dst, dstStride, work);
}
void OoplaceCCVecTwoPass::forward(const Real* src, Real* dst, Real* work) const {
  run<false>(nullptr, src, dst, work);
}
void OoplaceCCVecTwoPass::backward(const Real* src, Real* dst, Real* work) const {
  run<true>(nullptr, src, dst, work);
}
void OoplaceCCVecTwoPass::forwardScaled(const Real* scale, const Real* src, Real* dst,
                                        Real* work) const {
  run<false>(scale, src, dst, work);
}
void OoplaceCCVecTwoPass::backwardScaled(const Real* scale, const Real* src, Real* dst,
                                         Real* work) const {
  run<true>(scale, src, dst, work);
}
std::uint64_t OoplaceCCVecTwoPass::workSize() const {
  return static_cast<std::uint64_t>(2 * n_ * block_);
}
std::string OoplaceCCVecTwoPass::toString() const {
  return describePlan(false, n_, PlanMode::Vector, howmany_);
}

}  // namespace kelo::fft

#include "plans/complex/VecThreePass.hpp"

#include <algorithm>

#include "plans/complex/columnBlock.hpp"
#include "plans/complex/columnPasses.hpp"
#include "plans/complex/description.hpp"
#include "plans/complex/kernelLookup.hpp"
#include "plans/complex/twiddles.hpp"
#include "plans/complex/vectorMode.hpp"

namespace kelo::fft {

ThreePassKernels::ThreePassKernels(std::int64_t r1, std::int64_t r2, std::int64_t r3)
    : pass1Forward(vectorEntries(r1)[7].ooplace),
      pass1Backward(vectorEntries(r1)[1].ooplace),
      pass2Forward(vectorEntries(r2)[6].inplace),
      pass2Backward(vectorEntries(r2)[0].inplace),
      pass2ForwardTwiddled(vectorEntries(r2)[10].inplace),
      pass2BackwardTwiddled(vectorEntries(r2)[4].inplace),
      pass3Forward(vectorEntries(r3)[7].ooplace),
      pass3Backward(vectorEntries(r3)[1].ooplace),
      pass3ForwardTwiddled(vectorEntries(r3)[11].ooplace),
      pass3BackwardTwiddled(vectorEntries(r3)[5].ooplace),
      pass1ForwardScaled(vectorEntries(r1)[9].ooplace),
      pass1BackwardScaled(vectorEntries(r1)[3].ooplace) {}

InplaceCCVecThreePass::InplaceCCVecThreePass(std::uint32_t l1Size, std::uint32_t l2Size,
                                             const Dim& dim, std::int64_t howmany,
                                             std::int64_t idist, const std::uint32_t* factors,
                                             TwidTable<Real> twid)
    : istride_(vectorStride(dim.istride)),
      howmany_(howmany),
      block_(unitComplexStride(idist) ? columnBlock(dim.n, howmany, l1Size, l2Size) : 1),
      step_(unitComplexStride(idist) ? 2 * block_ : idist),
      r1_(static_cast<std::int32_t>(factors[1])),
      r2_(static_cast<std::int32_t>(factors[2])),
      r3_(static_cast<std::int32_t>(factors[3])),
      twid_(takeColumnTable(std::move(twid), factors)),
      kernels_(r1_, r2_, r3_) {}

template <bool Backward>
void InplaceCCVecThreePass::run(const Real* scale, Real* data, Real* work) const {
  for (std::int64_t rest = howmany_; rest > 0; rest -= block_, data += step_)
    threePassBlock<Backward>(kernels_, scale, std::min(rest, block_), r1_, r2_, r3_, twid_.get(),
                             data, istride_, data, istride_, work);
}
void InplaceCCVecThreePass::forward(Real* data, Real* work) const {
  run<false>(nullptr, data, work);
}
void InplaceCCVecThreePass::backward(Real* data, Real* work) const {
  run<true>(nullptr, data, work);
}
void InplaceCCVecThreePass::forwardScaled(const Real* scale, Real* data, Real* work) const {
  run<false>(scale, data, work);
}
void InplaceCCVecThreePass::backwardScaled(const Real* scale, Real* data, Real* work) const {
  run<true>(scale, data, work);
}
std::uint64_t InplaceCCVecThreePass::workSize() const {
  return static_cast<std::uint64_t>(2 * r1_ * r2_ * r3_ * block_);
}
std::string InplaceCCVecThreePass::toString() const {
  return describePlan(true, r1_ * r2_ * r3_, PlanMode::Vector, howmany_);
}

OoplaceCCVecThreePass::OoplaceCCVecThreePass(std::uint32_t l1Size, std::uint32_t l2Size,
                                             const Dim& dim, const Dim& batch,
                                             const std::uint32_t* factors, TwidTable<Real> twid)
    : istride_(vectorStride(dim.istride)),
      ostride_(vectorStride(dim.ostride)),
      howmany_(batch.n),
      block_(interleavedBatch(batch) ? columnBlock(dim.n, batch.n, l1Size, l2Size) : 1),
      inStep_(interleavedBatch(batch) ? 2 * block_
                                      : spreadDistance(batch.istride, dim.n, istride_)),
      outStep_(interleavedBatch(batch) ? 2 * block_
                                       : spreadDistance(batch.ostride, dim.n, ostride_)),
      r1_(static_cast<std::int32_t>(factors[1])),
      r2_(static_cast<std::int32_t>(factors[2])),
      r3_(static_cast<std::int32_t>(factors[3])),
      twid_(takeColumnTable(std::move(twid), factors)),
      kernels_(r1_, r2_, r3_) {}

// Backward reads with the output layout and writes with the input layout.
template <bool Backward>
void OoplaceCCVecThreePass::run(const Real* scale, const Real* src, Real* dst,
                                Real* work) const {
  const std::int64_t srcStride = Backward ? ostride_ : istride_;
  const std::int64_t dstStride = Backward ? istride_ : ostride_;
  const std::int64_t srcStep = Backward ? outStep_ : inStep_;
  const std::int64_t dstStep = Backward ? inStep_ : outStep_;
  for (std::int64_t rest = howmany_; rest > 0; rest -= block_, src += srcStep, dst += dstStep)
    threePassBlock<Backward>(kernels_, scale, std::min(rest, block_), r1_, r2_, r3_, twid_.get(),
                             src, srcStride, dst, dstStride, work);
}
void OoplaceCCVecThreePass::forward(const Real* src, Real* dst, Real* work) const {
  run<false>(nullptr, src, dst, work);
}
void OoplaceCCVecThreePass::backward(const Real* src, Real* dst, Real* work) const {
  run<true>(nullptr, src, dst, work);
}
void OoplaceCCVecThreePass::forwardScaled(const Real* scale, const Real* src, Real* dst,
                                          Real* work) const {
  run<false>(scale, src, dst, work);
}
void OoplaceCCVecThreePass::backwardScaled(const Real* scale, const Real* src, Real* dst,
                                           Real* work) const {
  run<true>(scale, src, dst, work);
}
std::uint64_t OoplaceCCVecThreePass::workSize() const {
  return static_cast<std::uint64_t>(2 * r1_ * r2_ * r3_ * block_);
}
std::string OoplaceCCVecThreePass::toString() const {
  return describePlan(false, r1_ * r2_ * r3_, PlanMode::Vector, howmany_);
}

}  // namespace kelo::fft

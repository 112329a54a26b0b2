#include "plans/complex/VecRadix16.hpp"

#include <algorithm>
#include <utility>

#include "plans/complex/columnBlock.hpp"
#include "plans/complex/description.hpp"
#include "plans/complex/kernelLookup.hpp"
#include "plans/complex/radix16Recursion.hpp"
#include "plans/complex/twiddles.hpp"
#include "plans/complex/vectorMode.hpp"

namespace kelo::fft {

VecRadix16Core::VecRadix16Core(const std::uint32_t* factors, TwidTable<Real> table)
    : r1(static_cast<std::int32_t>(factors[1])),
      rows(r1 << (4 * radix16Levels(factors))),
      r3(static_cast<std::int32_t>(factors[3])),
      twid(takeColumnTable(std::move(table), factors)),
      pass1(r1),
      pass3Forward(vectorEntries(r3)[vectorVariant(true, VecPlain, true)].ooplace),
      pass3Backward(vectorEntries(r3)[vectorVariant(false, VecPlain, true)].ooplace),
      pass3ForwardTwiddled(vectorEntries(r3)[vectorVariant(true, VecTwiddled, true)].ooplace),
      pass3BackwardTwiddled(vectorEntries(r3)[vectorVariant(false, VecTwiddled, true)].ooplace) {}

// The recursion leaves row m1 of the group's N-point transforms in work, element group j3 at
// 2·(m1·r3 + j3)·w; the last pass transforms each row across its r3 groups, twiddled from
// m1 = 1 on by the runs that follow the radix-16 part, and writes output m3 at element m1 + N·m3.
template <bool Backward>
void VecRadix16Core::group(const Real* scale, std::int64_t w, const Real* src,
                           std::int64_t srcStride, Real* dst, std::int64_t dstStride,
                           Real* work) const {
  const Radix16Shape shape{r1, w, srcStride, r3 * w};
  const Real* tw = radix16Recursion<Backward>(shape, 2 * rows * r3 * w, rows, srcStride * r3,
                                              pass1.pick<Backward>(scale), scale, twid.get(),
                                              src, work);
  const OoplaceKernel plain = Backward ? pass3Backward : pass3Forward;
  const OoplaceKernel twiddled = Backward ? pass3BackwardTwiddled : pass3ForwardTwiddled;
  const std::int64_t outRows = dstStride * rows;
  plain(w, 2 * w, outRows, nullptr, work, dst);
  for (std::int64_t m1 = 1; m1 < rows; ++m1)
    twiddled(w, 2 * w, outRows, tw + 2 * (m1 - 1) * (r3 - 1), work + 2 * w * r3 * m1,
             dst + m1 * dstStride);
}

InplaceCCVecRadix16::InplaceCCVecRadix16(std::uint32_t l1Size, std::uint32_t l2Size,
                                         std::int64_t n, std::int64_t istride,
                                         std::int64_t howmany, std::int64_t idist,
                                         const std::uint32_t* factors, TwidTable<Real> twid)
    : scalars_(2 * n),
      istride_(vectorStride(istride)),
      howmany_(howmany),
      block_(unitComplexStride(idist) ? columnBlock(n, howmany, l1Size, l2Size) : 1),
      step_(unitComplexStride(idist) ? 2 * block_ : spreadDistance(idist, n, istride_)),
      core_(factors, std::move(twid)) {}

template <bool Backward>
void InplaceCCVecRadix16::run(const Real* scale, Real* data, Real* work) const {
  for (std::int64_t rest = howmany_; rest > 0; rest -= block_, data += step_)
    core_.group<Backward>(scale, std::min(rest, block_), data, istride_, data, istride_, work);
}
void InplaceCCVecRadix16::forward(Real* data, Real* work) const {
  run<false>(nullptr, data, work);
}
void InplaceCCVecRadix16::backward(Real* data, Real* work) const {
  run<true>(nullptr, data, work);
}
void InplaceCCVecRadix16::forwardScaled(const Real* scale, Real* data, Real* work) const {
  run<false>(scale, data, work);
}
void InplaceCCVecRadix16::backwardScaled(const Real* scale, Real* data, Real* work) const {
  run<true>(scale, data, work);
}
std::uint64_t InplaceCCVecRadix16::workSize() const {
  return static_cast<std::uint64_t>(scalars_ * block_);
}
std::string InplaceCCVecRadix16::toString() const {
  return describePlan(true, scalars_ / 2, PlanMode::Vector, howmany_);
}

OoplaceCCVecRadix16::OoplaceCCVecRadix16(std::uint32_t l1Size, std::uint32_t l2Size,
                                         std::int64_t n, std::int64_t istride,
                                         std::int64_t ostride, const Dim& batch,
                                         const std::uint32_t* factors, TwidTable<Real> twid)
    : scalars_(2 * n),
      istride_(vectorStride(istride)),
      ostride_(vectorStride(ostride)),
      howmany_(batch.n),
      block_(interleavedBatch(batch) ? columnBlock(n, batch.n, l1Size, l2Size) : 1),
      inStep_(interleavedBatch(batch) ? 2 * block_ : spreadDistance(batch.istride, n, istride_)),
      outStep_(interleavedBatch(batch) ? 2 * block_ : spreadDistance(batch.ostride, n, ostride_)),
      core_(factors, std::move(twid)) {}

// Backward reads with the output layout and writes with the input layout.
template <bool Backward>
void OoplaceCCVecRadix16::run(const Real* scale, const Real* src, Real* dst, Real* work) const {
  const std::int64_t srcStride = Backward ? ostride_ : istride_;
  const std::int64_t dstStride = Backward ? istride_ : ostride_;
  const std::int64_t srcStep = Backward ? outStep_ : inStep_;
  const std::int64_t dstStep = Backward ? inStep_ : outStep_;
  for (std::int64_t rest = howmany_; rest > 0; rest -= block_, src += srcStep, dst += dstStep)
    core_.group<Backward>(scale, std::min(rest, block_), src, srcStride, dst, dstStride, work);
}
void OoplaceCCVecRadix16::forward(const Real* src, Real* dst, Real* work) const {
  run<false>(nullptr, src, dst, work);
}
void OoplaceCCVecRadix16::backward(const Real* src, Real* dst, Real* work) const {
  run<true>(nullptr, src, dst, work);
}
void OoplaceCCVecRadix16::forwardScaled(const Real* scale, const Real* src, Real* dst,
                                        Real* work) const {
  run<false>(scale, src, dst, work);
}
void OoplaceCCVecRadix16::backwardScaled(const Real* scale, const Real* src, Real* dst,
                                         Real* work) const {
  run<true>(scale, src, dst, work);
}
std::uint64_t OoplaceCCVecRadix16::workSize() const {
  return static_cast<std::uint64_t>(scalars_ * block_);
}
std::string OoplaceCCVecRadix16::toString() const {
  return describePlan(false, scalars_ / 2, PlanMode::Vector, howmany_);
}

}  // namespace kelo::fft

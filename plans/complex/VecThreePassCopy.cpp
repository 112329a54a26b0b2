/*
 * Runs a three-pass transform on groups of h transforms that copyThroughBuffer hands to a
 * callback. Each public transform method forwards to run, which fixes the direction at compile
 * time and splits work into a group buffer and a pass buffer. The plans keep no scratch of their
 * own, so calls that overlap in time need separate work buffers of workSize() scalars.
 */
#include "plans/complex/VecThreePassCopy.hpp"

#include "plans/complex/columnPasses.hpp"
#include "plans/complex/copyThroughBuffer.hpp"
#include "plans/complex/description.hpp"
#include "plans/complex/twiddles.hpp"

namespace kelo::fft {

// The radices are declared before kernels_ in the class, so they are already set when kernels_ is
// built from them; keep that order when changing the members.
InplaceCCVecThreePassCopy::InplaceCCVecThreePassCopy(std::int64_t n, std::int64_t istride,
                                                 std::int64_t howmany,
                                                 const std::uint32_t* factors,
                                                 TwidTable<Real> twid)
    : n_(n),
      istride_(istride),
      howmany_(howmany),
      r1_(static_cast<std::int32_t>(factors[1])),
      r2_(static_cast<std::int32_t>(factors[2])),
      r3_(static_cast<std::int32_t>(factors[3])),
      twid_(takeColumnTable(std::move(twid), factors)),
      kernels_(r1_, r2_, r3_) {}

// The three passes on h transforms go through the pass buffer, rows 2h scalars apart.
template <bool Backward>
void InplaceCCVecThreePassCopy::run(const Real* scale, Real* data, Real* work) const {
  // The first V·n scalars of work belong to the group buffer, so the passes start behind them:
  // with V = 8 and n = 60, at scalar 480.
  Real* passBuffer = work + V * n_;
  copyThroughBufferInplace(n_, howmany_, istride_, data, work,
                           [&](std::int64_t h, const Real* x, std::int64_t sx, Real* y,
                               std::int64_t sy) {
                             // h comes from the copy routine, as do the strides sx and sy, so the
                             // block must use these and not istride_ or howmany_.
                             threePassBlock<Backward>(kernels_, scale, h, r1_, r2_, r3_, twid_.get(),
                                                    x, sx, y, sy, passBuffer);
                           });
}
// A null scale is what separates this from forwardScaled; the path is otherwise the same.
void InplaceCCVecThreePassCopy::forward(Real* data, Real* work) const {
  run<false>(nullptr, data, work);
}
void InplaceCCVecThreePassCopy::backward(Real* data, Real* work) const {
  run<true>(nullptr, data, work);
}
void InplaceCCVecThreePassCopy::forwardScaled(const Real* scale, Real* data, Real* work) const {
  run<false>(scale, data, work);
}
void InplaceCCVecThreePassCopy::backwardScaled(const Real* scale, Real* data, Real* work) const {
  run<true>(scale, data, work);
}
std::string InplaceCCVecThreePassCopy::toString() const {
  return describePlan(true, n_, PlanMode::Vector, howmany_);
}

// Both strides are stored as the forward direction sees them; run swaps them for backward.
OoplaceCCVecThreePassCopy::OoplaceCCVecThreePassCopy(std::int64_t n, std::int64_t istride,
                                                 std::int64_t ostride, std::int64_t howmany,
                                                 const std::uint32_t* factors,
                                                 TwidTable<Real> twid)
    : n_(n),
      istride_(istride),
      ostride_(ostride),
      howmany_(howmany),
      r1_(static_cast<std::int32_t>(factors[1])),
      r2_(static_cast<std::int32_t>(factors[2])),
      r3_(static_cast<std::int32_t>(factors[3])),
      twid_(takeColumnTable(std::move(twid), factors)),
      kernels_(r1_, r2_, r3_) {}

// Backward reads with the output stride and writes with the input stride.
template <bool Backward>
void OoplaceCCVecThreePassCopy::run(const Real* scale, const Real* src, Real* dst,
                                  Real* work) const {
  Real* passBuffer = work + V * n_;
  // With istride 8 and ostride 16, backward reads src at stride 16 and writes dst at stride 8, so
  // src is laid out like the dst of forward.
  copyThroughBufferOoplace(n_, howmany_, Backward ? ostride_ : istride_,
                           Backward ? istride_ : ostride_, src, dst, work,
                           [&](std::int64_t h, const Real* x, std::int64_t sx, Real* y,
                               std::int64_t sy) {
                             threePassBlock<Backward>(kernels_, scale, h, r1_, r2_, r3_, twid_.get(),
                                                    x, sx, y, sy, passBuffer);
                           });
}
void OoplaceCCVecThreePassCopy::forward(const Real* src, Real* dst, Real* work) const {
  run<false>(nullptr, src, dst, work);
}
// src is the side with the output stride here, so a caller undoing forward passes its former dst
// as src.
void OoplaceCCVecThreePassCopy::backward(const Real* src, Real* dst, Real* work) const {
  run<true>(nullptr, src, dst, work);
}
void OoplaceCCVecThreePassCopy::forwardScaled(const Real* scale, const Real* src, Real* dst,
                                            Real* work) const {
  run<false>(scale, src, dst, work);
}
void OoplaceCCVecThreePassCopy::backwardScaled(const Real* scale, const Real* src, Real* dst,
                                             Real* work) const {
  run<true>(scale, src, dst, work);
}
// The leading false marks the plan as out of place, where the in-place plan passes true.
std::string OoplaceCCVecThreePassCopy::toString() const {
  return describePlan(false, n_, PlanMode::Vector, howmany_);
}

}  // namespace kelo::fft

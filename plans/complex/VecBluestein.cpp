#include "plans/complex/VecBluestein.hpp"

#include "plans/complex/description.hpp"
#include "plans/complex/vectorMode.hpp"

namespace kelo::fft {

InplaceCCVecBluestein::InplaceCCVecBluestein(const seq::FftSeqFactoryCC<Real>& factory,
                                             const Dim* dims, const Dim& batch,
                                             const std::uint32_t* factors, TwidTable<Real> twid)
    : n_(dims[0].n),
      istride_(vectorStride(dims[0].istride)),
      howmany_(batch.n),
      idist_(unitComplexStride(batch.istride) ? 2 : batch.istride),
      core_(factory, dims[0].n, factors, std::move(twid)) {}

template <bool Backward>
void InplaceCCVecBluestein::run(const Real* scale, Real* data, Real* work) const {
  for (std::int64_t t = 0; t < howmany_; ++t, data += idist_)
    core_.transform<Backward, true>(scale, data, istride_, data, istride_, work);
}
void InplaceCCVecBluestein::forward(Real* data, Real* work) const {
  run<false>(nullptr, data, work);
}
void InplaceCCVecBluestein::backward(Real* data, Real* work) const {
  run<true>(nullptr, data, work);
}
void InplaceCCVecBluestein::forwardScaled(const Real* scale, Real* data, Real* work) const {
  run<false>(scale, data, work);
}
void InplaceCCVecBluestein::backwardScaled(const Real* scale, Real* data, Real* work) const {
  run<true>(scale, data, work);
}
std::string InplaceCCVecBluestein::toString() const {
  return describePlan(true, n_, PlanMode::Vector, howmany_);
}

OoplaceCCVecBluestein::OoplaceCCVecBluestein(const seq::FftSeqFactoryCC<Real>& factory,
                                             const Dim* dims, const Dim& batch,
                                             const std::uint32_t* factors, TwidTable<Real> twid)
    : n_(dims[0].n),
      istride_(vectorStride(dims[0].istride)),
      ostride_(vectorStride(dims[0].ostride)),
      howmany_(batch.n),
      idist_(interleavedBatch(batch) ? 2 : spreadDistance(batch.istride, n_, istride_)),
      odist_(interleavedBatch(batch) ? 2 : spreadDistance(batch.ostride, n_, ostride_)),
      core_(factory, dims[0].n, factors, std::move(twid)) {}

// Backward reads with the output layout and writes with the input layout.
template <bool Backward>
void OoplaceCCVecBluestein::run(const Real* scale, const Real* src, Real* dst, Real* work) const {
  const std::int64_t srcStride = Backward ? ostride_ : istride_;
  const std::int64_t dstStride = Backward ? istride_ : ostride_;
  const std::int64_t srcStep = Backward ? odist_ : idist_;
  const std::int64_t dstStep = Backward ? idist_ : odist_;
  for (std::int64_t t = 0; t < howmany_; ++t, src += srcStep, dst += dstStep)
    core_.transform<Backward, true>(scale, src, srcStride, dst, dstStride, work);
}
void OoplaceCCVecBluestein::forward(const Real* src, Real* dst, Real* work) const {
  run<false>(nullptr, src, dst, work);
}
void OoplaceCCVecBluestein::backward(const Real* src, Real* dst, Real* work) const {
  run<true>(nullptr, src, dst, work);
}
void OoplaceCCVecBluestein::forwardScaled(const Real* scale, const Real* src, Real* dst,
                                          Real* work) const {
  run<false>(scale, src, dst, work);
}
void OoplaceCCVecBluestein::backwardScaled(const Real* scale, const Real* src, Real* dst,
                                           Real* work) const {
  run<true>(scale, src, dst, work);
}
std::string OoplaceCCVecBluestein::toString() const {
  return describePlan(false, n_, PlanMode::Vector, howmany_);
}

}  // namespace kelo::fft

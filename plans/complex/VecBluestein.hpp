#pragma once
// Vector-mode chirp-z plans: each transform is gathered through its element stride into the work
// buffer while it is multiplied by the chirp, convolved there as in the batched chirp-z plans,
// and scattered back through the output's element stride.
#include <cstdint>
#include <string>

#include "plans/complex/Bluestein.hpp"

namespace kelo::fft {

class InplaceCCVecBluestein final : public InplaceCC<Real> {
 public:
  // dims: the request's one dimension {n, istride, ostride}.
  InplaceCCVecBluestein(const seq::FftSeqFactoryCC<Real>& factory, const Dim* dims,
                        const Dim& batch, const std::uint32_t* factors, TwidTable<Real> twid);
  void forward(Real* data, Real* work) const override;
  void backward(Real* data, Real* work) const override;
  void forwardScaled(const Real* scale, Real* data, Real* work) const override;
  void backwardScaled(const Real* scale, Real* data, Real* work) const override;
  std::uint64_t workSize() const override { return core_.workSize(); }
  std::int32_t constantOne() const override { return 1; }
  std::string toString() const override;

 private:
  template <bool Backward>
  void run(const Real* scale, Real* data, Real* work) const;

  std::int64_t n_;
  std::int64_t istride_;
  std::int64_t howmany_;
  std::int64_t idist_;
  BluesteinCore core_;
};

class OoplaceCCVecBluestein final : public OoplaceCC<Real> {
 public:
  OoplaceCCVecBluestein(const seq::FftSeqFactoryCC<Real>& factory, const Dim* dims,
                        const Dim& batch, const std::uint32_t* factors, TwidTable<Real> twid);
  void forward(const Real* src, Real* dst, Real* work) const override;
  void backward(const Real* src, Real* dst, Real* work) const override;
  void forwardScaled(const Real* scale, const Real* src, Real* dst, Real* work) const override;
  void backwardScaled(const Real* scale, const Real* src, Real* dst, Real* work) const override;
  std::uint64_t workSize() const override { return core_.workSize(); }
  std::int32_t constantOne() const override { return 1; }
  std::string toString() const override;

 private:
  template <bool Backward>
  void run(const Real* scale, const Real* src, Real* dst, Real* work) const;

  std::int64_t n_;
  std::int64_t istride_;
  std::int64_t ostride_;
  std::int64_t howmany_;
  std::int64_t idist_;
  std::int64_t odist_;
  BluesteinCore core_;
};

}  // namespace kelo::fft

#pragma once
// Vector-mode three-pass plans, n = r1·r2·r3: an r1-point column pass from the data into scratch,
// a twiddled r2-point pass in place on the scratch and a twiddled r3-point pass back into the
// data in natural order, over cache blocks of transforms as in the two-pass plans.
#include <cstdint>
#include <string>

#include "core/Factory.hpp"
#include "kernels/types.hpp"

namespace kelo::fft {

// The kernels of a three-pass column transform; the middle pass runs in place.
struct ThreePassKernels {
  OoplaceKernel pass1Forward;
  OoplaceKernel pass1Backward;
  InplaceKernel pass2Forward;
  InplaceKernel pass2Backward;
  InplaceKernel pass2ForwardTwiddled;
  InplaceKernel pass2BackwardTwiddled;
  OoplaceKernel pass3Forward;
  OoplaceKernel pass3Backward;
  OoplaceKernel pass3ForwardTwiddled;
  OoplaceKernel pass3BackwardTwiddled;
  OoplaceKernel pass1ForwardScaled;
  OoplaceKernel pass1BackwardScaled;

  ThreePassKernels(std::int64_t r1, std::int64_t r2, std::int64_t r3);
};

class InplaceCCVecThreePass final : public InplaceCC<Real> {
 public:
  // dim: the request's dimension {n, istride, ostride}; factors: header word 3, then r1, r2, r3.
  InplaceCCVecThreePass(std::uint32_t l1Size, std::uint32_t l2Size, const Dim& dim,
                        std::int64_t howmany, std::int64_t idist, const std::uint32_t* factors,
                        TwidTable<Real> twid);
  void forward(Real* data, Real* work) const override;
  void backward(Real* data, Real* work) const override;
  void forwardScaled(const Real* scale, Real* data, Real* work) const override;
  void backwardScaled(const Real* scale, Real* data, Real* work) const override;
  std::uint64_t workSize() const override;
  std::int32_t constantOne() const override { return 1; }
  std::string toString() const override;

 private:
  template <bool Backward>
  void run(const Real* scale, Real* data, Real* work) const;

  std::int64_t istride_;
  std::int64_t howmany_;
  std::int64_t block_;
  std::int64_t step_;
  std::int64_t r1_;
  std::int64_t r2_;
  std::int64_t r3_;
  TwidTable<Real> twid_;
  ThreePassKernels kernels_;
};

class OoplaceCCVecThreePass final : public OoplaceCC<Real> {
 public:
  OoplaceCCVecThreePass(std::uint32_t l1Size, std::uint32_t l2Size, const Dim& dim,
                        const Dim& batch, const std::uint32_t* factors, TwidTable<Real> twid);
  void forward(const Real* src, Real* dst, Real* work) const override;
  void backward(const Real* src, Real* dst, Real* work) const override;
  void forwardScaled(const Real* scale, const Real* src, Real* dst, Real* work) const override;
  void backwardScaled(const Real* scale, const Real* src, Real* dst, Real* work) const override;
  std::uint64_t workSize() const override;
  std::int32_t constantOne() const override { return 1; }
  std::string toString() const override;

 private:
  template <bool Backward>
  void run(const Real* scale, const Real* src, Real* dst, Real* work) const;

  std::int64_t istride_;
  std::int64_t ostride_;
  std::int64_t howmany_;
  std::int64_t block_;
  std::int64_t inStep_;
  std::int64_t outStep_;
  std::int64_t r1_;
  std::int64_t r2_;
  std::int64_t r3_;
  TwidTable<Real> twid_;
  ThreePassKernels kernels_;
};

}  // namespace kelo::fft

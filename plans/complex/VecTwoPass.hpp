#pragma once
// Vector-mode two-pass plans, n = r1·r2: an r1-point column pass from the data into scratch and
// a twiddled r2-point column pass back into the data in natural order, over blocks of
// transforms whose scratch stays in the data caches between the passes.
#include <cstdint>
#include <string>

#include "core/Factory.hpp"
#include "kernels/types.hpp"

namespace kelo::fft {

// The kernels of a two-pass column transform, all out of place.
struct TwoPassKernels {
  OoplaceKernel pass1Forward;
  OoplaceKernel pass1Backward;
  OoplaceKernel pass2Forward;
  OoplaceKernel pass2Backward;
  OoplaceKernel pass2ForwardTwiddled;
  OoplaceKernel pass2BackwardTwiddled;
  OoplaceKernel pass1ForwardScaled;
  OoplaceKernel pass1BackwardScaled;

  TwoPassKernels(std::int64_t r1, std::int64_t r2);
};

class InplaceCCVecTwoPass final : public InplaceCC<Real> {
 public:
  // factors: the dimension's header word 2, then r1 and r2. Writes the column twiddles when the
  // table's first scalar is negative.
  InplaceCCVecTwoPass(std::uint32_t l1Size, std::uint32_t l2Size, std::int64_t n,
                      std::int64_t istride, std::int64_t howmany, std::int64_t idist,
                      const std::uint32_t* factors, TwidTable<Real> twid);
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

  std::int64_t n_;
  std::int64_t istride_;
  std::int64_t howmany_;
  std::int64_t block_;  // transforms per block
  std::int64_t step_;   // scalars from one block to the next
  std::int64_t r1_;
  std::int64_t r2_;
  TwidTable<Real> twid_;
  TwoPassKernels kernels_;
};

class OoplaceCCVecTwoPass final : public OoplaceCC<Real> {
 public:
  OoplaceCCVecTwoPass(std::uint32_t l1Size, std::uint32_t l2Size, std::int64_t n,
                      std::int64_t istride, std::int64_t ostride, const Dim& batch,
                      const std::uint32_t* factors, TwidTable<Real> twid);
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

  std::int64_t n_;
  std::int64_t istride_;
  std::int64_t ostride_;
  std::int64_t howmany_;
  std::int64_t block_;
  std::int64_t inStep_;
  std::int64_t outStep_;
  std::int64_t r1_;
  std::int64_t r2_;
  TwidTable<Real> twid_;
  TwoPassKernels kernels_;
};

}  // namespace kelo::fft

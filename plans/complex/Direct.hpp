#pragma once
// Batched direct plans: a batch of packed transforms whose length has a whole-transform kernel,
// one kernel call for the whole batch. No twiddle table, no scratch.
#include <cstdint>
#include <string>

#include "core/Factory.hpp"
#include "kernels/types.hpp"

namespace kelo::fft {

class InplaceCCDirect final : public InplaceCC<Real> {
 public:
  // A distance of 0 stands for 2n.
  InplaceCCDirect(std::int64_t n, std::int64_t howmany, std::int64_t idist);
  void forward(Real* data, Real* work) const override;
  void backward(Real* data, Real* work) const override;
  void forwardScaled(const Real* scale, Real* data, Real* work) const override;
  void backwardScaled(const Real* scale, Real* data, Real* work) const override;
  std::uint64_t workSize() const override { return 0; }
  std::int32_t constantOne() const override { return 1; }
  std::string toString() const override;

 private:
  std::int64_t n_;
  std::int64_t howmany_;
  std::int64_t idist_;
  InplaceKernel forwardKernel_;
  InplaceKernel backwardKernel_;
  InplaceKernel forwardScaledKernel_;
  InplaceKernel backwardScaledKernel_;
};

class OoplaceCCDirect final : public OoplaceCC<Real> {
 public:
  OoplaceCCDirect(std::int64_t n, std::int64_t howmany, std::int64_t idist, std::int64_t odist);
  void forward(const Real* src, Real* dst, Real* work) const override;
  void backward(const Real* src, Real* dst, Real* work) const override;
  void forwardScaled(const Real* scale, const Real* src, Real* dst, Real* work) const override;
  void backwardScaled(const Real* scale, const Real* src, Real* dst, Real* work) const override;
  std::uint64_t workSize() const override { return 0; }
  std::int32_t constantOne() const override { return 1; }
  std::string toString() const override;

 private:
  std::int64_t n_;
  std::int64_t howmany_;
  std::int64_t idist_;
  std::int64_t odist_;
  OoplaceKernel forwardKernel_;
  OoplaceKernel backwardKernel_;
  OoplaceKernel forwardScaledKernel_;
  OoplaceKernel backwardScaledKernel_;
};

}  // namespace kelo::fft

#pragma once
// Vector-mode direct plans: the length is one vector radix and the transforms are the columns of
// its vector kernel, whose row stride is the element stride. An interleaved batch is one kernel
// call; any other batch runs one call per kernel chunk. The builders fill the fields; the plans
// own nothing and need no scratch.
#include <cstdint>
#include <string>

#include "core/Factory.hpp"
#include "kernels/types.hpp"

namespace kelo::fft {

// The four kernels of a placement: plain forward, plain backward, scaled forward, scaled backward.
template <class Kernel>
struct KernelQuad {
  Kernel forward;
  Kernel backward;
  Kernel forwardScaled;
  Kernel backwardScaled;
};

class InplaceCCVecDirect final : public InplaceCC<Real> {
 public:
  InplaceCCVecDirect(std::int64_t n, std::int64_t istride, std::int64_t howmany,
                     const KernelQuad<InplaceKernel>& kernels)
      : n_(n), istride_(istride), howmany_(howmany), kernels_(kernels) {}
  void forward(Real* data, Real* work) const override;
  void backward(Real* data, Real* work) const override;
  void forwardScaled(const Real* scale, Real* data, Real* work) const override;
  void backwardScaled(const Real* scale, Real* data, Real* work) const override;
  std::uint64_t workSize() const override { return 0; }
  std::int32_t constantOne() const override { return 1; }
  std::string toString() const override;

 private:
  std::int64_t n_;
  std::int64_t istride_;
  std::int64_t howmany_;
  KernelQuad<InplaceKernel> kernels_;
};

class OoplaceCCVecDirect final : public OoplaceCC<Real> {
 public:
  OoplaceCCVecDirect(std::int64_t n, std::int64_t istride, std::int64_t ostride,
                     std::int64_t howmany, const KernelQuad<OoplaceKernel>& kernels)
      : n_(n), istride_(istride), ostride_(ostride), howmany_(howmany), kernels_(kernels) {}
  void forward(const Real* src, Real* dst, Real* work) const override;
  void backward(const Real* src, Real* dst, Real* work) const override;
  void forwardScaled(const Real* scale, const Real* src, Real* dst, Real* work) const override;
  void backwardScaled(const Real* scale, const Real* src, Real* dst, Real* work) const override;
  std::uint64_t workSize() const override { return 0; }
  std::int32_t constantOne() const override { return 1; }
  std::string toString() const override;

 private:
  std::int64_t n_;
  std::int64_t istride_;
  std::int64_t ostride_;
  std::int64_t howmany_;
  KernelQuad<OoplaceKernel> kernels_;
};

class InplaceCCVecDirectStrided final : public InplaceCC<Real> {
 public:
  InplaceCCVecDirectStrided(std::int64_t n, std::int64_t istride, std::int64_t howmany,
                            std::int64_t chunk, std::int64_t idist,
                            const KernelQuad<InplaceKernel>& kernels)
      : n_(n), istride_(istride), howmany_(howmany), chunk_(chunk), idist_(idist),
        kernels_(kernels) {}
  void forward(Real* data, Real* work) const override;
  void backward(Real* data, Real* work) const override;
  void forwardScaled(const Real* scale, Real* data, Real* work) const override;
  void backwardScaled(const Real* scale, Real* data, Real* work) const override;
  std::uint64_t workSize() const override { return 0; }
  std::int32_t constantOne() const override { return 1; }
  std::string toString() const override;

 private:
  void run(InplaceKernel kernel, const Real* scale, Real* data) const;

  std::int64_t n_;
  std::int64_t istride_;
  std::int64_t howmany_;
  std::int64_t chunk_;  // transforms per kernel call
  std::int64_t idist_;  // scalars the data advance per kernel call
  KernelQuad<InplaceKernel> kernels_;
};

class OoplaceCCVecDirectStrided final : public OoplaceCC<Real> {
 public:
  OoplaceCCVecDirectStrided(std::int64_t n, std::int64_t istride, std::int64_t ostride,
                            std::int64_t howmany, std::int64_t chunk, std::int64_t inStep,
                            std::int64_t outStep, const KernelQuad<OoplaceKernel>& kernels)
      : n_(n), istride_(istride), ostride_(ostride), howmany_(howmany), chunk_(chunk),
        inStep_(inStep), outStep_(outStep), kernels_(kernels) {}
  void forward(const Real* src, Real* dst, Real* work) const override;
  void backward(const Real* src, Real* dst, Real* work) const override;
  void forwardScaled(const Real* scale, const Real* src, Real* dst, Real* work) const override;
  void backwardScaled(const Real* scale, const Real* src, Real* dst, Real* work) const override;
  std::uint64_t workSize() const override { return 0; }
  std::int32_t constantOne() const override { return 1; }
  std::string toString() const override;

 private:
  // One pass over the batch reading with (srcStride, srcStep) and writing with (dstStride, dstStep).
  void run(OoplaceKernel kernel, const Real* scale, std::int64_t srcStride, std::int64_t srcStep,
           std::int64_t dstStride, std::int64_t dstStep, const Real* src, Real* dst) const;

  std::int64_t n_;
  std::int64_t istride_;
  std::int64_t ostride_;
  std::int64_t howmany_;
  std::int64_t chunk_;
  std::int64_t inStep_;
  std::int64_t outStep_;
  KernelQuad<OoplaceKernel> kernels_;
};

}  // namespace kelo::fft

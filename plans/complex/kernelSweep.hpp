#pragma once
// Plans whose whole work is one sweep of a kernel over the batch, in calls of up to `chunk`
// transforms: the batched direct plans (a direct kernel's count runs over transforms `dist`
// apart, one call) and the vector-mode direct plans (the transforms are the columns of a vector
// kernel whose row stride is the element stride; an interleaved batch is one call, any other one
// call per chunk). The builders pick the kernels; the plans own nothing and need no scratch.
#include <cstdint>
#include <string>

#include "plans/complex/description.hpp"
#include "plans/complex/operations.hpp"
#include "plans/complex/passKernels.hpp"

namespace kelo::fft {

class InplaceKernelSweep : public InplaceOperations<InplaceKernelSweep> {
 public:
  std::uint64_t workSize() const final { return 0; }
  std::string toString() const final;

  template <bool Backward>
  void run(const Real* scale, Real* data, Real* work) const;

 protected:
  // Each call gets `stride` as its kernel's stride or distance argument; the data advance
  // `step` scalars from one call to the next.
  InplaceKernelSweep(std::int64_t n, PlanMode mode, std::int64_t howmany, std::int64_t chunk,
                     std::int64_t stride, std::int64_t step, const KernelQuad<InplaceKernel>& k)
      : n_(n), mode_(mode), howmany_(howmany), chunk_(chunk), stride_(stride), step_(step),
        kernels_(k) {}

 private:
  std::int64_t n_;
  PlanMode mode_;
  std::int64_t howmany_;
  std::int64_t chunk_;
  std::int64_t stride_;
  std::int64_t step_;
  KernelQuad<InplaceKernel> kernels_;
};

class OoplaceKernelSweep : public OoplaceOperations<OoplaceKernelSweep> {
 public:
  std::uint64_t workSize() const final { return 0; }
  std::string toString() const final;

  template <bool Backward>
  void run(const Real* scale, const Real* src, Real* dst, Real* work) const;

 protected:
  OoplaceKernelSweep(std::int64_t n, PlanMode mode, std::int64_t howmany, std::int64_t chunk,
                     const Sides& sides, const KernelQuad<OoplaceKernel>& k)
      : n_(n), mode_(mode), howmany_(howmany), chunk_(chunk), sides_(sides), kernels_(k) {}

 private:
  std::int64_t n_;
  PlanMode mode_;
  std::int64_t howmany_;
  std::int64_t chunk_;
  Sides sides_;
  KernelQuad<OoplaceKernel> kernels_;
};

extern template class InplaceOperations<InplaceKernelSweep>;
extern template class OoplaceOperations<OoplaceKernelSweep>;

}  // namespace kelo::fft

#pragma once
// Copy-through-buffer three-pass plans: the vector-mode three-pass transform of an interleaved batch
// whose element stride conflicts in the cache, run on groups of L transforms gathered into
// scratch (see copyThroughBuffer.hpp). Scratch: the group buffer and the pass buffer, V·n
// scalars each.
#include <cstdint>
#include <string>

#include "core/Factory.hpp"
#include "plans/complex/VecThreePass.hpp"

namespace kelo::fft {

class InplaceCCVecThreePassCopy final : public InplaceCC<Real> {
 public:
  // istride: a nonzero multiple of V; factors: header word 3, then r1, r2 and r3.
  InplaceCCVecThreePassCopy(std::int64_t n, std::int64_t istride, std::int64_t howmany,
                          const std::uint32_t* factors, TwidTable<Real> twid);
  void forward(Real* data, Real* work) const override;
  void backward(Real* data, Real* work) const override;
  void forwardScaled(const Real* scale, Real* data, Real* work) const override;
  void backwardScaled(const Real* scale, Real* data, Real* work) const override;
  std::uint64_t workSize() const override { return static_cast<std::uint64_t>(4 * L * n_); }
  std::int32_t constantOne() const override { return 1; }
  std::string toString() const override;

 private:
  template <bool Backward>
  void run(const Real* scale, Real* data, Real* work) const;

  std::int64_t n_;
  std::int64_t istride_;
  std::int64_t howmany_;
  std::int64_t r1_;
  std::int64_t r2_;
  std::int64_t r3_;
  TwidTable<Real> twid_;
  ThreePassKernels kernels_;
};

class OoplaceCCVecThreePassCopy final : public OoplaceCC<Real> {
 public:
  OoplaceCCVecThreePassCopy(std::int64_t n, std::int64_t istride, std::int64_t ostride,
                          std::int64_t howmany, const std::uint32_t* factors,
                          TwidTable<Real> twid);
  void forward(const Real* src, Real* dst, Real* work) const override;
  void backward(const Real* src, Real* dst, Real* work) const override;
  void forwardScaled(const Real* scale, const Real* src, Real* dst, Real* work) const override;
  void backwardScaled(const Real* scale, const Real* src, Real* dst, Real* work) const override;
  std::uint64_t workSize() const override { return static_cast<std::uint64_t>(4 * L * n_); }
  std::int32_t constantOne() const override { return 1; }
  std::string toString() const override;

 private:
  template <bool Backward>
  void run(const Real* scale, const Real* src, Real* dst, Real* work) const;

  std::int64_t n_;
  std::int64_t istride_;
  std::int64_t ostride_;
  std::int64_t howmany_;
  std::int64_t r1_;
  std::int64_t r2_;
  std::int64_t r3_;
  TwidTable<Real> twid_;
  ThreePassKernels kernels_;
};

}  // namespace kelo::fft

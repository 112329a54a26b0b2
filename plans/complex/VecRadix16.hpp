#pragma once
// Vector-mode radix-16 plans, n = r1·16^k·r3 (k ≥ 1) over strided, interleaved transforms: the
// radix-16 recursion of the packed plans runs on groups of transforms (the transforms of a group
// are the columns of every kernel call), and a last pass of radix-r3 vector kernels, one per
// output row of the recursion, writes the strided result. Groups of `block` transforms keep the
// scratch of one group in the data caches.
#include <cstdint>
#include <string>

#include "core/Factory.hpp"
#include "plans/complex/passKernels.hpp"

namespace kelo::fft {

struct VecRadix16Core {
  // factors: header word 3, then r1, the power word (16 << 16) | k and r3 (vector radices, r3 a
  // multiple of L). Writes the column twiddles when the table's first scalar is negative.
  VecRadix16Core(const std::uint32_t* factors, TwidTable<Real> twid);

  // w transforms, element j of transform t at src + j·srcStride + 2t, into the same places of
  // dst; work holds 2n·w scalars.
  template <bool Backward>
  void group(const Real* scale, std::int64_t w, const Real* src, std::int64_t srcStride,
             Real* dst, std::int64_t dstStride, Real* work) const;

  std::int64_t r1;
  std::int64_t rows;  // N = r1·16^k
  std::int64_t r3;
  TwidTable<Real> twid;
  FirstPassKernels pass1;
  OoplaceKernel pass3Forward;
  OoplaceKernel pass3Backward;
  OoplaceKernel pass3ForwardTwiddled;
  OoplaceKernel pass3BackwardTwiddled;
};

class InplaceCCVecRadix16 final : public InplaceCC<Real> {
 public:
  InplaceCCVecRadix16(std::uint32_t l1Size, std::uint32_t l2Size, std::int64_t n,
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

  std::int64_t scalars_;  // 2n
  std::int64_t istride_;
  std::int64_t howmany_;
  std::int64_t block_;  // transforms per group
  std::int64_t step_;   // scalars from one group to the next
  VecRadix16Core core_;
};

class OoplaceCCVecRadix16 final : public OoplaceCC<Real> {
 public:
  OoplaceCCVecRadix16(std::uint32_t l1Size, std::uint32_t l2Size, std::int64_t n,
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

  std::int64_t scalars_;
  std::int64_t istride_;
  std::int64_t ostride_;
  std::int64_t howmany_;
  std::int64_t block_;
  std::int64_t inStep_;
  std::int64_t outStep_;
  VecRadix16Core core_;
};

}  // namespace kelo::fft

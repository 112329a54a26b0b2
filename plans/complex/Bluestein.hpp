#pragma once
// Chirp-z plans for lengths that do not split into kernel radices: each transform is a circular
// convolution of length m (the factors of the dimension's list, which carries the Bluestein
// flag), computed by a contiguous in-place sub-plan of length m through the work buffer. The
// plan's part of the twiddle table holds the sub-plan's row twiddles, then the chirp, then the
// filter, stored already transformed.
#include <cstdint>
#include <memory>
#include <string>

#include "core/Factory.hpp"
#include "simd/precision.hpp"

namespace kelo::fft {

namespace seq {
template <class T>
class FftSeqFactoryCC;
}

// What the batched and vector-mode chirp-z plans share: the table part, the sub-plan and one
// transform through the work buffer.
class BluesteinCore {
 public:
  // Writes the table part and transforms the filter when the part's first scalar is negative;
  // if anything fails after that, the negative first scalar is put back before the failure
  // leaves. The caller's factor list is only read.
  BluesteinCore(const seq::FftSeqFactoryCC<Real>& factory, std::int64_t n,
                const std::uint32_t* factors, TwidTable<Real> twid);

  std::uint64_t workSize() const;

  // One transform: n values at in + j·inStride to out + k·outStride. A non-null scale scales
  // the result. Strided selects the gathering forms of the pointwise passes.
  template <bool Backward, bool Strided>
  void transform(const Real* scale, const Real* in, std::int64_t inStride, Real* out,
                 std::int64_t outStride, Real* work) const;

 private:
  std::int64_t n_;
  std::int64_t paddedLength_;  // M = ceil(m, L)
  TwidTable<Real> chirp_;      // shares the table, points at the chirp
  const Real* filter_;
  std::unique_ptr<InplaceCC<Real>> subPlan_;
};

class InplaceCCBluestein final : public InplaceCC<Real> {
 public:
  InplaceCCBluestein(const seq::FftSeqFactoryCC<Real>& factory, std::int64_t n, const Dim& batch,
                     const std::uint32_t* factors, TwidTable<Real> twid);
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
  std::int64_t howmany_;
  std::int64_t idist_;
  BluesteinCore core_;
};

class OoplaceCCBluestein final : public OoplaceCC<Real> {
 public:
  OoplaceCCBluestein(const seq::FftSeqFactoryCC<Real>& factory, std::int64_t n, const Dim& batch,
                     const std::uint32_t* factors, TwidTable<Real> twid);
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
  std::int64_t howmany_;
  std::int64_t idist_;
  std::int64_t odist_;
  BluesteinCore core_;
};

}  // namespace kelo::fft

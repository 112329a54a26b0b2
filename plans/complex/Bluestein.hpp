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
#include "plans/complex/operations.hpp"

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
                const std::int32_t* factors, TwidTable<Real> twid);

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

// The batch walk of the chirp-z plans: transforms `step` scalars apart, elements `stride` apart;
// Strided selects the gathering forms of the pointwise passes (vector mode).
template <bool Strided>
class InplaceChirpPlan : public InplaceOperations<InplaceChirpPlan<Strided>> {
 public:
  std::uint64_t workSize() const final { return core_.workSize(); }
  std::string toString() const final;

  template <bool Backward>
  void run(const Real* scale, Real* data, Real* work) const;

 protected:
  InplaceChirpPlan(const seq::FftSeqFactoryCC<Real>& factory, std::int64_t n, const Side& side,
                   std::int64_t howmany, const std::int32_t* factors, TwidTable<Real> twid);

 private:
  std::int64_t n_;
  Side side_;
  std::int64_t howmany_;
  BluesteinCore core_;
};

template <bool Strided>
class OoplaceChirpPlan : public OoplaceOperations<OoplaceChirpPlan<Strided>> {
 public:
  std::uint64_t workSize() const final { return core_.workSize(); }
  std::string toString() const final;

  template <bool Backward>
  void run(const Real* scale, const Real* src, Real* dst, Real* work) const;

 protected:
  OoplaceChirpPlan(const seq::FftSeqFactoryCC<Real>& factory, std::int64_t n, const Sides& sides,
                   std::int64_t howmany, const std::int32_t* factors, TwidTable<Real> twid);

 private:
  std::int64_t n_;
  Sides sides_;
  std::int64_t howmany_;
  BluesteinCore core_;
};

extern template class InplaceChirpPlan<false>;
extern template class InplaceChirpPlan<true>;
extern template class OoplaceChirpPlan<false>;
extern template class OoplaceChirpPlan<true>;
extern template class InplaceOperations<InplaceChirpPlan<false>>;
extern template class InplaceOperations<InplaceChirpPlan<true>>;
extern template class OoplaceOperations<OoplaceChirpPlan<false>>;
extern template class OoplaceOperations<OoplaceChirpPlan<true>>;

// Packed transforms; a distance of 0 stands for 2n.
class InplaceCCBluestein final : public InplaceChirpPlan<false> {
 public:
  InplaceCCBluestein(const seq::FftSeqFactoryCC<Real>& factory, std::int64_t n, const Dim& batch,
                     const std::int32_t* factors, TwidTable<Real> twid);
};

class OoplaceCCBluestein final : public OoplaceChirpPlan<false> {
 public:
  OoplaceCCBluestein(const seq::FftSeqFactoryCC<Real>& factory, std::int64_t n, const Dim& batch,
                     const std::int32_t* factors, TwidTable<Real> twid);
};

}  // namespace kelo::fft

#pragma once
// Real plans of the paired method: real rows of length n go two at a time through one complex
// transform of length n (the rows as its real and imaginary parts), an odd last row alone with a
// zero imaginary part. The packed sequence lives at the start of the scratch, rounded up to whole
// registers; the in-place complex sub-plan of length n runs on it with the rest of the scratch.
#include <cstdint>
#include <memory>

#include "core/Factory.hpp"
#include "plans/real/rowPlans.hpp"

namespace kelo::fft {

class PairedRows {
 public:
  PairedRows(std::int64_t n, std::unique_ptr<InplaceCC<Real>> sub);

  std::int64_t length() const { return n_; }
  std::uint64_t workSize() const;

  template <bool Backward>
  void run(const Real* scale, std::int64_t howmany, const Real* in, std::int64_t inDist,
           Real* out, std::int64_t outDist, Real* work) const;

 private:
  std::int64_t n_;
  std::int64_t workOffset_;  // 2n rounded up to whole registers
  std::unique_ptr<InplaceCC<Real>> sub_;
};

extern template class InplaceRealRows<PairedRows>;
extern template class OoplaceRealRows<PairedRows>;
extern template class InplaceOperations<InplaceRealRows<PairedRows>, InplaceRC<Real>>;
extern template class OoplaceOperations<OoplaceRealRows<PairedRows>, OoplaceRC<Real>>;

// A distance of 0 stands for (n | 1) + 1, the scalars of a half-spectrum row.
class InplaceRCPaired final : public InplaceRealRows<PairedRows> {
 public:
  InplaceRCPaired(std::int64_t n, std::int64_t howmany, std::int64_t idist,
                  std::unique_ptr<InplaceCC<Real>> sub);
};

// Distances of 0 stand for n (real rows) and (n | 1) + 1 (half-spectrum rows).
class OoplaceRCPaired final : public OoplaceRealRows<PairedRows> {
 public:
  OoplaceRCPaired(std::int64_t n, std::int64_t howmany, std::int64_t idist, std::int64_t odist,
                  std::unique_ptr<InplaceCC<Real>> sub);
};

}  // namespace kelo::fft

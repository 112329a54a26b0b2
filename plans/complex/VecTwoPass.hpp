#pragma once
// Vector-mode two-pass plans, n = r1·r2: an r1-point column pass from the data into scratch and
// a twiddled r2-point column pass back into the data in natural order, over cache blocks of
// transforms whose scratch stays in the data caches between the passes; the copy-through-buffer
// forms run the same passes on groups gathered out of a batch whose stride conflicts in the
// cache.
#include <cstdint>
#include <utility>

#include "core/Factory.hpp"
#include "plans/complex/passKernels.hpp"
#include "plans/complex/vectorPlan.hpp"

namespace kelo::fft {

struct TwoPassColumns {
  // factors: the dimension's header word 2, then r1 and r2. Writes the column twiddles when the
  // table's first scalar is negative.
  TwoPassColumns(const std::int32_t* factors, TwidTable<Real> twid);

  template <bool Backward>
  void block(const Real* scale, std::int64_t c, const Real* in, std::int64_t inStride, Real* out,
             std::int64_t outStride, Real* work) const;

  std::int64_t r1;
  std::int64_t r2;
  TwidTable<Real> twid;
  KernelQuad<OoplaceKernel> pass1;
  TwiddledPassKernels<OoplaceKernel> pass2;
};

extern template class InplaceVecPlan<TwoPassColumns>;
extern template class OoplaceVecPlan<TwoPassColumns>;
extern template class InplaceCopyPlan<TwoPassColumns>;
extern template class OoplaceCopyPlan<TwoPassColumns>;
extern template class InplaceOperations<InplaceVecPlan<TwoPassColumns>>;
extern template class OoplaceOperations<OoplaceVecPlan<TwoPassColumns>>;
extern template class InplaceOperations<InplaceCopyPlan<TwoPassColumns>>;
extern template class OoplaceOperations<OoplaceCopyPlan<TwoPassColumns>>;

class InplaceCCVecTwoPass final : public InplaceVecPlan<TwoPassColumns> {
 public:
  using InplaceVecPlan::InplaceVecPlan;
};

class OoplaceCCVecTwoPass final : public OoplaceVecPlan<TwoPassColumns> {
 public:
  using OoplaceVecPlan::OoplaceVecPlan;
};

class InplaceCCVecTwoPassCopy final : public InplaceCopyPlan<TwoPassColumns> {
 public:
  using InplaceCopyPlan::InplaceCopyPlan;
};

class OoplaceCCVecTwoPassCopy final : public OoplaceCopyPlan<TwoPassColumns> {
 public:
  using OoplaceCopyPlan::OoplaceCopyPlan;
};

}  // namespace kelo::fft

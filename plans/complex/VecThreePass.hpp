#pragma once
// Vector-mode three-pass plans, n = r1·r2·r3: an r1-point column pass from the data into scratch,
// a twiddled r2-point pass in place on the scratch and a twiddled r3-point pass back into the
// data in natural order, over cache blocks of transforms as in the two-pass plans, or through
// the group buffer when the batch's stride conflicts in the cache.
#include <cstdint>

#include "core/Factory.hpp"
#include "plans/complex/passKernels.hpp"
#include "plans/complex/vectorPlan.hpp"

namespace kelo::fft {

struct ThreePassColumns {
  // factors: header word 3, then r1, r2, r3. Writes the column twiddles when the table's first
  // scalar is negative.
  ThreePassColumns(const std::int32_t* factors, TwidTable<Real> twid);

  template <bool Backward>
  void block(const Real* scale, std::int64_t c, const Real* in, std::int64_t inStride, Real* out,
             std::int64_t outStride, Real* work) const;

  std::int64_t r1;
  std::int64_t r2;
  std::int64_t r3;
  TwidTable<Real> twid;
  KernelQuad<OoplaceKernel> pass1;
  TwiddledPassKernels<InplaceKernel> pass2;
  TwiddledPassKernels<OoplaceKernel> pass3;
};

extern template class InplaceVecPlan<ThreePassColumns>;
extern template class OoplaceVecPlan<ThreePassColumns>;
extern template class InplaceCopyPlan<ThreePassColumns>;
extern template class OoplaceCopyPlan<ThreePassColumns>;
extern template class InplaceOperations<InplaceVecPlan<ThreePassColumns>>;
extern template class OoplaceOperations<OoplaceVecPlan<ThreePassColumns>>;
extern template class InplaceOperations<InplaceCopyPlan<ThreePassColumns>>;
extern template class OoplaceOperations<OoplaceCopyPlan<ThreePassColumns>>;

class InplaceCCVecThreePass final : public InplaceVecPlan<ThreePassColumns> {
 public:
  using InplaceVecPlan::InplaceVecPlan;
};

class OoplaceCCVecThreePass final : public OoplaceVecPlan<ThreePassColumns> {
 public:
  using OoplaceVecPlan::OoplaceVecPlan;
};

class InplaceCCVecThreePassCopy final : public InplaceCopyPlan<ThreePassColumns> {
 public:
  using InplaceCopyPlan::InplaceCopyPlan;
};

class OoplaceCCVecThreePassCopy final : public OoplaceCopyPlan<ThreePassColumns> {
 public:
  using OoplaceCopyPlan::OoplaceCopyPlan;
};

}  // namespace kelo::fft

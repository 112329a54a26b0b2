#pragma once
// Vector-mode radix-16 plans, n = r1·16^k·r3 (k ≥ 1) over strided transforms: the radix-16
// recursion of the packed plans runs on groups of transforms (the transforms of a group are the
// columns of every kernel call), and a last pass of radix-r3 vector kernels, one per output row
// of the recursion, writes the strided result. Cache blocks of transforms keep the scratch of one
// group in the data caches.
#include <cstdint>

#include "core/Factory.hpp"
#include "plans/complex/passKernels.hpp"
#include "plans/complex/vectorPlan.hpp"

namespace kelo::fft {

struct VecRadix16Core {
  // factors: header word 3, then r1, the power word (16 << 16) | k and r3 (vector radices, r3 a
  // multiple of L). Writes the column twiddles when the table's first scalar is negative.
  VecRadix16Core(const std::int32_t* factors, TwidTable<Real> twid);

  template <bool Backward>
  void block(const Real* scale, std::int64_t c, const Real* in, std::int64_t inStride, Real* out,
             std::int64_t outStride, Real* work) const;

  std::int64_t r1;
  std::int64_t rows;  // N = r1·16^k
  std::int64_t r3;
  TwidTable<Real> twid;
  KernelQuad<OoplaceKernel> pass1;
  TwiddledPassKernels<OoplaceKernel> pass3;
};

extern template class InplaceVecPlan<VecRadix16Core>;
extern template class OoplaceVecPlan<VecRadix16Core>;
extern template class InplaceOperations<InplaceVecPlan<VecRadix16Core>>;
extern template class OoplaceOperations<OoplaceVecPlan<VecRadix16Core>>;

class InplaceCCVecRadix16 final : public InplaceVecPlan<VecRadix16Core> {
 public:
  using InplaceVecPlan::InplaceVecPlan;
};

class OoplaceCCVecRadix16 final : public OoplaceVecPlan<VecRadix16Core> {
 public:
  using OoplaceVecPlan::OoplaceVecPlan;
};

}  // namespace kelo::fft

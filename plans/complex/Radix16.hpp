#pragma once
// Radix-16 plans, n = r1·16^k·r3 (k ≥ 1) on packed data: a depth-first radix-16 recursion over
// the N = r1·16^k rows of r3 values into scratch, leaves of radix r1, then a row twiddle pass of
// radix r3 that stores the result in natural order.
#include <cstdint>
#include <utility>

#include "core/Factory.hpp"
#include "plans/complex/packedPlan.hpp"
#include "plans/complex/passKernels.hpp"

namespace kelo::fft {

struct Radix16Core {
  // factors: the dimension's header word 3, then r1, the power word (16 << 16) | k and r3 (16,
  // 32 or 64). Writes the radix-16 twiddles and the row twiddle table when the table's first
  // scalar is negative.
  Radix16Core(const std::int32_t* factors, TwidTable<Real> twid);

  template <bool Backward>
  void transform(const Real* scale, const Real* in, Real* out, Real* work) const;

  std::int64_t r1;
  std::int64_t rows;  // N = r1·16^k
  std::int64_t r3;
  TwidTable<Real> twid;  // the radix-16 part, level 1 first
  const Real* rowTwid;   // the row twiddle table, the next whole vector after it
  KernelQuad<OoplaceKernel> pass1;
  RowPassKernels rowPass;
};

extern template class InplacePackedPlan<Radix16Core>;
extern template class OoplacePackedPlan<Radix16Core>;
extern template class InplaceOperations<InplacePackedPlan<Radix16Core>>;
extern template class OoplaceOperations<OoplacePackedPlan<Radix16Core>>;

class InplaceCCRadix16 final : public InplacePackedPlan<Radix16Core> {
 public:
  InplaceCCRadix16(std::int64_t n, std::int64_t howmany, std::int64_t idist,
                   const std::int32_t* factors, TwidTable<Real> twid)
      : InplacePackedPlan(n, howmany, idist, factors, std::move(twid)) {}
};

class OoplaceCCRadix16 final : public OoplacePackedPlan<Radix16Core> {
 public:
  OoplaceCCRadix16(std::int64_t n, std::int64_t howmany, std::int64_t idist, std::int64_t odist,
                   const std::int32_t* factors, TwidTable<Real> twid)
      : OoplacePackedPlan(n, howmany, idist, odist, factors, std::move(twid)) {}
};

}  // namespace kelo::fft

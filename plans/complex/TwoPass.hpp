#pragma once
// Two-pass plans, n = r1·r2 on packed data: an r1-point vector pass over the r2 columns of each
// transform into scratch, then a row twiddle pass of radix r2 over the r1 rows, which twiddles,
// transforms and stores the rows transposed, so the output comes out in natural order.
#include <cstdint>
#include <utility>

#include "core/Factory.hpp"
#include "plans/complex/packedPlan.hpp"
#include "plans/complex/passKernels.hpp"

namespace kelo::fft {

struct TwoPassCore {
  // factors: the dimension's header word 2, then r1 (a vector radix) and r2 (a row-pass radix).
  // Writes the row twiddle table when the table's first scalar is negative.
  TwoPassCore(const std::int32_t* factors, TwidTable<Real> twid);

  template <bool Backward>
  void transform(const Real* scale, const Real* in, Real* out, Real* work) const;

  std::int64_t r1;
  std::int64_t r2;
  TwidTable<Real> twid;  // the row twiddle table
  KernelQuad<OoplaceKernel> pass1;
  RowPassKernels rowPass;
};

extern template class InplacePackedPlan<TwoPassCore>;
extern template class OoplacePackedPlan<TwoPassCore>;
extern template class InplaceOperations<InplacePackedPlan<TwoPassCore>>;
extern template class OoplaceOperations<OoplacePackedPlan<TwoPassCore>>;

class InplaceCCTwoPass final : public InplacePackedPlan<TwoPassCore> {
 public:
  InplaceCCTwoPass(const Dim* dims, std::int64_t howmany, std::int64_t idist,
                   const std::int32_t* factors, TwidTable<Real> twid)
      : InplacePackedPlan(dims[0].n, howmany, idist, factors, std::move(twid)) {}
};

class OoplaceCCTwoPass final : public OoplacePackedPlan<TwoPassCore> {
 public:
  OoplaceCCTwoPass(const Dim* dims, const Dim& batch, const std::int32_t* factors,
                   TwidTable<Real> twid)
      : OoplacePackedPlan(dims[0].n, batch.n, batch.istride, batch.ostride, factors,
                          std::move(twid)) {}
};

}  // namespace kelo::fft

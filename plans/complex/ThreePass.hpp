#pragma once
// Three-pass plans, n = r1·r2·r3 on packed data: an r1-point vector pass into scratch, a
// twiddled r2-point vector pass in the scratch, and a row twiddle pass of radix r3 that stores
// the result in natural order.
#include <cstdint>
#include <utility>

#include "core/Factory.hpp"
#include "plans/complex/packedPlan.hpp"
#include "plans/complex/passKernels.hpp"

namespace kelo::fft {

struct ThreePassCore {
  // factors: the dimension's header word 3, then r1 and r2 (vector radices) and r3 (a row-pass
  // radix). Writes the middle-pass twiddles and the row twiddle table when the table's first
  // scalar is negative.
  ThreePassCore(const std::int32_t* factors, TwidTable<Real> twid);

  template <bool Backward>
  void transform(const Real* scale, const Real* in, Real* out, Real* work) const;

  std::int64_t r1;
  std::int64_t r2;
  std::int64_t r3;
  TwidTable<Real> twid;  // the middle-pass twiddles
  const Real* rowTwid;   // the row twiddle table, the next whole vector after them
  KernelQuad<OoplaceKernel> pass1;
  InplaceKernel pass2Forward;
  InplaceKernel pass2Backward;
  InplaceKernel pass2ForwardTwiddled;
  InplaceKernel pass2BackwardTwiddled;
  RowPassKernels rowPass;
};

extern template class InplacePackedPlan<ThreePassCore>;
extern template class OoplacePackedPlan<ThreePassCore>;
extern template class InplaceOperations<InplacePackedPlan<ThreePassCore>>;
extern template class OoplaceOperations<OoplacePackedPlan<ThreePassCore>>;

class InplaceCCThreePass final : public InplacePackedPlan<ThreePassCore> {
 public:
  InplaceCCThreePass(const Dim* dims, std::int64_t howmany, std::int64_t idist,
                     const std::int32_t* factors, TwidTable<Real> twid)
      : InplacePackedPlan(dims[0].n, howmany, idist, factors, std::move(twid)) {}
};

class OoplaceCCThreePass final : public OoplacePackedPlan<ThreePassCore> {
 public:
  OoplaceCCThreePass(const Dim* dims, const Dim& batch, const std::int32_t* factors,
                     TwidTable<Real> twid)
      : OoplacePackedPlan(dims[0].n, batch.n, batch.istride, batch.ostride, factors,
                          std::move(twid)) {}
};

}  // namespace kelo::fft

#include "plans/complex/TwoPass.hpp"

#include "plans/complex/packedPlanImpl.hpp"
#include "plans/complex/twiddles.hpp"

namespace kelo::fft {

TwoPassCore::TwoPassCore(const std::int32_t* factors, TwidTable<Real> table)
    : r1(factors[1]),
      r2(factors[2]),
      twid(takeRowTable(std::move(table), factors)),
      pass1(vectorQuad<OoplaceKernel>(r1)),
      rowPass(r2) {}

// Rows j1 of r2 contiguous values: the r1-point transforms of the columns into work, then the
// twiddled r2-point transforms of its rows into out, output k2 of row k1 at k1 + r1·k2.
template <bool Backward>
void TwoPassCore::transform(const Real* scale, const Real* in, Real* out, Real* work) const {
  pass1.pick<Backward>(scale)(r2, 2 * r2, 2 * r2, scale, in, work);
  rowPass.pick<Backward>()(r1, 2 * r1, twid.get(), work, out);
}

template void TwoPassCore::transform<false>(const Real*, const Real*, Real*, Real*) const;
template void TwoPassCore::transform<true>(const Real*, const Real*, Real*, Real*) const;

template class InplacePackedPlan<TwoPassCore>;
template class OoplacePackedPlan<TwoPassCore>;
template class InplaceOperations<InplacePackedPlan<TwoPassCore>>;
template class OoplaceOperations<OoplacePackedPlan<TwoPassCore>>;

}  // namespace kelo::fft

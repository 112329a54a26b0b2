#include "plans/complex/Radix16.hpp"

#include "plans/complex/packedPlanImpl.hpp"
#include "plans/complex/radix16Recursion.hpp"
#include "plans/complex/twiddles.hpp"

namespace kelo::fft {
Radix16Core::Radix16Core(const std::int32_t* factors, TwidTable<Real> table)
    : r1(factors[1]),
      rows(r1 << (4 * radix16Levels(factors))),
      r3(factors[3]),
      twid(takeRowTable(std::move(table), factors)),
      rowTwid(twid.get() + wholeVectors(radix16TwiddleScalars(r1, rows, radix16Levels(factors)))),
      pass1(vectorQuad<OoplaceKernel>(r1)),
      rowPass(r3) {}

// The recursion leaves Y[m1][j3] (the N-point transforms of the r3 columns) in work; the row
// pass twiddles row m1 and writes output m3 at m1 + N·m3.
template <bool Backward>
void Radix16Core::transform(const Real* scale, const Real* in, Real* out, Real* work) const {
  constexpr auto recursion = Backward ? radix16RecursionBwd : radix16RecursionFwd;
  recursion(2 * rows * r3, r1, rows, r3, 2 * r3, pass1.pick<Backward>(scale), scale, twid.get(),
            in, work);
  rowPass.pick<Backward>()(rows, 2 * rows, rowTwid, work, out);
}

template void Radix16Core::transform<false>(const Real*, const Real*, Real*, Real*) const;
template void Radix16Core::transform<true>(const Real*, const Real*, Real*, Real*) const;

template class InplacePackedPlan<Radix16Core>;
template class OoplacePackedPlan<Radix16Core>;
template class InplaceOperations<InplacePackedPlan<Radix16Core>>;
template class OoplaceOperations<OoplacePackedPlan<Radix16Core>>;

}  // namespace kelo::fft

#include "plans/complex/VecRadix16.hpp"

#include "plans/complex/radix16Recursion.hpp"
#include "plans/complex/twiddles.hpp"
#include "plans/complex/vectorPlanImpl.hpp"

namespace kelo::fft {

VecRadix16Core::VecRadix16Core(const std::int32_t* factors, TwidTable<Real> table)
    : r1(factors[1]),
      rows(r1 << (4 * radix16Levels(factors))),
      r3(factors[3]),
      twid(takeColumnTable(std::move(table), factors)),
      pass1(vectorQuad<OoplaceKernel>(r1)),
      pass3(r3) {}

// The recursion leaves row m1 of the group's N-point transforms in work, element group j3 at
// 2·(m1·r3 + j3)·c; the last pass transforms each row across its r3 groups, twiddled from
// m1 = 1 on by the runs that follow the radix-16 part, and writes output m3 at element m1 + N·m3.
template <bool Backward>
void VecRadix16Core::block(const Real* scale, std::int64_t c, const Real* in,
                           std::int64_t inStride, Real* out, std::int64_t outStride,
                           Real* work) const {
  const Radix16Shape shape{r1, c, inStride, r3 * c};
  const Real* tw = radix16Recursion<Backward>(shape, 2 * rows * r3 * c, rows, inStride * r3,
                                              pass1.pick<Backward>(scale), scale, twid.get(), in,
                                              work);
  const OoplaceKernel twiddled = pass3.twiddled<Backward>();
  const std::int64_t outRows = outStride * rows;
  pass3.plain<Backward>()(c, 2 * c, outRows, nullptr, work, out);
  for (std::int64_t m1 = 1; m1 < rows; ++m1)
    twiddled(c, 2 * c, outRows, tw + 2 * (m1 - 1) * (r3 - 1), work + 2 * c * r3 * m1,
             out + m1 * outStride);
}

template class InplaceVecPlan<VecRadix16Core>;
template class OoplaceVecPlan<VecRadix16Core>;
template class InplaceOperations<InplaceVecPlan<VecRadix16Core>>;
template class OoplaceOperations<OoplaceVecPlan<VecRadix16Core>>;

}  // namespace kelo::fft

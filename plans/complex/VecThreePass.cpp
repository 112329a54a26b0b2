/*
 * Computes a block of c transforms in three column passes, with one table holding the pass 2
 * twiddles followed by those of pass 3. Pass 1 has read all of in before pass 3 first writes out,
 * so both may be the same data. The plan classes instantiated at the end drive block.
 */
#include "plans/complex/VecThreePass.hpp"

#include "plans/complex/twiddles.hpp"
#include "plans/complex/vectorPlanImpl.hpp"

namespace kelo::fft {

ThreePassColumns::ThreePassColumns(const std::int32_t* factors, TwidTable<Real> table)
    : r1(factors[1]),
      r2(factors[2]),
      r3(factors[3]),
      twid(takeColumnTable(std::move(table), factors)),
      pass1(vectorQuad<OoplaceKernel>(r1)),
      pass2(r2),
      pass3(r3) {}

// Pass 1 into scratch rows 2c scalars apart, pass 2 in place on the scratch over c·r3 columns,
// pass 3 with twiddles back in natural order. Only pass 1 scales.
template <bool Backward>
void ThreePassColumns::block(const Real* scale, std::int64_t c, const Real* in,
                             std::int64_t inStride, Real* out, std::int64_t outStride,
                             Real* work) const {
  const OoplaceKernel first = pass1.pick<Backward>(scale);
  const InplaceKernel middle = pass2.twiddled<Backward>();
  const OoplaceKernel last = pass3.twiddled<Backward>();
  const std::int64_t w = 2 * c;
  const std::int64_t K = r1 * r2;
  // With radices 2, 3, 4, a = 1 and b = 2 reads elements 9 and 21 and writes scratch elements 17
  // and 21.
  for (std::int64_t a = 0; a < r3; ++a)
    for (std::int64_t b = 0; b < r2; ++b)
      first(c, r2 * r3 * inStride, w * r3, scale, in + (a + r3 * b) * inStride,
            work + w * (a + r3 * r1 * b));
  // Row q = 0 has unit twiddles, so it takes the plain kernel and has no run in the table.
  pass2.plain<Backward>()(c * r3, w * r3 * r1, nullptr, work);
  for (std::int64_t q = 1; q < r1; ++q)
    middle(c * r3, w * r3 * r1, twid.get() + 2 * (r2 - 1) * (q - 1), work + w * r3 * q);
  // Skips r2 - 1 complex factors for each q from 1 to r1 - 1.
  const Real* twid3 = twid.get() + 2 * (r1 - 1) * (r2 - 1);
  pass3.plain<Backward>()(c, w, K * outStride, nullptr, work, out);
  // With K = 6 and r3 = 4, row 5 writes elements 5, 11, 17 and 23.
  for (std::int64_t q = 1; q < K; ++q)
    last(c, w, K * outStride, twid3 + 2 * (r3 - 1) * (q - 1), work + w * r3 * q,
         out + q * outStride);
}

template class InplaceVecPlan<ThreePassColumns>;
template class OoplaceVecPlan<ThreePassColumns>;
template class InplaceCopyPlan<ThreePassColumns>;
template class OoplaceCopyPlan<ThreePassColumns>;
template class InplaceOperations<InplaceVecPlan<ThreePassColumns>>;
template class OoplaceOperations<OoplaceVecPlan<ThreePassColumns>>;
template class InplaceOperations<InplaceCopyPlan<ThreePassColumns>>;
template class OoplaceOperations<OoplaceCopyPlan<ThreePassColumns>>;

}  // namespace kelo::fft

/*
 * Transforms a block of c neighbouring columns of length r1·r2 by two kernel passes through
 * scratch. The constructor takes both radices and the twiddle table, and the block method then
 * reads them for each block of a batch. Pass 1 has read the whole input before pass 2 writes, so
 * in and out may be the same array.
 */
#include "plans/complex/VecTwoPass.hpp"

#include "plans/complex/twiddles.hpp"
#include "plans/complex/vectorPlanImpl.hpp"

namespace kelo::fft {

TwoPassColumns::TwoPassColumns(const std::int32_t* factors, TwidTable<Real> table)
    : r1(factors[1]),
      r2(factors[2]),
      twid(takeColumnTable(std::move(table), factors)),
      pass1(vectorQuad<OoplaceKernel>(r1)),
      pass2(r2) {}

// Pass 1 into scratch rows 2c scalars apart (output q of sequence k in row k·r1 + q), pass 2
// with twiddles back in natural order. Only pass 1 scales.
template <bool Backward>
void TwoPassColumns::block(const Real* scale, std::int64_t c, const Real* in,
                           std::int64_t inStride, Real* out, std::int64_t outStride,
                           Real* work) const {
  const OoplaceKernel first = pass1.pick<Backward>(scale);
  const OoplaceKernel twiddled = pass2.twiddled<Backward>();
  // Rows are packed for this call's c, so the scratch holds 2·c·r1·r2 scalars. With c = 16 and r1
  // = 4 a row is 32 scalars and sequence s = 3 starts at 384.
  const std::int64_t row = 2 * c;
  for (std::int64_t s = 0; s < r2; ++s)
    first(c, r2 * inStride, row, scale, in + s * inStride, work + row * r1 * s);
  pass2.plain<Backward>()(c, row * r1, r1 * outStride, nullptr, work, out);
  // Row q = 0 has only unit factors and no table entry, hence the plain kernel above. Each later q
  // owns r2 - 1 factors: for r2 = 8, q = 3 starts at scalar 28.
  for (std::int64_t q = 1; q < r1; ++q)
    twiddled(c, row * r1, r1 * outStride, twid.get() + 2 * (r2 - 1) * (q - 1), work + row * q,
             out + q * outStride);
}

template void TwoPassColumns::block<false>(const Real*, std::int64_t, const Real*, std::int64_t,
                                          Real*, std::int64_t, Real*) const;
template void TwoPassColumns::block<true>(const Real*, std::int64_t, const Real*, std::int64_t,
                                         Real*, std::int64_t, Real*) const;
template class InplaceVecPlan<TwoPassColumns>;
template class OoplaceVecPlan<TwoPassColumns>;
template class InplaceCopyPlan<TwoPassColumns>;
template class OoplaceCopyPlan<TwoPassColumns>;
template class InplaceOperations<InplaceVecPlan<TwoPassColumns>>;
template class OoplaceOperations<OoplaceVecPlan<TwoPassColumns>>;
template class InplaceOperations<InplaceCopyPlan<TwoPassColumns>>;
template class OoplaceOperations<OoplaceCopyPlan<TwoPassColumns>>;

}  // namespace kelo::fft

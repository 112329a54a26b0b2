#include "plans/complex/ThreePass.hpp"

#include "plans/complex/kernelLookup.hpp"
#include "plans/complex/packedPlanImpl.hpp"
#include "plans/complex/twiddles.hpp"

namespace kelo::fft {
ThreePassCore::ThreePassCore(const std::int32_t* factors, TwidTable<Real> table)
    : r1(factors[1]),
      r2(factors[2]),
      r3(factors[3]),
      twid(takeRowTable(std::move(table), factors)),
      rowTwid(twid.get() + wholeVectors(2 * (r1 - 1) * (r2 - 1))),
      pass1(vectorQuad<OoplaceKernel>(r1)),
      pass2Forward(vectorEntries(r2)[vectorVariant(true, VecPlain, false)].inplace),
      pass2Backward(vectorEntries(r2)[vectorVariant(false, VecPlain, false)].inplace),
      pass2ForwardTwiddled(vectorEntries(r2)[vectorVariant(true, VecTwiddled, false)].inplace),
      pass2BackwardTwiddled(vectorEntries(r2)[vectorVariant(false, VecTwiddled, false)].inplace),
      rowPass(r3) {}

// Index j1·r2·r3 + j2·r3 + j3. The first pass leaves the r1-point transforms of slice j2 at
// work + 2·r1·r3·j2; the middle pass turns the r2 rows of each k1 into the r1·r2-point
// transforms (twiddled after k1 = 0); the row pass finishes the r1·r2 rows of r3 values.
// The kernels are called through pointers, so the members are read once into locals and the
// slices walked by pointer: otherwise every member is read again and every offset multiplied
// out after each call.
template <bool Backward>
void ThreePassCore::transform(const Real* scale, const Real* in, Real* out, Real* work) const {
  const std::int64_t columns = r3, rows1 = r1, rows2 = r2;
  const OoplaceKernel first = pass1.pick<Backward>(scale);
  const InplaceKernel plain = Backward ? pass2Backward : pass2Forward;
  const InplaceKernel twiddled = Backward ? pass2BackwardTwiddled : pass2ForwardTwiddled;
  const RowTwiddlePassFn row = rowPass.pick<Backward>();
  const std::int64_t rowStride = 2 * rows1 * columns;
  const Real* src = in;
  Real* dst = work;
  for (std::int64_t j2 = 0; j2 < rows2; ++j2, src += 2 * columns, dst += rowStride)
    first(columns, 2 * rows2 * columns, 2 * columns, scale, src, dst);
  plain(columns, rowStride, nullptr, work);
  const Real* tw = twid.get();
  Real* slice = work;
  for (std::int64_t k1 = 1; k1 < rows1; ++k1) {
    slice += 2 * columns;
    twiddled(columns, rowStride, tw, slice);
    tw += 2 * (rows2 - 1);
  }
  row(rows1 * rows2, 2 * rows1 * rows2, rowTwid, work, out);
}

template void ThreePassCore::transform<false>(const Real*, const Real*, Real*, Real*) const;
template void ThreePassCore::transform<true>(const Real*, const Real*, Real*, Real*) const;

template class InplacePackedPlan<ThreePassCore>;
template class OoplacePackedPlan<ThreePassCore>;
template class InplaceOperations<InplacePackedPlan<ThreePassCore>>;
template class OoplaceOperations<OoplacePackedPlan<ThreePassCore>>;

}  // namespace kelo::fft

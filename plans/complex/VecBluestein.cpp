/*
 * Turns a strided batch request into the sides a chirp-z plan walks, each a pair of element stride
 * and step to the next transform. The constructors do no transform work themselves; they settle
 * the layout and hand factors and twiddles on to the base plan.
 */
#include "plans/complex/VecBluestein.hpp"

#include "plans/complex/batchLayout.hpp"

namespace kelo::fft {
namespace {

// One side of a batch walked one transform at a time.
Side transformSide(bool interleaved, std::int64_t dist, std::int64_t n, std::int64_t stride) {
  // Converted first, because spreadDistance works from the converted stride, not the one in the
  // request.
  const std::int64_t s = vectorStride(stride);
  // Interleaved transforms start one complex value apart, so transform 3 begins at scalar 6.
  return {s, interleaved ? 2 : spreadDistance(dist, n, s)};
}

}  // namespace

InplaceCCVecBluestein::InplaceCCVecBluestein(const seq::FftSeqFactoryCC<Real>& factory,
                                             const Dim* dims, const Dim& batch,
                                             const std::int32_t* factors, TwidTable<Real> twid)
    : InplaceChirpPlan(factory, dims[0].n,
                       transformSide(unitComplexStride(batch.istride), batch.istride, dims[0].n,
                                     dims[0].istride),
                       batch.n, factors, std::move(twid)) {}

// One interleavedBatch answer serves both sides, so input and output are stepped by the same rule.
OoplaceCCVecBluestein::OoplaceCCVecBluestein(const seq::FftSeqFactoryCC<Real>& factory,
                                             const Dim* dims, const Dim& batch,
                                             const std::int32_t* factors, TwidTable<Real> twid)
    : OoplaceChirpPlan(factory, dims[0].n,
                       {transformSide(interleavedBatch(batch), batch.istride, dims[0].n,
                                      dims[0].istride),
                        transformSide(interleavedBatch(batch), batch.ostride, dims[0].n,
                                      dims[0].ostride)},
                       batch.n, factors, std::move(twid)) {}

}  // namespace kelo::fft

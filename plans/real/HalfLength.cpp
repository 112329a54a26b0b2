/*
 * Transforms real rows of even length through a complex transform of half that length, with one
 * extra pass per row that converts between the packed result and the half-spectrum. Forward, the
 * pass follows the sub-plan; backward, it precedes it. The row loop serves both plan kinds, and
 * the plan constructors only fill in default distances and hand over the sub-plans.
 */
#include "plans/real/HalfLength.hpp"

#include <algorithm>

#include "factory/requests.hpp"
#include "factory/twidTableSize.hpp"
#include "plans/complex/operationsImpl.hpp"
#include "plans/real/halfLengthRows.hpp"

namespace kelo::fft {

std::uint64_t realOffset(std::int64_t m, const std::int32_t* factors) {
  const Dim dim{m, 0, 0};
  return twidTableSize(1, &dim, kInnerContiguous, factors);
}

template <bool Ooplace>
HalfLengthRows<Ooplace>::HalfLengthRows(std::int64_t m, TwidTable<Real> realTwiddles,
                                        std::unique_ptr<InplaceCC<Real>> inplace,
                                        std::unique_ptr<OoplaceCC<Real>> ooplace)
    : m_(m),
      realTwiddles_(std::move(realTwiddles)),
      inplace_(std::move(inplace)),
      ooplace_(std::move(ooplace)) {}

template <bool Ooplace>
std::uint64_t HalfLengthRows<Ooplace>::workSize() const {
  // One run uses just one of the two sub-plans, so the larger need is enough. In place there is no
  // out-of-place sub-plan to ask, because its pointer is null.
  if constexpr (Ooplace) return std::max(inplace_->workSize(), ooplace_->workSize());
  else return inplace_->workSize();
}

template <bool Ooplace>
template <bool Backward>
void HalfLengthRows<Ooplace>::run(const Real* scale, std::int64_t howmany, const Real* in,
                                  std::int64_t inDist, Real* out, std::int64_t outDist,
                                  Real* work) const {
  const Real* const tw = realTwiddles_.get();
  for (std::int64_t r = 0; r < howmany; ++r) {
    const Real* src = in + r * inDist;
    // The in-place variant works on dst alone and never reads src, so its caller must pass the
    // data as out.
    Real* dst = out + r * outDist;
    if constexpr (Backward) {
      if constexpr (Ooplace) halfLengthPreprocessCopy(m_, tw, src, dst);
      else halfLengthPreprocess(m_, tw, dst);
      // The scale goes to the sub-plan only; the conversion pass is linear, so scaling once here
      // scales the whole result.
      runSubPlan<true>(*inplace_, scale, dst, work);
    } else {
      if constexpr (Ooplace) runSubPlan<false>(*ooplace_, scale, src, dst, work);
      else runSubPlan<false>(*inplace_, scale, dst, work);
      halfLengthPostprocess(m_, tw, dst);
    }
  }
}

template class HalfLengthRows<false>;
template class HalfLengthRows<true>;
template class InplaceRealRows<HalfLengthRows<false>>;
template class OoplaceRealRows<HalfLengthRows<true>>;
template class InplaceOperations<InplaceRealRows<HalfLengthRows<false>>, InplaceRC<Real>>;
template class OoplaceOperations<OoplaceRealRows<HalfLengthRows<true>>, OoplaceRC<Real>>;

// For m = 4 a row has 8 real scalars, but its 5 complex results take 10, hence the default
// distance of 2m + 2.
InplaceRCHalfLength::InplaceRCHalfLength(std::int64_t m, std::int64_t howmany,
                                         std::int64_t idist, TwidTable<Real> realTwiddles,
                                         std::unique_ptr<InplaceCC<Real>> sub)
    : InplaceRealRows(HalfLengthRows<false>(m, std::move(realTwiddles), std::move(sub), nullptr),
                      howmany, idist == 0 ? 2 * m + 2 : idist) {}

// The sub-plans arrive out-of-place first, while the row object takes the in-place one first. For
// m = 4 the default distances are 8 and 10 scalars.
OoplaceRCHalfLength::OoplaceRCHalfLength(std::int64_t m, std::int64_t howmany,
                                         std::int64_t idist, std::int64_t odist,
                                         TwidTable<Real> realTwiddles,
                                         std::unique_ptr<OoplaceCC<Real>> subOoplace,
                                         std::unique_ptr<InplaceCC<Real>> subInplace)
    : OoplaceRealRows(HalfLengthRows<true>(m, std::move(realTwiddles), std::move(subInplace),
                                           std::move(subOoplace)),
                      howmany, idist == 0 ? 2 * m : idist, odist == 0 ? 2 * m + 2 : odist) {}

}  // namespace kelo::fft

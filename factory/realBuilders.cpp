#include "factory/realBuilders.hpp"

#include <type_traits>

#include "core/TwiddleWriters.hpp"
#include "factory/FftSeqFactoryCC.hpp"
#include "factory/builders.hpp"
#include "factory/requests.hpp"
#include "factory/sentinel.hpp"
#include "plans/real/HalfLength.hpp"
#include "plans/real/Paired.hpp"
#include "simd/precision.hpp"

namespace kelo::fft {
namespace {

using Factory = seq::FftSeqFactoryCC<Real>;

constexpr Dim kOneTransform{1, 0, 0};

bool plannable(std::uint64_t count, const Dim& batch, const std::uint32_t* factors) {
  return count == 1 && batch.n >= 0 && factors[0] != 0;
}

// The packed complex sub-plan of one transform of length n, on its own reference to the table.
std::unique_ptr<InplaceCC<Real>> complexInplace(const Factory& factory, std::int64_t n,
                                                const std::uint32_t* factors,
                                                TwidTable<Real> twid) {
  const Dim dim{n, 0, 0};
  return buildInplaceCC(factory, 1, &dim, kOneTransform, factors, twid);
}

std::unique_ptr<OoplaceCC<Real>> complexOoplace(const Factory& factory, std::int64_t n,
                                                const std::uint32_t* factors,
                                                TwidTable<Real> twid) {
  const Dim dim{n, 0, 0};
  return buildOoplaceCC(factory, 1, &dim, kOneTransform, factors, twid);
}

// The real twiddle table of a half-length request, behind the complex sub-plan's part, written
// (before any sub-plan is built) while the table's first scalar is negative; empty without a
// table.
TwidTable<Real> realTwiddles(std::int64_t m, const std::uint32_t* factors,
                             const TwidTable<Real>& twid) {
  if (!twid) return {};
  Real* const part = twid.get() + realOffset(m, factors);
  if (unwritten(twid)) writeRowTwidTable<L, Real>(true, m, factors, part);
  return TwidTable<Real>(twid, part);
}

template <bool Ooplace>
using RealPlan = std::conditional_t<Ooplace, OoplaceRC<Real>, InplaceRC<Real>>;

// One dimension: the paired method on an in-place complex sub-plan of length n; the half-length
// method on the real twiddle table and complex sub-plans of length n/2 (in place, one for both
// directions; out of place, an out-of-place one forward and an in-place one backward).
template <bool Ooplace>
std::unique_ptr<RealPlan<Ooplace>> buildRealRows(const Factory& factory, const Dim& dim,
                                                 const Dim& batch, const std::uint32_t* factors,
                                                 const TwidTable<Real>& twid) {
  if (innerKindReal(dim.n) != kInnerRealHalf) {
    auto sub = complexInplace(factory, dim.n, factors, twid);
    if (!sub) return nullptr;
    if constexpr (Ooplace)
      return std::make_unique<OoplaceRCPaired>(dim.n, batch.n, batch.istride, batch.ostride,
                                               std::move(sub));
    else return std::make_unique<InplaceRCPaired>(dim.n, batch.n, batch.istride, std::move(sub));
  }
  const std::int64_t m = dim.n / 2;
  TwidTable<Real> real = realTwiddles(m, factors, twid);
  if (!real) return nullptr;
  if constexpr (Ooplace) {
    auto forward = complexOoplace(factory, m, factors, twid);
    if (!forward) return nullptr;
    auto backward = complexInplace(factory, m, factors, twid);
    if (!backward) return nullptr;
    return std::make_unique<OoplaceRCHalfLength>(m, batch.n, batch.istride, batch.ostride,
                                                 std::move(real), std::move(forward),
                                                 std::move(backward));
  } else {
    auto sub = complexInplace(factory, m, factors, twid);
    if (!sub) return nullptr;
    return std::make_unique<InplaceRCHalfLength>(m, batch.n, batch.istride, std::move(real),
                                                 std::move(sub));
  }
}

}  // namespace

template <class T>
std::unique_ptr<InplaceRC<T>> buildInplaceRC(const seq::FftSeqFactoryCC<T>& factory,
                                             std::uint64_t count, const Dim* dims,
                                             const Dim& batch, const std::uint32_t* factors,
                                             TwidTable<T>& twid) {
  if (!plannable(count, batch, factors)) return nullptr;
  return buildRealRows<false>(factory, dims[0], batch, factors, twid);
}

template <class T>
std::unique_ptr<OoplaceRC<T>> buildOoplaceRC(const seq::FftSeqFactoryCC<T>& factory,
                                             std::uint64_t count, const Dim* dims,
                                             const Dim& batch, const std::uint32_t* factors,
                                             TwidTable<T>& twid) {
  if (!plannable(count, batch, factors)) return nullptr;
  return buildRealRows<true>(factory, dims[0], batch, factors, twid);
}

template std::unique_ptr<InplaceRC<Real>> buildInplaceRC(const seq::FftSeqFactoryCC<Real>&,
                                                         std::uint64_t, const Dim*, const Dim&,
                                                         const std::uint32_t*, TwidTable<Real>&);
template std::unique_ptr<OoplaceRC<Real>> buildOoplaceRC(const seq::FftSeqFactoryCC<Real>&,
                                                         std::uint64_t, const Dim*, const Dim&,
                                                         const std::uint32_t*, TwidTable<Real>&);

}  // namespace kelo::fft

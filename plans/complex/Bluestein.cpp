/*
 * Computes a transform of length n as a circular convolution: multiply by the chirp into the work
 * buffer, transform at length m, multiply by the stored filter, transform back, multiply by the
 * chirp again. BluesteinCore owns the sub-plan and shares the twiddle table, which its constructor
 * fills only when it is still unwritten. The plan classes above it add the walk over the batch and
 * the strides, and every transform of a batch reuses the same work buffer.
 */
#include "plans/complex/Bluestein.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <new>

#include "core/TwidLayout.hpp"
#include "core/TwiddleWriters.hpp"
#include "factory/builders.hpp"
#include "factory/twidTableSize.hpp"
#include "plans/complex/batchLayout.hpp"
#include "plans/complex/chirp.hpp"
#include "plans/complex/description.hpp"
#include "plans/complex/operationsImpl.hpp"
#include "plans/complex/twiddles.hpp"

namespace kelo::fft {
namespace {

// Rounds x up to a multiple of the lane count L; with L = 8, 13 becomes 16 and 16 stays 16.
std::int64_t roundUpLanes(std::int64_t x) { return (x + L - 1) / L * L; }

// Exponents of the smallest normal value and of the largest power of two of Real.
#if KELO_FP == 16
constexpr int kMinExponent = __FLT16_MIN_EXP__ - 1;
constexpr int kMaxExponent = __FLT16_MAX_EXP__ - 1;
#elif KELO_FP == 32
// The <cfloat> style exponents assume a fraction in [0.5, 1), one more than the exponent of the
// power of two itself: -125 gives -126 here.
constexpr int kMinExponent = __FLT_MIN_EXP__ - 1;
constexpr int kMaxExponent = __FLT_MAX_EXP__ - 1;
#else
// Likewise -1021 gives -1022, and the maximum 1024 gives 1023.
constexpr int kMinExponent = __DBL_MIN_EXP__ - 1;
constexpr int kMaxExponent = __DBL_MAX_EXP__ - 1;
#endif

// The filter chirp/m has components of size 1/m. Where 1/m comes within 2^4 of the smallest
// normal value, it is transformed as chirp·2^s/m instead (1/m·2^s in (2^-10, 2^-9] in half
// precision) and 2^-s is applied afterwards, so that no value of the transform is subnormal. The
// filter's magnitudes add up to (2n - 1)/m < 1, so no partial sum of the lifted transform
// exceeds 2^s, which stays within range. 0 (no lift) wherever 1/m is far from subnormal.
int filterLift(std::int64_t m) {
  // bit_width(m) is floor(log2 m) + 1. In half precision kMinExponent is -14, so m = 1024 gives 11
  // - 14 + 4 = 1 and 1/m is lifted to 2^-9, while m = 1023 gives 0. In single and double precision
  // the sum is negative for every 64-bit m, so the clamp yields 0.
  const int lift = static_cast<int>(std::bit_width(static_cast<std::uint64_t>(m))) + kMinExponent + 4;
  return std::clamp(lift, 0, kMaxExponent);
}

// Writes the filter's nonzero values (l < n and m - l < n) again as chirp_j·2^lift/m, from the
// chirp that the table already holds.
void liftFilter(std::int64_t n, std::int64_t m, int lift, const Real* chirp, Real* filter) {
  // The ratio and the products stay in long double, so a subnormal 1/m is never formed in Real.
  const long double ratio =
      static_cast<long double>(std::int64_t{1} << lift) / static_cast<long double>(m);
  // Writes complex filter element l from chirp element j; both arrays interleave real and
  // imaginary parts.
  const auto put = [&](std::int64_t l, std::int64_t j) {
    filter[2 * l] = static_cast<Real>(static_cast<long double>(chirp[2 * j]) * ratio);
    filter[2 * l + 1] = static_cast<Real>(static_cast<long double>(chirp[2 * j + 1]) * ratio);
  };
  // The filter is symmetric around 0 on the circle of length m, so element m - j repeats chirp_j.
  // With n = 5 and m = 12, elements 0 to 4 take chirp 0 to 4, and 8 to 11 take chirp 4 down to 1.
  // Elements 5 to 7 are not touched.
  for (std::int64_t l = 0; l < n; ++l) put(l, l);
  for (std::int64_t l = m - n + 1; l < m; ++l) put(l, m - l);
}

// filter_k · 2^-lift for k < m: exact, short of values below the normal range.
void lowerFilter(std::int64_t m, int lift, Real* filter) {
  // The reciprocal of a power of two is itself a power of two, so the factor carries no rounding
  // error.
  const Real down = static_cast<Real>(1.0L / static_cast<long double>(std::int64_t{1} << lift));
  // Covers the 2m scalars of the m complex values, not the padding up to a whole number of lanes.
  for (std::int64_t i = 0; i < 2 * m; ++i) filter[i] = filter[i] * down;
}

// Scratch of w scalars, 64-byte aligned, for the one-time filter transform.
struct Scratch {
  explicit Scratch(std::uint64_t w) {
    // A sub-plan that needs no scratch gets a null pointer, which the destructor can pass to free
    // without effect.
    if (w == 0) return;
    // Checked before the size is computed, so that neither the product nor the added 63 can wrap
    // around.
    if (w > (SIZE_MAX - 63) / sizeof(Real)) throw std::bad_alloc();
    // aligned_alloc wants a size that is a multiple of the alignment: 100 bytes become 128.
    const std::size_t bytes = (w * sizeof(Real) + 63) / 64 * 64;
    data = static_cast<Real*>(std::aligned_alloc(64, bytes));
    if (data == nullptr) throw std::bad_alloc();
  }
  ~Scratch() { std::free(data); }
  // The struct owns its memory, so a copy would free the same block twice.
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  Real* data = nullptr;
};

}  // namespace

// The initializers rely on the member order: chirp_ is set before filter_, which is computed from
// it. The chirp takes n complex values rounded up to whole lanes, and the filter follows.
// paddedLength_ starts as the exact product m and is rounded up in the body.
BluesteinCore::BluesteinCore(const seq::FftSeqFactoryCC<Real>& factory, std::int64_t n,
                             const std::int32_t* factors, TwidTable<Real> twid)
    : n_(n),
      paddedLength_(static_cast<std::int64_t>(factorProduct(factors))),
      chirp_(twid, twid.get() + rowTwidTableSize(factors)),
      filter_(chirp_.get() + 2 * roundUpLanes(n)) {
  Real* const table = twid.get();
  // The first scalar marks an unwritten part and is overwritten by the writer, so it is saved, and
  // the mark tested, before anything is written.
  const FirstScalar first(table);
  const bool write = twiddlesUnwritten(table);
  try {
    if (write) writeRowTwidTable<L, Real>(false, n, factors, table);
    const std::int64_t m = paddedLength_;
    // The sub-plan needs the exact m, kept in the local; the pointwise passes run over whole lanes
    // and use the rounded length.
    paddedLength_ = roundUpLanes(m);

    // The sub-plan of length m comes from a copy of the list without the flag, so the caller's
    // list stays untouched and other builds may read it meanwhile.
    std::array<std::int32_t, 4> subList{};
    // The list holds one header word and at most three factors, hence the cap at 3. The new header
    // is the bare count, which drops the flag.
    const unsigned count = std::min(factorCount(factors[0]), 3u);
    subList[0] = static_cast<std::int32_t>(count);
    std::copy(factors + 1, factors + 1 + count, subList.begin() + 1);
    const Dim dim{m, 0, 0};
    const Dim one{1, 0, 0};
    // Given the same table, whose start holds the row twiddles for these factors.
    subPlan_ = buildInplaceCC<Real>(factory, 1, &dim, one, subList.data(), twid);

    if (write) {
      // The same address as filter_, which is const because the filter is only read after
      // construction.
      Real* const filter = chirp_.get() + 2 * roundUpLanes(n);
      const int lift = filterLift(m);
      // The lift must precede the transform and its removal must follow it; both are skipped when
      // lift is 0.
      if (lift > 0) liftFilter(n, m, lift, chirp_.get(), filter);
      const Scratch scratch(subPlan_->workSize());
      subPlan_->forward(filter, scratch.data);
      if (lift > 0) lowerFilter(m, lift, filter);
    }
  } catch (...) {
    if (write) first.restore(table);  // no later plan may trust a partly written part
    throw;
  }
}

// The convolution buffer of M complex values comes first, then the sub-plan's own scratch,
// matching the split in transform.
std::uint64_t BluesteinCore::workSize() const {
  return subPlan_->workSize() + static_cast<std::uint64_t>(2 * paddedLength_);
}

// The input is read only by the first pass and the output written only by the last, with
// everything between in work, so in and out may be the same array. Without Strided the strides are
// not passed on.
template <bool Backward, bool Strided>
void BluesteinCore::transform(const Real* scale, const Real* in, std::int64_t inStride, Real* out,
                              std::int64_t outStride, Real* work) const {
  const std::int64_t M = paddedLength_;
  const Real* chirp = chirp_.get();
  Real* subWork = work + 2 * M;
  if constexpr (Strided) {
    if constexpr (Backward) bluesteinPreStridedBwd(n_, inStride, M, chirp, in, work);
    else bluesteinPreStridedFwd(n_, inStride, M, chirp, in, work);
  } else {
    if constexpr (Backward) bluesteinPreBwd(n_, M, chirp, in, work);
    else bluesteinPreFwd(n_, M, chirp, in, work);
  }
  if constexpr (Backward) {
    // The transform is linear, so scaling the first sub-transform scales the result without an
    // extra pass.
    if (scale) subPlan_->backwardScaled(scale, work, subWork);
    else subPlan_->backward(work, subWork);
    bluesteinFilterBwd(M, filter_, work);
    // The second sub-transform runs opposite to the first. The pair multiplies by m, which the 1/m
    // within the filter cancels. One stored filter serves both directions.
    subPlan_->forward(work, subWork);
  } else {
    if (scale) subPlan_->forwardScaled(scale, work, subWork);
    else subPlan_->forward(work, subWork);
    bluesteinFilterFwd(M, filter_, work);
    subPlan_->backward(work, subWork);
  }
  if constexpr (Strided) {
    if constexpr (Backward) bluesteinPostStridedBwd(n_, outStride, chirp, work, out);
    else bluesteinPostStridedFwd(n_, outStride, chirp, work, out);
  } else {
    if constexpr (Backward) bluesteinPostBwd(n_, chirp, work, out);
    else bluesteinPostFwd(n_, chirp, work, out);
  }
}

template void BluesteinCore::transform<false, false>(const Real*, const Real*, std::int64_t,
                                                     Real*, std::int64_t, Real*) const;
template void BluesteinCore::transform<true, false>(const Real*, const Real*, std::int64_t, Real*,
                                                    std::int64_t, Real*) const;
template void BluesteinCore::transform<false, true>(const Real*, const Real*, std::int64_t, Real*,
                                                    std::int64_t, Real*) const;
template void BluesteinCore::transform<true, true>(const Real*, const Real*, std::int64_t, Real*,
                                                   std::int64_t, Real*) const;

template <bool Strided>
InplaceChirpPlan<Strided>::InplaceChirpPlan(const seq::FftSeqFactoryCC<Real>& factory,
                                            std::int64_t n, const Side& side,
                                            std::int64_t howmany, const std::int32_t* factors,
                                            TwidTable<Real> twid)
    : n_(n), side_(side), howmany_(howmany), core_(factory, n, factors, std::move(twid)) {}

// Transforms run one after another, each completely through work before the next begins. Both step
// and stride count scalars.
template <bool Strided>
template <bool Backward>
void InplaceChirpPlan<Strided>::run(const Real* scale, Real* data, Real* work) const {
  for (std::int64_t t = 0; t < howmany_; ++t, data += side_.step)
    core_.transform<Backward, Strided>(scale, data, side_.stride, data, side_.stride, work);
}
template <bool Strided>
std::string InplaceChirpPlan<Strided>::toString() const {
  return describePlan(true, n_, Strided ? PlanMode::Vector : PlanMode::Batched, howmany_);
}

template <bool Strided>
OoplaceChirpPlan<Strided>::OoplaceChirpPlan(const seq::FftSeqFactoryCC<Real>& factory,
                                            std::int64_t n, const Sides& sides,
                                            std::int64_t howmany, const std::int32_t* factors,
                                            TwidTable<Real> twid)
    : n_(n), sides_(sides), howmany_(howmany), core_(factory, n, factors, std::move(twid)) {}

// The direction decides which of the two layouts is read and which is written, so each pointer
// advances by the step of its own side.
template <bool Strided>
template <bool Backward>
void OoplaceChirpPlan<Strided>::run(const Real* scale, const Real* src, Real* dst,
                                    Real* work) const {
  const Side& from = sides_.source<Backward>();
  const Side& to = sides_.destination<Backward>();
  for (std::int64_t t = 0; t < howmany_; ++t, src += from.step, dst += to.step)
    core_.transform<Backward, Strided>(scale, src, from.stride, dst, to.stride, work);
}
template <bool Strided>
std::string OoplaceChirpPlan<Strided>::toString() const {
  return describePlan(false, n_, Strided ? PlanMode::Vector : PlanMode::Batched, howmany_);
}

// The member templates are defined in this source file, so the forms that the header declares
// extern are instantiated here.
template class InplaceChirpPlan<false>;
template class InplaceChirpPlan<true>;
template class OoplaceChirpPlan<false>;
template class OoplaceChirpPlan<true>;
template class InplaceOperations<InplaceChirpPlan<false>>;
template class InplaceOperations<InplaceChirpPlan<true>>;
template class OoplaceOperations<OoplaceChirpPlan<false>>;
template class OoplaceOperations<OoplaceChirpPlan<true>>;

// Consecutive complex values lie 2 scalars apart, and batch.n counts the transforms.
InplaceCCBluestein::InplaceCCBluestein(const seq::FftSeqFactoryCC<Real>& factory, std::int64_t n,
                                       const Dim& batch, const std::int32_t* factors,
                                       TwidTable<Real> twid)
    : InplaceChirpPlan(factory, n, {2, packedDistance(batch.istride, n)}, batch.n, factors,
                       std::move(twid)) {}

// Source and destination distances are resolved separately, so one may be packed by default while
// the other is given.
OoplaceCCBluestein::OoplaceCCBluestein(const seq::FftSeqFactoryCC<Real>& factory, std::int64_t n,
                                       const Dim& batch, const std::int32_t* factors,
                                       TwidTable<Real> twid)
    : OoplaceChirpPlan(factory, n,
                       {{2, packedDistance(batch.istride, n)}, {2, packedDistance(batch.ostride, n)}},
                       batch.n, factors, std::move(twid)) {}

}  // namespace kelo::fft

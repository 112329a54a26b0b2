#include "plans/complex/Bluestein.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>

#include "core/TwidLayout.hpp"
#include "core/TwiddleWriters.hpp"
#include "factory/builders.hpp"
#include "factory/twidTableSize.hpp"
#include "plans/complex/chirp.hpp"
#include "plans/complex/description.hpp"
#include "plans/complex/twiddles.hpp"

namespace kelo::fft {
namespace {

std::int64_t roundUpLanes(std::int64_t x) { return (x + L - 1) / L * L; }

// Scratch of w scalars, 64-byte aligned, for the one-time filter transform.
struct Scratch {
  explicit Scratch(std::uint64_t w) {
    if (w == 0) return;
    if (w > (SIZE_MAX - 63) / sizeof(Real)) throw std::bad_alloc();
    const std::size_t bytes = (w * sizeof(Real) + 63) / 64 * 64;
    data = static_cast<Real*>(std::aligned_alloc(64, bytes));
    if (data == nullptr) throw std::bad_alloc();
  }
  ~Scratch() { std::free(data); }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  Real* data = nullptr;
};

}  // namespace

BluesteinCore::BluesteinCore(const seq::FftSeqFactoryCC<Real>& factory, std::int64_t n,
                             const std::uint32_t* factors, TwidTable<Real> twid)
    : n_(n),
      paddedLength_(static_cast<std::int64_t>(factorProduct(factors))),
      chirp_(twid, twid.get() + rowTwidTableSize(factors)),
      filter_(chirp_.get() + 2 * roundUpLanes(n)) {
  Real* const table = twid.get();
  const Real first = table[0];
  const bool write = twiddlesUnwritten(table);
  try {
    if (write) writeRowTwidTable<L, Real>(false, n, factors, table);
    const std::int64_t m = paddedLength_;
    paddedLength_ = roundUpLanes(m);

    // The sub-plan of length m comes from a copy of the list without the flag, so the caller's
    // list stays untouched and other builds may read it meanwhile.
    std::array<std::uint32_t, 4> subList{};
    const unsigned count = std::min(factorCount(factors[0]), 3u);
    subList[0] = count;
    std::copy(factors + 1, factors + 1 + count, subList.begin() + 1);
    const Dim dim{m, 0, 0};
    const Dim one{1, 0, 0};
    subPlan_ = buildInplaceCC<Real>(factory, 1, &dim, one, subList.data(), twid);

    if (write) {
      const Scratch scratch(subPlan_->workSize());
      subPlan_->forward(chirp_.get() + 2 * roundUpLanes(n), scratch.data);
    }
  } catch (...) {
    if (write) table[0] = first;  // no later plan may trust a partly written part
    throw;
  }
}

std::uint64_t BluesteinCore::workSize() const {
  return subPlan_->workSize() + static_cast<std::uint64_t>(2 * paddedLength_);
}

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
    if (scale) subPlan_->backwardScaled(scale, work, subWork);
    else subPlan_->backward(work, subWork);
    bluesteinFilterBwd(M, filter_, work);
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

namespace {
std::int64_t packedDistance(std::int64_t dist, std::int64_t n) { return dist == 0 ? 2 * n : dist; }
}  // namespace

InplaceCCBluestein::InplaceCCBluestein(const seq::FftSeqFactoryCC<Real>& factory, std::int64_t n,
                                       const Dim& batch, const std::uint32_t* factors,
                                       TwidTable<Real> twid)
    : n_(n),
      howmany_(batch.n),
      idist_(packedDistance(batch.istride, n)),
      core_(factory, n, factors, std::move(twid)) {}

template <bool Backward>
void InplaceCCBluestein::run(const Real* scale, Real* data, Real* work) const {
  for (std::int64_t t = 0; t < howmany_; ++t, data += idist_)
    core_.transform<Backward, false>(scale, data, 2, data, 2, work);
}
void InplaceCCBluestein::forward(Real* data, Real* work) const { run<false>(nullptr, data, work); }
void InplaceCCBluestein::backward(Real* data, Real* work) const { run<true>(nullptr, data, work); }
void InplaceCCBluestein::forwardScaled(const Real* scale, Real* data, Real* work) const {
  run<false>(scale, data, work);
}
void InplaceCCBluestein::backwardScaled(const Real* scale, Real* data, Real* work) const {
  run<true>(scale, data, work);
}
std::string InplaceCCBluestein::toString() const {
  return describePlan(true, n_, PlanMode::Batched, howmany_);
}

OoplaceCCBluestein::OoplaceCCBluestein(const seq::FftSeqFactoryCC<Real>& factory, std::int64_t n,
                                       const Dim& batch, const std::uint32_t* factors,
                                       TwidTable<Real> twid)
    : n_(n),
      howmany_(batch.n),
      idist_(packedDistance(batch.istride, n)),
      odist_(packedDistance(batch.ostride, n)),
      core_(factory, n, factors, std::move(twid)) {}

// Backward reads transforms odist apart and writes them idist apart.
template <bool Backward>
void OoplaceCCBluestein::run(const Real* scale, const Real* src, Real* dst, Real* work) const {
  const std::int64_t srcStep = Backward ? odist_ : idist_;
  const std::int64_t dstStep = Backward ? idist_ : odist_;
  for (std::int64_t t = 0; t < howmany_; ++t, src += srcStep, dst += dstStep)
    core_.transform<Backward, false>(scale, src, 2, dst, 2, work);
}
void OoplaceCCBluestein::forward(const Real* src, Real* dst, Real* work) const {
  run<false>(nullptr, src, dst, work);
}
void OoplaceCCBluestein::backward(const Real* src, Real* dst, Real* work) const {
  run<true>(nullptr, src, dst, work);
}
void OoplaceCCBluestein::forwardScaled(const Real* scale, const Real* src, Real* dst,
                                       Real* work) const {
  run<false>(scale, src, dst, work);
}
void OoplaceCCBluestein::backwardScaled(const Real* scale, const Real* src, Real* dst,
                                        Real* work) const {
  run<true>(scale, src, dst, work);
}
std::string OoplaceCCBluestein::toString() const {
  return describePlan(false, n_, PlanMode::Batched, howmany_);
}

}  // namespace kelo::fft

/*
 * Plans real-to-complex transforms in the same two steps as the complex factory: prepare builds
 * the factor list and sizes the twiddle table, and make checks the request and builds the plan. No
 * cache is kept here; shared tables are looked up, registered and locked through the owned complex
 * factory. The in-place and out-of-place entry points meet in one prepare and one make, where a
 * flag adds the check of the output stride.
 */
#include "factory/FftSeqFactoryRC.hpp"

#include <utility>

#include "core/Architecture.hpp"
#include "factory/adjustSizes.hpp"
#include "factory/factorList.hpp"
#include "factory/realBuilders.hpp"
#include "factory/requests.hpp"
#include "factory/sentinel.hpp"
#include "factory/twidTableSize.hpp"
#include "simd/precision.hpp"

namespace kelo::fft::seq {
namespace {

// The innermost dimension of a real request: its input counts real scalars (stride 0 or 1), its
// output complex ones (0 or 2, checked out of place only); it may have length 1 only when it is
// the only dimension.
bool acceptedRealDimension(std::uint64_t count, const Dim& d, bool ooplace) {
  // The cast to unsigned folds two tests into one: a stride of -1 becomes 2^64 - 1 and fails, so
  // only 0 and 1 pass.
  return (d.n > 1 || count == 1) && static_cast<std::uint64_t>(d.istride) <= 1 &&
         (!ooplace || unitComplexStride(d.ostride));
}

// The kind depends on the last length alone, so in-place and out-of-place requests of equal
// lengths have the same cache key. A count of 0 must be ruled out first, or the index would wrap.
std::uint8_t realKind(std::uint64_t count, const Dim* dims) {
  return innerKindReal(dims[count - 1].n);
}

}  // namespace

template <class T>
std::string FftSeqFactoryRC<T>::toString() const {
  return std::string("FftSeqFactoryRC<float") + kBitsText + "_t>(" +
         kelo::toString(Architecture::Avx512) + ")";
}

template <class T>
std::uint64_t FftSeqFactoryRC<T>::prepare(std::uint64_t count, const Dim* dims, bool share,
                                          FactorList& factors, TwidTable<T>& twid,
                                          bool ooplace) {
  if (count == 0) return 0;
  // The count is tested first, so the last dimension is read only once the count has been
  // accepted.
  if (!hostCount(count) || !acceptedRealDimension(count, dims[count - 1], ooplace)) {
    // A refusal takes the same form as in the complex factory: a single 0 for the list and a table
    // size of 0.
    factors.push_back(0);
    return 0;
  }
  const std::uint8_t kind = realKind(count, dims);
  const std::size_t start = factors.size();
  buildFactorList(count, dims, kind, factors);
  if (share) {
    // The kind is part of the cache key, so a table cached for a different inner kind of the same
    // lengths is not picked up here.
    complex_->lookupTwidTable(count, dims, kind, twid);
    if (twid) return 0;
  }
  return twidTableSize(count, dims, kind, factors.data() + start);
}

template <class T>
std::uint64_t FftSeqFactoryRC<T>::prepareInplace(std::uint64_t count, const Dim* dims, bool share,
                                                 FactorList& factors, TwidTable<T>& twid) {
  return prepare(count, dims, share, factors, twid, false);
}

template <class T>
std::uint64_t FftSeqFactoryRC<T>::prepareOoplace(std::uint64_t count, const Dim* dims, bool share,
                                                 FactorList& factors, TwidTable<T>& twid) {
  return prepare(count, dims, share, factors, twid, true);
}

// Refuses what prepare refuses and what the complex factory's make refuses; with share and an
// unwritten table, holds the cache's lock (taken before the table's sentinel is read) through
// the build.
template <class T>
template <class Build>
auto FftSeqFactoryRC<T>::make(std::uint64_t count, const Dim* dims, const Dim& batch, bool share,
                              const std::int32_t* factors, TwidTable<T>& twid, bool ooplace,
                              Build&& build) -> decltype(build()) {
  // Declared outside the branch so that a lock taken inside it lasts until the build below has
  // returned.
  TwidLockGuard guard;
  if (count != 0) {
    if (!hostCount(count) || !acceptedRealDimension(count, dims[count - 1], ooplace)) return nullptr;
    const std::uint8_t kind = realKind(count, dims);
    if (makeRefuses(count, dims, batch, share, kind, factors)) return nullptr;
    if (share && twid) guard = complex_->lockIfUnwritten(count, dims, kind, twid);
  }
  // A count of 0 arrives here with no checks made and no lock taken, so the builder is still asked
  // for a plan.
  return buildRestoringSentinel(guard, twid, std::forward<Build>(build));
}

template <class T>
std::unique_ptr<InplaceRC<T>> FftSeqFactoryRC<T>::makeInplace(std::uint64_t count,
                                                              const Dim* dims, const Dim& batch,
                                                              bool share,
                                                              const std::int32_t* factors,
                                                              TwidTable<T>& twid) {
  // The lambda must capture twid by reference: make may swap in the cached table before it calls
  // the lambda, and a copy taken here would miss that.
  return make(count, dims, batch, share, factors, twid, false, [&] {
    return buildInplaceRC(*complex_, count, dims, batch, factors, twid);
  });
}

template <class T>
std::unique_ptr<OoplaceRC<T>> FftSeqFactoryRC<T>::makeOoplace(std::uint64_t count,
                                                              const Dim* dims, const Dim& batch,
                                                              bool share,
                                                              const std::int32_t* factors,
                                                              TwidTable<T>& twid) {
  return make(count, dims, batch, share, factors, twid, true, [&] {
    return buildOoplaceRC(*complex_, count, dims, batch, factors, twid);
  });
}

// A stage's records carry strides in the destination and in lastColumn, none of them negative;
// the list must describe the stage's lengths, as make demands, since the stage's sub-plans write
// their parts of an unwritten table where that list puts them.
template <class T>
std::unique_ptr<C2rPlan<T>> FftSeqFactoryRC<T>::makeC2rPlan(std::uint64_t count, const Dim* dims,
                                                            const Dim& batch,
                                                            const std::int32_t* factors,
                                                            TwidTable<T>& twid) {
  // With share passed as false and no guard taken, this path leaves the cache and its lock alone.
  // The dimension check of prepare and make is left out because the strides have another meaning
  // here, and a count of 0 gives null.
  if (count == 0 || !hostCount(count) ||
      makeRefuses(count, dims, batch, false, realKind(count, dims), factors))
    return nullptr;
  return buildC2rPlan(*complex_, count, dims, batch, factors, twid);
}

template <class T>
bool FftSeqFactoryRC<T>::adjustSizesInplace(std::uint64_t count, Dim* dims) const {
  // The placement plays no part in the real case, so both variants apply the same rule.
  return adjustSizesReal(count, dims);
}

template <class T>
bool FftSeqFactoryRC<T>::adjustSizesOoplace(std::uint64_t count, Dim* dims) const {
  return adjustSizesReal(count, dims);
}

// Only the count is tested here, not the strides; factors must point at the first word of this
// request's own list.
template <class T>
std::uint64_t FftSeqFactoryRC<T>::twidSizeInplace(std::uint64_t count, const Dim* dims,
                                                  const std::int32_t* factors) const {
  if (count == 0 || !hostCount(count)) return 0;
  return twidTableSize(count, dims, realKind(count, dims), factors);
}

// The inner kind is the same for both placements, so the in-place size holds here too.
template <class T>
std::uint64_t FftSeqFactoryRC<T>::twidSizeOoplace(std::uint64_t count, const Dim* dims,
                                                  const std::int32_t* factors) const {
  return twidSizeInplace(count, dims, factors);
}

// The member bodies live in this source file, so other sources can link only against this
// instantiation.
template class FftSeqFactoryRC<Real>;

}  // namespace kelo::fft::seq

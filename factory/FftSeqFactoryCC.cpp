/*
 * Plans complex transforms in two steps: prepare appends the request's factor list and returns the
 * size of the twiddle table still to be supplied, and make checks the request against that list
 * and builds the plan. With share set, both steps go through one cached table, keyed by the
 * lengths and the inner kind and guarded by a reader-writer lock. Prepare takes the lock shared
 * and copies the table out on a hit. Make takes it exclusively and, if the table is unwritten,
 * registers it or switches to the cached one, keeping the lock through the build while the chosen
 * table is still unwritten.
 */
#include "factory/FftSeqFactoryCC.hpp"

#include <sched.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "core/Architecture.hpp"
#include "core/DataCache.hpp"
#include "factory/adjustSizes.hpp"
#include "factory/builders.hpp"
#include "factory/factorList.hpp"
#include "factory/requests.hpp"
#include "factory/sentinel.hpp"
#include "factory/twidTableSize.hpp"
#include "simd/precision.hpp"

namespace kelo::fft::seq {
namespace {

// A configured value below 1 counts as not set, so 0 or -1 falls back to the first entry detected
// for that cache level.
std::int32_t configuredOrDetected(const Configuration& config, Parameter key, int level) {
  const std::int32_t value = config.get(key);
  return value >= 1 ? value : detectDataCache(level)[0];
}

// EDEADLK is what pthreads may report when the calling thread already holds the lock, for example
// when it asks for a table while keeping a TwidLockGuard. Throwing stops it before it touches the
// cache.
void throwIfDeadlock(int rc) {
  if (rc == EDEADLK) throw std::system_error(EDEADLK, std::generic_category());
}

// A lengths array, or null when it cannot be had (also when its byte count overflows).
std::int64_t* allocateLengths(std::uint64_t count) {
  // Dividing keeps the test itself from overflowing: with a 64-bit size_t, a count of 2^61 times 8
  // bytes would wrap to 0.
  if (count > SIZE_MAX / sizeof(std::int64_t)) return nullptr;
  // A failed malloc gives null instead of an exception; registerLocked calls this with the lock
  // held and no guard made yet, so a throw would leave the cache locked.
  return static_cast<std::int64_t*>(std::malloc(count * sizeof(std::int64_t)));
}

// The list of a request that cannot be planned, and its table size.
std::uint64_t refuse(FactorList& factors) {
  // The builders return null for a list whose first word is 0.
  factors.push_back(0);
  return 0;
}

}  // namespace

template <class T>
FftSeqFactoryCC<T>::FftSeqFactoryCC(const Configuration& config)
    : l1Size_(configuredOrDetected(config, Parameter::L1DataCacheKiB, 1)),
      l2Size_(configuredOrDetected(config, Parameter::L2DataCacheKiB, 2)),
      conflictModulus_(detectDataCache(3)[3]) {
  pthread_rwlock_init(&twidLock_, nullptr);
}

// The lengths come from malloc and so go back through free. No thread may still hold the lock or a
// guard here, since guards point at twidLock_.
template <class T>
FftSeqFactoryCC<T>::~FftSeqFactoryCC() {
  twidCache_.table.reset();
  std::free(twidCache_.lengths);
  pthread_rwlock_destroy(&twidLock_);
}

template <class T>
std::string FftSeqFactoryCC<T>::toString() const {
  return std::string("FftSeqFactoryCC<float") + kBitsText + "_t>(" +
         kelo::toString(Architecture::Avx512) + ")";
}

// The caller must hold the lock, shared or exclusive. Comparing the counts first keeps the loop
// inside the stored array. Strides are not part of the key, so requests that differ only in
// strides share a table when their inner kind agrees.
template <class T>
bool FftSeqFactoryCC<T>::hits(std::uint64_t count, const Dim* dims,
                              std::uint8_t innerKind) const {
  if (count != twidCache_.count || innerKind != twidCache_.innerKind) return false;
  for (std::uint64_t i = 0; i < count; ++i)
    if (dims[i].n != twidCache_.lengths[i]) return false;
  return true;
}

template <class T>
void FftSeqFactoryCC<T>::lookupTwidTable(std::uint64_t count, const Dim* dims,
                                         std::uint8_t innerKind, TwidTable<T>& twid) {
  int rc;
  // EAGAIN: the lock has as many readers as it can count; one of them leaves soon.
  while ((rc = pthread_rwlock_rdlock(&twidLock_)) == EAGAIN) sched_yield();
  throwIfDeadlock(rc);
  if (hits(count, dims, innerKind)) twid = twidCache_.table;
  pthread_rwlock_unlock(&twidLock_);
}

template <class T>
TwidLockGuard FftSeqFactoryCC<T>::lockTwidTable(std::uint64_t count, const Dim* dims,
                                                std::uint8_t innerKind, TwidTable<T>& twid) {
  throwIfDeadlock(pthread_rwlock_wrlock(&twidLock_));
  return registerLocked(count, dims, innerKind, twid);
}

template <class T>
TwidLockGuard FftSeqFactoryCC<T>::lockIfUnwritten(std::uint64_t count, const Dim* dims,
                                                  std::uint8_t innerKind, TwidTable<T>& twid) {
  throwIfDeadlock(pthread_rwlock_wrlock(&twidLock_));
  // The table's state is read only under the lock, because another thread may be writing the same
  // table in a build that holds it; once the lock is granted, that build is over.
  if (unwritten(twid)) return registerLocked(count, dims, innerKind, twid);
  pthread_rwlock_unlock(&twidLock_);
  return TwidLockGuard(&twidLock_, false);
}

// Expects the lock held exclusively. On a hit twid becomes the cached table, and the lock is
// released if that table is already written. On a miss the caller's table becomes the cached one
// and the lock stays held. The guard's flag tells whether the lock is still held.
template <class T>
TwidLockGuard FftSeqFactoryCC<T>::registerLocked(std::uint64_t count, const Dim* dims,
                                                 std::uint8_t innerKind, TwidTable<T>& twid) {
  // An empty cached table never displaces a table the caller brings: that counts as a miss.
  if (hits(count, dims, innerKind) && (twidCache_.table || !twid)) {
    twid = twidCache_.table;
    if (unwritten(twid)) return TwidLockGuard(&twidLock_, true);
    pthread_rwlock_unlock(&twidLock_);
    return TwidLockGuard(&twidLock_, false);
  }
  twidCache_.table = twid;
  twidCache_.innerKind = innerKind;
  // With an equal count the array is reused: going from lengths {64, 32} to {128, 32} allocates
  // nothing and only overwrites the entries below.
  if (count != twidCache_.count) {
    std::int64_t* lengths = count == 0 ? nullptr : allocateLengths(count);
    std::free(twidCache_.lengths);
    twidCache_.lengths = lengths;
    // Without memory for the key the entry is emptied, so later requests miss instead of reading a
    // null array. The caller keeps its table and the lock.
    if (count != 0 && lengths == nullptr) {
      twidCache_.table.reset();
      twidCache_.count = 0;
    } else {
      twidCache_.count = count;
    }
  }
  // Bounded by the stored count, not the argument, so nothing is written after a failed
  // allocation.
  for (std::uint64_t i = 0; i < twidCache_.count; ++i) twidCache_.lengths[i] = dims[i].n;
  return TwidLockGuard(&twidLock_, true);
}

template <class T>
std::uint64_t FftSeqFactoryCC<T>::prepare(std::uint64_t count, const Dim* dims, bool share,
                                          FactorList& factors, TwidTable<T>& twid,
                                          std::uint8_t innerKind) {
  // The list may already hold other words, and the size must come from this request's part alone.
  // An index stays valid even if appending moves the storage.
  const std::size_t start = factors.size();
  buildFactorList(count, dims, innerKind, factors);
  if (share) {
    lookupTwidTable(count, dims, innerKind, twid);
    if (twid) return 0;
  }
  return twidTableSize(count, dims, innerKind, factors.data() + start);
}

template <class T>
std::uint64_t FftSeqFactoryCC<T>::prepareInplace(std::uint64_t count, const Dim* dims, bool share,
                                                 FactorList& factors, TwidTable<T>& twid) {
  if (count == 0) return 0;
  if (!hostCount(count)) return refuse(factors);
  return prepare(count, dims, share, factors, twid, innerKindInplace(count, dims));
}

template <class T>
std::uint64_t FftSeqFactoryCC<T>::prepareOoplace(std::uint64_t count, const Dim* dims, bool share,
                                                 FactorList& factors, TwidTable<T>& twid) {
  if (count == 0) return 0;
  if (!hostCount(count)) return refuse(factors);
  return prepare(count, dims, share, factors, twid, innerKindOoplace(count, dims));
}

template <class T>
std::unique_ptr<InplaceCC<T>> FftSeqFactoryCC<T>::makeInplace(std::uint64_t count,
                                                              const Dim* dims, const Dim& batch,
                                                              bool share,
                                                              const std::int32_t* factors,
                                                              TwidTable<T>& twid) {
  TwidLockGuard guard;
  if (count != 0) {
    if (!hostCount(count)) return nullptr;
    const std::uint8_t innerKind = innerKindInplace(count, dims);
    if (makeRefuses(count, dims, batch, share, innerKind, factors)) return nullptr;
    // This may replace twid by the cached table. The lambda below captures twid by reference, so
    // the plan gets whichever table was chosen here.
    if (share && twid) guard = lockIfUnwritten(count, dims, innerKind, twid);
  }
  return buildRestoringSentinel(guard, twid, [&] {
    return buildInplaceCC(*this, count, dims, batch, factors, twid);
  });
}

template <class T>
std::unique_ptr<OoplaceCC<T>> FftSeqFactoryCC<T>::makeOoplace(std::uint64_t count,
                                                              const Dim* dims, const Dim& batch,
                                                              bool share,
                                                              const std::int32_t* factors,
                                                              TwidTable<T>& twid) {
  TwidLockGuard guard;
  if (count != 0) {
    if (!hostCount(count)) return nullptr;
    const std::uint8_t innerKind = innerKindOoplace(count, dims);
    if (makeRefuses(count, dims, batch, share, innerKind, factors)) return nullptr;
    if (share && twid) guard = lockIfUnwritten(count, dims, innerKind, twid);
  }
  return buildRestoringSentinel(guard, twid, [&] {
    return buildOoplaceCC(*this, count, dims, batch, factors, twid);
  });
}

template <class T>
bool FftSeqFactoryCC<T>::adjustSizesInplace(std::uint64_t count, Dim* dims) const {
  return adjustSizesComplex(count, dims, false);
}

template <class T>
bool FftSeqFactoryCC<T>::adjustSizesOoplace(std::uint64_t count, Dim* dims) const {
  return adjustSizesComplex(count, dims, true);
}

// Gives the size prepare returns when it finds no table, but from an existing list; factors must
// point at that list's first word. An unsupported count also gives 0.
template <class T>
std::uint64_t FftSeqFactoryCC<T>::twidSizeInplace(std::uint64_t count, const Dim* dims,
                                                  const std::int32_t* factors) const {
  if (count == 0 || !hostCount(count)) return 0;
  return twidTableSize(count, dims, innerKindInplace(count, dims), factors);
}

template <class T>
std::uint64_t FftSeqFactoryCC<T>::twidSizeOoplace(std::uint64_t count, const Dim* dims,
                                                  const std::int32_t* factors) const {
  if (count == 0 || !hostCount(count)) return 0;
  return twidTableSize(count, dims, innerKindOoplace(count, dims), factors);
}

template class FftSeqFactoryCC<Real>;

}  // namespace kelo::fft::seq

#pragma once
// The complex-to-complex factory: factorisation, table sizing, the single-entry twiddle cache and
// plan construction.
#include <pthread.h>

#include <complex>
#include <cstdint>
#include <memory>
#include <string>

#include "core/Configuration.hpp"
#include "core/Factory.hpp"

namespace kelo::fft::seq {

template <class T>
class alignas(64) FftSeqFactoryCC final : public Factory<T, std::complex<T>, std::complex<T>> {
  using Base = Factory<T, std::complex<T>, std::complex<T>>;

 public:
  using typename Base::ComplexFactory;

  explicit FftSeqFactoryCC(const Configuration& config);
  ~FftSeqFactoryCC() override;
  FftSeqFactoryCC(const FftSeqFactoryCC&) = delete;
  FftSeqFactoryCC& operator=(const FftSeqFactoryCC&) = delete;

  std::uint64_t prepareInplace(std::uint64_t count, const Dim* dims, bool share,
                               FactorList& factors, TwidTable<T>& twid) override;
  std::unique_ptr<InplaceCC<T>> makeInplace(std::uint64_t count, const Dim* dims,
                                            const Dim& batch, bool share,
                                            const std::int32_t* factors,
                                            TwidTable<T>& twid) override;
  std::uint64_t prepareOoplace(std::uint64_t count, const Dim* dims, bool share,
                               FactorList& factors, TwidTable<T>& twid) override;
  std::unique_ptr<OoplaceCC<T>> makeOoplace(std::uint64_t count, const Dim* dims,
                                            const Dim& batch, bool share,
                                            const std::int32_t* factors,
                                            TwidTable<T>& twid) override;
  bool adjustSizesInplace(std::uint64_t count, Dim* dims) const override;
  bool adjustSizesOoplace(std::uint64_t count, Dim* dims) const override;
  std::int32_t constantOne() const override { return 1; }
  std::string toString() const override;
  std::uint64_t twidSizeInplace(std::uint64_t count, const Dim* dims,
                                const std::int32_t* factors) const override;
  std::uint64_t twidSizeOoplace(std::uint64_t count, const Dim* dims,
                                const std::int32_t* factors) const override;
  TwidLockGuard lockTwidTable(std::uint64_t count, const Dim* dims, std::uint8_t innerKind,
                              TwidTable<T>& twid) override;
  std::unique_ptr<C2rPlan<T>> makeC2rPlan(std::uint64_t, const Dim*, const Dim&,
                                          const std::int32_t*, TwidTable<T>&) override {
    return nullptr;
  }
  ComplexFactory* complexFactory() override { return nullptr; }

  // On a hit replaces twid by the cached table; on a miss leaves it alone.
  void lookupTwidTable(std::uint64_t count, const Dim* dims, std::uint8_t innerKind,
                       TwidTable<T>& twid);

  // make with share (of this factory or the real one that owns it): takes the lock exclusively and reads the table's sentinel under it; for an
  // unwritten table continues as lockTwidTable does, for a written one lets go and registers
  // nothing.
  TwidLockGuard lockIfUnwritten(std::uint64_t count, const Dim* dims, std::uint8_t innerKind,
                                TwidTable<T>& twid);

  // Data-cache sizes in KiB and the modulus of the cache-conflict tests.
  std::int32_t l1Size() const { return l1Size_; }
  std::int32_t l2Size() const { return l2Size_; }
  std::int32_t conflictModulus() const { return conflictModulus_; }

 private:
  struct CacheEntry {
    std::uint64_t count = 0;
    std::int64_t* lengths = nullptr;  // count entries, allocated without raising
    TwidTable<T> table;
    std::uint8_t innerKind = 0;
  };

  // lockTwidTable once the lock is held.
  TwidLockGuard registerLocked(std::uint64_t count, const Dim* dims, std::uint8_t innerKind,
                               TwidTable<T>& twid);
  bool hits(std::uint64_t count, const Dim* dims, std::uint8_t innerKind) const;
  std::uint64_t prepare(std::uint64_t count, const Dim* dims, bool share, FactorList& factors,
                        TwidTable<T>& twid, std::uint8_t innerKind);

  std::int32_t l1Size_;
  std::int32_t l2Size_;
  std::int32_t conflictModulus_;
  pthread_rwlock_t twidLock_;
  CacheEntry twidCache_;
};

}  // namespace kelo::fft::seq

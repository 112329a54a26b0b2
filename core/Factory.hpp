#pragma once
// The interfaces through which a host plans and runs transforms: the request records, the factor
// list, the shared twiddle table, the plan interfaces and the abstract factory.
#include <pthread.h>

#include <complex>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kelo::fft {

// One dimension of a request, or the batch record {howmany, idist, odist}. Strides and distances
// count scalars; 0 stands for the packed value.
struct Dim {
  std::int64_t n;
  std::int64_t istride;
  std::int64_t ostride;
};

// Signed 32-bit words. Per dimension a header word (bits 0-7 factor count, bit 8 Bluestein flag),
// then factor words: a plain factor word is its radix; only a power word packs (radix << 16) | e,
// meaning radix^e. The single word 0 marks a request that cannot be planned.
using FactorList = std::vector<std::int32_t>;

// A twiddle table shared by the host, the factory cache and the plans. A negative first scalar
// marks it unwritten.
template <class T>
using TwidTable = std::shared_ptr<T[]>;

// Result of Factory::lockTwidTable: holds the factory's table lock exclusively when the caller is
// expected to write the table, and releases it when released or destroyed.
class TwidLockGuard {
 public:
  TwidLockGuard() = default;
  TwidLockGuard(pthread_rwlock_t* lock, bool owns) : lock_(lock), owns_(owns) {}
  TwidLockGuard(TwidLockGuard&& other) noexcept
      : lock_(std::exchange(other.lock_, nullptr)), owns_(std::exchange(other.owns_, false)) {}
  TwidLockGuard& operator=(TwidLockGuard&& other) noexcept {
    if (this != &other) {
      release();
      lock_ = std::exchange(other.lock_, nullptr);
      owns_ = std::exchange(other.owns_, false);
    }
    return *this;
  }
  TwidLockGuard(const TwidLockGuard&) = delete;
  TwidLockGuard& operator=(const TwidLockGuard&) = delete;
  ~TwidLockGuard() { release(); }

  bool ownsLock() const { return owns_; }
  void release() {
    if (owns_) pthread_rwlock_unlock(lock_);
    owns_ = false;
  }

 private:
  pthread_rwlock_t* lock_ = nullptr;
  bool owns_ = false;
};

// Plan interfaces. Complex data are interleaved scalars of T; work holds workSize() scalars.
template <class T>
class InplaceCC {
 public:
  virtual void forward(T* data, T* work) const = 0;
  virtual void backward(T* data, T* work) const = 0;
  virtual void forwardScaled(const T* scale, T* data, T* work) const = 0;
  virtual void backwardScaled(const T* scale, T* data, T* work) const = 0;
  virtual ~InplaceCC() = default;
  virtual std::uint64_t workSize() const = 0;
  virtual std::int32_t constantOne() const = 0;
  virtual std::string toString() const = 0;
};

template <class T>
class OoplaceCC {
 public:
  virtual void forward(const T* src, T* dst, T* work) const = 0;
  virtual void backward(const T* src, T* dst, T* work) const = 0;
  virtual void forwardScaled(const T* scale, const T* src, T* dst, T* work) const = 0;
  virtual void backwardScaled(const T* scale, const T* src, T* dst, T* work) const = 0;
  virtual ~OoplaceCC() = default;
  virtual std::uint64_t workSize() const = 0;
  virtual std::int32_t constantOne() const = 0;
  virtual std::string toString() const = 0;
};

template <class T>
class InplaceRC {
 public:
  virtual void forward(T* data, T* work) const = 0;
  virtual void backward(T* data, T* work) const = 0;
  virtual void forwardScaled(const T* scale, T* data, T* work) const = 0;
  virtual void backwardScaled(const T* scale, T* data, T* work) const = 0;
  virtual ~InplaceRC() = default;
  virtual std::uint64_t workSize() const = 0;
  virtual std::int32_t constantOne() const = 0;
  virtual std::string toString() const = 0;
};

template <class T>
class OoplaceRC {
 public:
  virtual void forward(const T* src, T* dst, T* work) const = 0;
  virtual void backward(const T* src, T* dst, T* work) const = 0;
  virtual void forwardScaled(const T* scale, const T* src, T* dst, T* work) const = 0;
  virtual void backwardScaled(const T* scale, const T* src, T* dst, T* work) const = 0;
  virtual ~OoplaceRC() = default;
  virtual std::uint64_t workSize() const = 0;
  virtual std::int32_t constantOne() const = 0;
  virtual std::string toString() const = 0;
};

// Complex-to-real stage of an out-of-place multi-dimensional real plan. transformLastColumn: 0
// leaves lastColumn as it is given, 1 has every item transform its own part of it, 2 has the
// first item transform the parts of all items.
template <class T>
class C2rPlan {
 public:
  virtual void execute(std::int32_t transformLastColumn, T* data, T* lastColumn,
                       T* work) const = 0;
  virtual ~C2rPlan() = default;
  virtual std::uint64_t workSize() const = 0;
};

// The plan interfaces of a factory for (T, In, Out): complex input gives complex plans, real input
// real plans.
template <class T, class In>
struct PlanKinds {
  using Inplace = InplaceCC<T>;
  using Ooplace = OoplaceCC<T>;
};
template <class T>
struct PlanKinds<T, T> {
  using Inplace = InplaceRC<T>;
  using Ooplace = OoplaceRC<T>;
};

template <class T, class In, class Out>
class Factory {
 public:
  using InplacePlan = typename PlanKinds<T, In>::Inplace;
  using OoplacePlan = typename PlanKinds<T, In>::Ooplace;
  using ComplexFactory = Factory<T, std::complex<T>, std::complex<T>>;

  virtual ~Factory() = default;
  virtual std::uint64_t prepareInplace(std::uint64_t count, const Dim* dims, bool share,
                                       FactorList& factors, TwidTable<T>& twid) = 0;
  virtual std::unique_ptr<InplacePlan> makeInplace(std::uint64_t count, const Dim* dims,
                                                   const Dim& batch, bool share,
                                                   const std::int32_t* factors,
                                                   TwidTable<T>& twid) = 0;
  virtual std::uint64_t prepareOoplace(std::uint64_t count, const Dim* dims, bool share,
                                       FactorList& factors, TwidTable<T>& twid) = 0;
  virtual std::unique_ptr<OoplacePlan> makeOoplace(std::uint64_t count, const Dim* dims,
                                                   const Dim& batch, bool share,
                                                   const std::int32_t* factors,
                                                   TwidTable<T>& twid) = 0;
  virtual bool adjustSizesInplace(std::uint64_t count, Dim* dims) const = 0;
  virtual bool adjustSizesOoplace(std::uint64_t count, Dim* dims) const = 0;
  virtual std::int32_t constantOne() const = 0;
  virtual std::string toString() const = 0;
  virtual std::uint64_t twidSizeInplace(std::uint64_t count, const Dim* dims,
                                        const std::int32_t* factors) const = 0;
  virtual std::uint64_t twidSizeOoplace(std::uint64_t count, const Dim* dims,
                                        const std::int32_t* factors) const = 0;
  virtual TwidLockGuard lockTwidTable(std::uint64_t count, const Dim* dims,
                                      std::uint8_t innerKind, TwidTable<T>& twid) = 0;
  virtual std::unique_ptr<C2rPlan<T>> makeC2rPlan(std::uint64_t count, const Dim* dims,
                                                  const Dim& batch, const std::int32_t* factors,
                                                  TwidTable<T>& twid) = 0;
  virtual ComplexFactory* complexFactory() = 0;
};

}  // namespace kelo::fft

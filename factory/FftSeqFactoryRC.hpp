/*
 * Declares the factory for real input and complex output, which forwards table locking to the
 * complex factory it owns and hands that factory out for complex sub-requests. A caller runs
 * prepare first, supplies a table of the returned size if that is not 0, and then passes the same
 * dimensions and the factor list to make.
 */
#pragma once
// The real-to-complex factory. It owns a complex factory, which plans every complex part of a
// real request and whose twiddle cache and lock serve the real requests too (keyed by the real
// request's inner kind, 1 or 2).
#include <complex>
#include <cstdint>
#include <memory>
#include <string>

#include "core/Factory.hpp"
#include "factory/FftSeqFactoryCC.hpp"

namespace kelo::fft::seq {

template <class T>
class alignas(64) FftSeqFactoryRC final : public Factory<T, T, std::complex<T>> {
  using Base = Factory<T, T, std::complex<T>>;

 public:
  using typename Base::ComplexFactory;

  // Takes ownership. The pointer must not be null, since lookups, locking and builds use it
  // without a test.
  explicit FftSeqFactoryRC(std::unique_ptr<FftSeqFactoryCC<T>> complex)
      : complex_(std::move(complex)) {}

  std::uint64_t prepareInplace(std::uint64_t count, const Dim* dims, bool share,
                               FactorList& factors, TwidTable<T>& twid) override;
  std::unique_ptr<InplaceRC<T>> makeInplace(std::uint64_t count, const Dim* dims,
                                            const Dim& batch, bool share,
                                            const std::int32_t* factors,
                                            TwidTable<T>& twid) override;
  std::uint64_t prepareOoplace(std::uint64_t count, const Dim* dims, bool share,
                               FactorList& factors, TwidTable<T>& twid) override;
  std::unique_ptr<OoplaceRC<T>> makeOoplace(std::uint64_t count, const Dim* dims,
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
  // This is the same lock the complex factory uses itself, so a thread holding a guard from one
  // factory must let go before it asks either of them for a shared table.
  TwidLockGuard lockTwidTable(std::uint64_t count, const Dim* dims, std::uint8_t innerKind,
                              TwidTable<T>& twid) override {
    return complex_->lockTwidTable(count, dims, innerKind, twid);
  }
  std::unique_ptr<C2rPlan<T>> makeC2rPlan(std::uint64_t count, const Dim* dims,
                                          const Dim& batch, const std::int32_t* factors,
                                          TwidTable<T>& twid) override;
  // A borrowed pointer, valid only as long as this factory lives.
  ComplexFactory* complexFactory() override { return complex_.get(); }

 private:
  std::uint64_t prepare(std::uint64_t count, const Dim* dims, bool share, FactorList& factors,
                        TwidTable<T>& twid, bool ooplace);
  // build takes no arguments and must return a type that null converts to, because a refused
  // request returns nullptr through the same return type.
  template <class Build>
  auto make(std::uint64_t count, const Dim* dims, const Dim& batch, bool share,
            const std::int32_t* factors, TwidTable<T>& twid, bool ooplace, Build&& build)
      -> decltype(build());

  // Holds the lock that guards from lockTwidTable point at, so those guards must be gone before
  // this factory is destroyed.
  std::unique_ptr<FftSeqFactoryCC<T>> complex_;
};

}  // namespace kelo::fft::seq

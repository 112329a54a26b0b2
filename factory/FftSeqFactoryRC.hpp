#pragma once
// The real-to-complex factory. It owns a complex factory whose cache and lock serve its requests;
// it plans no real transform yet: every request of one or more dimensions is reported unplannable.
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

  explicit FftSeqFactoryRC(std::unique_ptr<FftSeqFactoryCC<T>> complex)
      : complex_(std::move(complex)) {}

  std::uint64_t prepareInplace(std::uint64_t count, const Dim*, bool, FactorList& factors,
                               TwidTable<T>&) override {
    return unplannable(count, factors);
  }
  std::unique_ptr<InplaceRC<T>> makeInplace(std::uint64_t, const Dim*, const Dim&, bool,
                                            const std::uint32_t*, TwidTable<T>&) override {
    return nullptr;
  }
  std::uint64_t prepareOoplace(std::uint64_t count, const Dim*, bool, FactorList& factors,
                               TwidTable<T>&) override {
    return unplannable(count, factors);
  }
  std::unique_ptr<OoplaceRC<T>> makeOoplace(std::uint64_t, const Dim*, const Dim&, bool,
                                            const std::uint32_t*, TwidTable<T>&) override {
    return nullptr;
  }
  bool adjustSizesInplace(std::uint64_t, Dim*) const override { return false; }
  bool adjustSizesOoplace(std::uint64_t, Dim*) const override { return false; }
  std::int32_t constantOne() const override { return 1; }
  std::string toString() const override;
  std::uint64_t twidSizeInplace(std::uint64_t, const Dim*, const std::uint32_t*) const override {
    return 0;
  }
  std::uint64_t twidSizeOoplace(std::uint64_t, const Dim*, const std::uint32_t*) const override {
    return 0;
  }
  TwidLockGuard lockTwidTable(std::uint64_t count, const Dim* dims, std::uint8_t innerKind,
                              TwidTable<T>& twid) override {
    return complex_->lockTwidTable(count, dims, innerKind, twid);
  }
  std::unique_ptr<C2rPlan<T>> makeC2rPlan(std::uint64_t, const Dim*, const Dim&,
                                          const std::uint32_t*, TwidTable<T>&) override {
    return nullptr;
  }
  ComplexFactory* complexFactory() override { return complex_.get(); }

 private:
  static std::uint64_t unplannable(std::uint64_t count, FactorList& factors) {
    if (count != 0) factors.push_back(0);
    return 0;
  }

  std::unique_ptr<FftSeqFactoryCC<T>> complex_;
};

}  // namespace kelo::fft::seq

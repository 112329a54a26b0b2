#pragma once
// Shared pieces of the real-transform tests: the real factory as a host gets it, the host's road
// (prepare, table with a negative first scalar, make), exact reference transforms of real rows and
// half-spectra, and read-only memory for sources that must not be written.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <complex>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <random>
#include <type_traits>
#include <vector>

#include "core/Configuration.hpp"
#include "factory/makers.hpp"
#include "simd/precision.hpp"
#include "tests/plans1d/support.hpp"
#include "tests/support/reference.hpp"

namespace kelo::fft::rtest {

using kelo::test::Cx;
using RCFactory = Factory<Real, Real, std::complex<Real>>;

// The real maker's factory with fixed cache sizes, so that plans do not depend on the machine.
inline std::unique_ptr<RCFactory> makeRealFactory() {
  Configuration config;
  config.set(Parameter::L1DataCacheKiB, 48);
  config.set(Parameter::L2DataCacheKiB, 2048);
  return seq::makeFactory_avx512<Real, Real, std::complex<Real>>(config);
}

using ptest::Built;
using ptest::unwrittenTable;
using ptest::expectNothingBeyondTheMaximum;

// prepare, a fresh table of the reported size, make; without sharing.
template <bool Ooplace>
auto makePlan(RCFactory& f, const std::vector<Dim>& dims, const Dim& batch) {
  Built<std::conditional_t<Ooplace, OoplaceRC<Real>, InplaceRC<Real>>> b;
  const std::uint64_t count = dims.size();
  TwidTable<Real> twid;
  b.table = unwrittenTable(Ooplace ? f.prepareOoplace(count, dims.data(), false, b.factors, twid)
                                   : f.prepareInplace(count, dims.data(), false, b.factors, twid));
  twid = b.table;
  if constexpr (Ooplace)
    b.plan = f.makeOoplace(count, dims.data(), batch, false, b.factors.data(), twid);
  else b.plan = f.makeInplace(count, dims.data(), batch, false, b.factors.data(), twid);
  return b;
}

template <bool Ooplace>
auto makePlan(RCFactory& f, std::int64_t n, const Dim& batch) {
  return makePlan<Ooplace>(f, {Dim{n, 0, 0}}, batch);
}

inline auto makeInplace(RCFactory& f, std::int64_t n, const Dim& batch) {
  return makePlan<false>(f, n, batch);
}
inline auto makeOoplace(RCFactory& f, std::int64_t n, const Dim& batch) {
  return makePlan<true>(f, n, batch);
}

// Scalars of a half-spectrum row: floor(n/2) + 1 complex values.
inline std::int64_t spectrumScalars(std::int64_t n) { return (n | 1) + 1; }

// The half-spectrum of a real row.
inline std::vector<Cx> referenceForward(const std::vector<long double>& x) {
  std::vector<Cx> z(x.begin(), x.end());
  std::vector<Cx> y = kelo::test::referenceDft(z, -1);
  y.resize(x.size() / 2 + 1);
  return y;
}

// The real row of a half-spectrum of length n, with the imaginary parts of X[0] and, for even
// n, of X[n/2] taken as zero; returned as complex values with zero imaginary parts.
inline std::vector<Cx> referenceBackward(std::vector<Cx> X, std::int64_t n) {
  const std::size_t K = static_cast<std::size_t>(n / 2);
  X[0] = Cx(X[0].real(), 0);
  if (n % 2 == 0) X[K] = Cx(X[K].real(), 0);
  std::vector<Cx> full(static_cast<std::size_t>(n));
  for (std::size_t k = 0; k <= K; ++k) full[k] = X[k];
  for (std::size_t k = 1; k <= K; ++k)
    if (static_cast<std::int64_t>(k) < n - static_cast<std::int64_t>(k))
      full[static_cast<std::size_t>(n) - k] = std::conj(X[k]);
  std::vector<Cx> y = kelo::test::referenceDft(full, 1);
  for (Cx& v : y) v = Cx(v.real(), 0);
  return y;
}

// Uniform values in [-1, 1), rounded to Real.
class Values {
 public:
  explicit Values(std::uint64_t seed) : rng_(seed) {}
  Real next() { return static_cast<Real>(u_(rng_)); }

 private:
  std::mt19937_64 rng_;
  std::uniform_real_distribution<double> u_{-1, 1};
};

// A copy of some scalars that cannot be written, ending against an inaccessible page: a write
// anywhere, or a read past its end, faults.
class ReadOnly {
 public:
  ReadOnly(const Real* data, std::size_t count) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t body = (count * sizeof(Real) + page - 1) / page * page;
    size_ = body + page;
    void* m = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    mapping_ = static_cast<unsigned char*>(m);
    data_ = mapping_ + body - count * sizeof(Real);
    std::memcpy(data_, data, count * sizeof(Real));
    mprotect(mapping_, body, PROT_READ);
    mprotect(mapping_ + body, page, PROT_NONE);
  }
  ~ReadOnly() { munmap(mapping_, size_); }
  ReadOnly(const ReadOnly&) = delete;
  ReadOnly& operator=(const ReadOnly&) = delete;
  const Real* data() const { return reinterpret_cast<const Real*>(data_); }

 private:
  unsigned char* mapping_ = nullptr;
  unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace kelo::fft::rtest

// One-dimensional real transforms from the real factory against FFTW's r2c and c2r plans of the
// same shape (packed rows: real rows of n scalars, half-spectrum rows of n/2 + 1 complex values),
// out of place, FFTW_MEASURE, one thread: forward real-to-complex and backward complex-to-real,
// single transforms and batches of 1000 for n <= 1024.
#include <fftw3.h>

#include <complex>
#include <cstdint>
#include <memory>
#include <string>

#include "bench/buffer.hpp"
#include "bench/registry.hpp"
#include "core/Configuration.hpp"
#include "factory/makers.hpp"
#include "simd/precision.hpp"

namespace kelo::bench {
namespace {

using fft::Real;
using RealFactory = fft::Factory<Real, Real, std::complex<Real>>;

template <class T>
struct FftwRealApi;

template <>
struct FftwRealApi<float> {
  using Plan = fftwf_plan;
  static Plan plan(bool backward, int n, int howmany, float* in, float* out) {
    const int h = n / 2 + 1;
    auto* cin = reinterpret_cast<fftwf_complex*>(in);
    auto* cout = reinterpret_cast<fftwf_complex*>(out);
    return backward ? fftwf_plan_many_dft_c2r(1, &n, howmany, cin, nullptr, 1, h, out, nullptr, 1,
                                              n, FFTW_MEASURE)
                    : fftwf_plan_many_dft_r2c(1, &n, howmany, in, nullptr, 1, n, cout, nullptr, 1,
                                              h, FFTW_MEASURE);
  }
  static void execute(Plan p) { fftwf_execute(p); }
  static void destroy(Plan p) { fftwf_destroy_plan(p); }
};

template <>
struct FftwRealApi<double> {
  using Plan = fftw_plan;
  static Plan plan(bool backward, int n, int howmany, double* in, double* out) {
    const int h = n / 2 + 1;
    auto* cin = reinterpret_cast<fftw_complex*>(in);
    auto* cout = reinterpret_cast<fftw_complex*>(out);
    return backward ? fftw_plan_many_dft_c2r(1, &n, howmany, cin, nullptr, 1, h, out, nullptr, 1, n,
                                             FFTW_MEASURE)
                    : fftw_plan_many_dft_r2c(1, &n, howmany, in, nullptr, 1, n, cout, nullptr, 1, h,
                                             FFTW_MEASURE);
  }
  static void execute(Plan p) { fftw_execute(p); }
  static void destroy(Plan p) { fftw_destroy_plan(p); }
};

struct Shape {
  std::int64_t n, howmany;
  bool backward;

  std::size_t realScalars() const { return static_cast<std::size_t>(n * howmany); }
  std::size_t spectrumScalars() const {
    return static_cast<std::size_t>((n / 2 + 1) * 2 * howmany);
  }
  std::size_t sourceScalars() const { return backward ? spectrumScalars() : realScalars(); }
  std::size_t destinationScalars() const { return backward ? realScalars() : spectrumScalars(); }
  std::int64_t bytes() const {
    return static_cast<std::int64_t>((realScalars() + spectrumScalars()) * sizeof(Real));
  }
  std::string layout(const std::string& what) const {
    return std::string(backward ? "c2r " : "r2c ") + what + " out of place";
  }
};

RealFactory& factory() {
  static const std::unique_ptr<RealFactory> f =
      fft::seq::makeFactory_avx512<Real, Real, std::complex<Real>>(Configuration{});
  return *f;
}

struct OurPlan {
  fft::TwidTable<Real> table;
  std::unique_ptr<fft::OoplaceRC<Real>> plan;
};

std::shared_ptr<OurPlan> makeOurs(const Shape& s) {
  auto p = std::make_shared<OurPlan>();
  const fft::Dim dim{s.n, 0, 0};
  fft::FactorList factors;
  fft::TwidTable<Real> twid;
  const std::uint64_t size = factory().prepareOoplace(1, &dim, false, factors, twid);
  if (size > 0) {
    p->table = fft::TwidTable<Real>(new Real[size]);
    p->table[0] = Real(-1);
  }
  twid = p->table;
  p->plan = factory().makeOoplace(1, &dim, {s.howmany, 0, 0}, false, factors.data(), twid);
  return p;
}

void timeOurs(benchmark::State& state, const Shape& s, const OurPlan& ours) {
  Buffer<Real> in(s.sourceScalars()), out(s.destinationScalars());
  Buffer<Real> work(static_cast<std::size_t>(ours.plan->workSize()));
  in.fillRandom();
  for (auto _ : state) {
    if (s.backward) ours.plan->backward(in.data(), out.data(), work.data());
    else ours.plan->forward(in.data(), out.data(), work.data());
    benchmark::ClobberMemory();
  }
  reportPerCall(state, s.howmany, s.bytes());
}

void timeFftwReal(benchmark::State& state, const Shape& s) {
  using Api = FftwRealApi<Real>;
  Buffer<Real> in(s.sourceScalars()), out(s.destinationScalars());
  const typename Api::Plan plan = Api::plan(s.backward, static_cast<int>(s.n),
                                            static_cast<int>(s.howmany), in.data(), out.data());
  if (!plan) {
    state.SkipWithError("FFTW could not plan this transform");
    return;
  }
  in.fillRandom();  // planning overwrote it
  for (auto _ : state) {
    Api::execute(plan);
    benchmark::ClobberMemory();
  }
  Api::destroy(plan);
  reportPerCall(state, s.howmany, s.bytes());
}

void addPair(const Shape& s, const std::string& what) {
  const std::shared_ptr<OurPlan> ours = makeOurs(s);
  if (!ours->plan) return;
  addBenchmark("real", s.n, s.layout(what), "kelo",
               [=](benchmark::State& state) { timeOurs(state, s, *ours); });
  addBenchmark("real", s.n, s.layout(what), "fftw",
               [=](benchmark::State& state) { timeFftwReal(state, s); });
}

}  // namespace

void registerReal() {
  for (const std::int64_t n : {16, 64, 1000, 1024, 4096, 65536, 1 << 20})
    for (const bool backward : {false, true}) {
      addPair({n, 1, backward}, "single");
      if (n <= 1024) addPair({n, 1000, backward}, "batch 1000");
    }
}

}  // namespace kelo::bench

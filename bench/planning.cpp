// Planning time: one out-of-place transform planned from nothing, ours against FFTW's estimating
// planner. Ours: prepare, the twiddle table's allocation and make, on a fresh factory every time
// so that nothing is shared with an earlier plan. FFTW: plan_many with FFTW_ESTIMATE after its
// remembered plans are forgotten. Building the factory and destroying the plans are not timed.
#include <cstdint>
#include <memory>

#include "bench/buffer.hpp"
#include "bench/fftw.hpp"
#include "bench/registry.hpp"
#include "core/Configuration.hpp"
#include "factory/FftSeqFactoryCC.hpp"
#include "simd/precision.hpp"

namespace kelo::bench {
namespace {

using fft::Real;

void planOurs(benchmark::State& state, std::int64_t n) {
  const fft::Dim dim{n, 2, 2};
  const fft::Dim batch{1, 2 * n, 2 * n};
  for (auto _ : state) {
    state.PauseTiming();
    auto factory = std::make_unique<fft::seq::FftSeqFactoryCC<Real>>(Configuration{});
    state.ResumeTiming();
    fft::FactorList factors;
    fft::TwidTable<Real> twid;
    const std::uint64_t size = factory->prepareOoplace(1, &dim, false, factors, twid);
    if (size > 0) {
      twid = fft::TwidTable<Real>(new Real[size]);
      twid[0] = Real(-1);
    }
    auto plan = factory->makeOoplace(1, &dim, batch, false, factors.data(), twid);
    benchmark::DoNotOptimize(plan.get());
    state.PauseTiming();
    plan.reset();
    twid = {};
    factory.reset();
    state.ResumeTiming();
  }
  reportPerCall(state, 1);
}

void planFftw(benchmark::State& state, std::int64_t n) {
  using Api = FftwApi<Real>;
  Buffer<Real> in(static_cast<std::size_t>(2 * n)), out(static_cast<std::size_t>(2 * n));
  const auto size = static_cast<int>(n);
  for (auto _ : state) {
    state.PauseTiming();
    Api::forgetWisdom();
    state.ResumeTiming();
    const auto plan =
        Api::planMany(1, &size, 1, reinterpret_cast<Api::Complex*>(in.data()), 1, size,
                      reinterpret_cast<Api::Complex*>(out.data()), 1, size, FFTW_ESTIMATE);
    benchmark::DoNotOptimize(plan);
    state.PauseTiming();
    if (!plan) {
      state.SkipWithError("FFTW could not plan this transform");
      break;
    }
    Api::destroy(plan);
    state.ResumeTiming();
  }
  reportPerCall(state, 1);
}

}  // namespace

void registerPlanning() {
  for (const std::int64_t n : {4096, 65536, 1 << 18, 100000, 1 << 20}) {
    addBenchmark("planning", n, "out of place", "kelo",
                 [=](benchmark::State& state) { planOurs(state, n); });
    addBenchmark("planning", n, "out of place", "fftw",
                 [=](benchmark::State& state) { planFftw(state, n); });
  }
}

}  // namespace kelo::bench

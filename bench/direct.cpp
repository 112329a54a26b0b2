// Whole-transform kernels against FFTW: 1024 packed forward transforms per call, in place and out
// of place.
#include <cstdint>
#include <string>

#include "bench/buffer.hpp"
#include "bench/fftw.hpp"
#include "bench/kernel_tables.hpp"
#include "bench/registry.hpp"

namespace kelo::bench {
namespace {

using fft::Real;

constexpr std::int64_t kBatch = 1024;

// Kernel distances count scalars, so packed transforms of length 8 lie 16 apart. The input is
// filled once, so each in-place call works on the result of the previous one.
void timeOurs(benchmark::State& state, std::int64_t n, fft::KernelEntry kernel, bool outOfPlace) {
  const std::int64_t dist = 2 * n;
  Buffer<Real> in(static_cast<std::size_t>(dist * kBatch));
  Buffer<Real> out(outOfPlace ? in.size() : 0);
  in.fillRandom();
  if (outOfPlace) {
    for (auto _ : state) {
      kernel.ooplace(kBatch, dist, dist, nullptr, in.data(), out.data());
      // Makes the compiler assume that memory is read here, so the kernel's stores cannot be
      // dropped.
      benchmark::ClobberMemory();
    }
  } else {
    for (auto _ : state) {
      kernel.inplace(kBatch, dist, nullptr, in.data());
      benchmark::ClobberMemory();
    }
  }
  reportPerCall(state, kBatch);
}

// FFTW's distance counts complex elements, hence n here where timeOurs passes 2 * n. Passing the
// input as the output as well requests an in-place plan.
void timeFftwBatch(benchmark::State& state, std::int64_t n, bool outOfPlace) {
  Buffer<Real> in(static_cast<std::size_t>(2 * n * kBatch));
  Buffer<Real> out(outOfPlace ? in.size() : 0);
  const FftwPlan<Real> plan(static_cast<int>(n), static_cast<int>(kBatch), 1, static_cast<int>(n),
                            in.data(), outOfPlace ? out.data() : in.data());
  timeFftw(state, plan, in, kBatch);
}

}  // namespace

void registerDirect() {
  for (std::size_t i = 0; i < directLengths.size(); ++i) {
    const std::int64_t n = directLengths[i];
    for (const bool outOfPlace : {false, true}) {
      const fft::KernelEntry kernel = directEntry(i, true, outOfPlace);
      // Only the pointer for the chosen layout is tested. A missing kernel skips FFTW's entry too,
      // so each remaining row has its counterpart.
      if (outOfPlace ? kernel.ooplace == nullptr : kernel.inplace == nullptr) continue;
      const std::string layout =
          "batch " + std::to_string(kBatch) + (outOfPlace ? " out of place" : " in place");
      // Captures by value, because the benchmark runs after this loop and its variables are gone.
      addBenchmark("direct", n, layout, "kelo", [=](benchmark::State& state) {
        timeOurs(state, n, kernel, outOfPlace);
      });
      addBenchmark("direct", n, layout, "fftw", [=](benchmark::State& state) {
        timeFftwBatch(state, n, outOfPlace);
      });
    }
  }
}

}  // namespace kelo::bench

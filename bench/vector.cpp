// Column-pass kernels against FFTW: one plain forward out-of-place pass of radix r over a column
// count whose rows fill about half the L1 (or L2) data cache, beside FFTW's batched transform of
// length r over the same rows (element stride = columns, distance 1).
#include <algorithm>
#include <cstdint>
#include <string>

#include "bench/buffer.hpp"
#include "bench/fftw.hpp"
#include "bench/kernel_tables.hpp"
#include "bench/registry.hpp"
#include "core/DataCache.hpp"

namespace kelo::bench {
namespace {

using fft::Real;

// Bytes one pass reads and writes: r input and r output rows of `columns` complex values.
std::int64_t passBytes(std::int64_t radix, std::int64_t columns) {
  return 2 * radix * columns * 2 * static_cast<std::int64_t>(sizeof(Real));
}

// The column count, a multiple of L, whose input and output rows take about half of `cacheBytes`.
std::int64_t columnsFor(std::int64_t cacheBytes, std::int64_t radix) {
  const std::int64_t columns = cacheBytes / 2 / passBytes(radix, 1);
  return std::max<std::int64_t>(fft::L, columns / fft::L * fft::L);
}

std::int64_t cacheBytes(int level, std::int64_t fallbackKiB) {
  const std::int64_t kib = detectDataCache(level)[0];
  return (kib > 0 ? kib : fallbackKiB) * 1024;
}

void timeOurs(benchmark::State& state, std::int64_t radix, std::int64_t columns,
              fft::OoplaceKernel kernel) {
  const std::int64_t stride = 2 * columns;
  Buffer<Real> in(static_cast<std::size_t>(stride * radix));
  Buffer<Real> out(in.size());
  in.fillRandom();
  for (auto _ : state) {
    kernel(columns, stride, stride, nullptr, in.data(), out.data());
    benchmark::ClobberMemory();
  }
  reportPerCall(state, columns, passBytes(radix, columns));
}

void timeFftwColumns(benchmark::State& state, std::int64_t radix, std::int64_t columns) {
  Buffer<Real> in(static_cast<std::size_t>(2 * columns * radix));
  Buffer<Real> out(in.size());
  const FftwPlan<Real> plan(static_cast<int>(radix), static_cast<int>(columns),
                            static_cast<int>(columns), 1, in.data(), out.data());
  timeFftw(state, plan, in, columns, passBytes(radix, columns));
}

}  // namespace

void registerVector() {
  struct Level {
    const char* name;
    std::int64_t bytes;
  };
  const Level levels[] = {{"L1", cacheBytes(1, 32)}, {"L2", cacheBytes(2, 512)}};
  for (std::size_t i = 0; i < vectorRadixList.size(); ++i) {
    const std::int64_t radix = vectorRadixList[i];
    const fft::OoplaceKernel kernel = vectorPlainEntry(i, true, true).ooplace;
    if (kernel == nullptr) continue;
    for (const Level& level : levels) {
      const std::int64_t columns = columnsFor(level.bytes, radix);
      const std::string layout =
          std::to_string(columns) + " columns (" + level.name + ") out of place";
      addBenchmark("vector", radix, layout, "kelo", [=](benchmark::State& state) {
        timeOurs(state, radix, columns, kernel);
      });
      addBenchmark("vector", radix, layout, "fftw", [=](benchmark::State& state) {
        timeFftwColumns(state, radix, columns);
      });
    }
  }
}

}  // namespace kelo::bench

// Row twiddle passes: one forward pass of radix r over a row count whose input, output and twiddle
// table take about half the L1 (or L2) data cache, with the table the plans get from the core's
// writer. A single pass has no FFTW counterpart; the time is reported per row.
#include <algorithm>
#include <cstdint>
#include <string>

#include "bench/buffer.hpp"
#include "bench/registry.hpp"
#include "core/DataCache.hpp"
#include "core/TwiddleWriters.hpp"
#include "kernels/row/row.hpp"

namespace kelo::bench {
namespace {

using fft::L;
using fft::Real;

// Bytes one row costs: r input and r output values and r - 1 twiddles, all complex.
std::int64_t rowBytes(std::int64_t radix) { return (3 * radix - 1) * 2 * static_cast<std::int64_t>(sizeof(Real)); }

// The row count, a multiple of L, whose data take about half of `cacheBytes`.
std::int64_t rowsFor(std::int64_t cacheBytes, std::int64_t radix) {
  return std::max<std::int64_t>(L, cacheBytes / 2 / rowBytes(radix) / L * L);
}

std::int64_t cacheBytes(int level, std::int64_t fallbackKiB) {
  const std::int64_t kib = detectDataCache(level)[0];
  return (kib > 0 ? kib : fallbackKiB) * 1024;
}

void timeRowPass(benchmark::State& state, std::int64_t radix, std::int64_t rows, fft::RowTwiddlePassFn pass) {
  Buffer<Real> in(static_cast<std::size_t>(2 * radix * rows));
  Buffer<Real> out(in.size());
  Buffer<Real> twid(static_cast<std::size_t>(2 * (radix - 1) * rows + 2 * L));  // the writer pads
  const std::int32_t factors[] = {2, static_cast<std::int32_t>(rows), static_cast<std::int32_t>(radix)};
  fft::writeRowTwidTable<L, Real>(false, 0, factors, twid.data());
  in.fillRandom();
  for (auto _ : state) {
    pass(rows, 2 * rows, twid.data(), in.data(), out.data());
    benchmark::ClobberMemory();
  }
  reportPerCall(state, rows, rows * rowBytes(radix));
}

}  // namespace

void registerRow() {
  struct Level {
    const char* name;
    std::int64_t bytes;
  };
  const Level levels[] = {{"L1", cacheBytes(1, 32)}, {"L2", cacheBytes(2, 512)}};
  for (std::size_t i = 0; i < fft::rowTwiddlePassRadices.size(); ++i) {
    const std::int64_t radix = fft::rowTwiddlePassRadices[i];
    const fft::RowTwiddlePassFn forward = fft::rowTwiddlePassKernels[2 * i + 1];
    for (const Level& level : levels) {
      const std::int64_t rows = rowsFor(level.bytes, radix);
      const std::string layout = std::to_string(rows) + " rows (" + level.name + ") forward";
      addBenchmark("row", radix, layout, "kelo",
                   [=](benchmark::State& state) { timeRowPass(state, radix, rows, forward); });
    }
  }
}

}  // namespace kelo::bench

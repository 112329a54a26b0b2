/*
 * Registers benchmarks under slash-joined names and turns their iteration counts into throughput.
 */
#include "bench/registry.hpp"

#include <utility>

namespace kelo::bench {

void addBenchmark(const std::string& family, std::int64_t size, const std::string& layout,
                  const std::string& impl, std::function<void(benchmark::State&)> body) {
  const std::string name = family + "/" + std::to_string(size) + "/" + layout + "/" + impl;
  benchmark::RegisterBenchmark(name.c_str(), std::move(body))->Unit(benchmark::kNanosecond);
}

void reportPerCall(benchmark::State& state, std::int64_t items, std::int64_t bytes) {
  // Valid because callers report after their timing loop; the totals below are divided by the
  // run's time to give rates.
  const auto calls = static_cast<std::int64_t>(state.iterations());
  state.SetItemsProcessed(calls * items);
  state.counters["items"] = static_cast<double>(items);
  if (bytes > 0) state.SetBytesProcessed(calls * bytes);
}

}  // namespace kelo::bench

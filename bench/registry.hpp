#pragma once
// How measurements are named and reported, so scripts/bench_table.py can set each of ours beside
// FFTW's.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>

namespace kelo::bench {

// Registers "<family>/<size>/<layout>/<impl>"; impl is "kelo" or "fftw". Both sides of a pair
// share family, size and layout; a family without an FFTW counterpart registers "kelo" alone.
void addBenchmark(const std::string& family, std::int64_t size, const std::string& layout,
                  const std::string& impl, std::function<void(benchmark::State&)> body);

// Counter "items": the transforms (columns, rows) that one timed call handles, so time per item is
// real_time / items. Counter "bytes" (optional): the bytes one call reads and writes.
void reportPerCall(benchmark::State& state, std::int64_t items, std::int64_t bytes = 0);

// The benchmark families.
void registerDirect();
void registerVector();
void registerRow();
void registerPlans();
void registerPlans2d();
void registerPlansNd();
void registerReal();
void registerPlanning();

}  // namespace kelo::bench

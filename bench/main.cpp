// Times this build's kernels beside FFTW in one run; scripts/bench_table.py reads the JSON output.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/registry.hpp"
#include "simd/precision.hpp"

int main(int argc, char** argv) {
  // Initialize takes the library's own flags out of argv, so whatever the next check finds is
  // unknown and ends the program.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::AddCustomContext("kelo_precision", std::string("fp") + kelo::fft::kBitsText);
  benchmark::AddCustomContext("kelo_backend", KELO_SIMD_EMULATED ? "emulated" : "native");
  // Registration must precede RunSpecifiedBenchmarks, which runs only what is registered by then.
  // The plan families already build our plans here, outside the timed loops.
  kelo::bench::registerDirect();
  kelo::bench::registerVector();
  kelo::bench::registerRow();
  kelo::bench::registerPlans();
  kelo::bench::registerPlans2d();
  kelo::bench::registerPlansNd();
  kelo::bench::registerReal();
  kelo::bench::registerPlanning();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

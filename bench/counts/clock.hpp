#pragma once
// Guest-clock counting: under the AVX-512 runner one time-stamp tick is one instruction.
#include <x86intrin.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kelo::counts {

inline std::uint64_t ticks() {
  _mm_lfence();
  const std::uint64_t t = __rdtsc();
  _mm_lfence();
  return t;
}

// Ticks of an empty reading pair, taken off every count.
std::uint64_t readingCost();

// Ticks of one call of f, the fewest of `repeats` after one call that warms up.
template <class F>
std::uint64_t countCall(F&& f, int repeats) {
  f();
  std::uint64_t best = std::numeric_limits<std::uint64_t>::max();
  for (int r = 0; r < repeats; ++r) {
    const std::uint64_t t0 = ticks();
    f();
    best = std::min(best, ticks() - t0);
  }
  return best - std::min(best, readingCost());
}

}  // namespace kelo::counts

#pragma once
// Helpers for planning tests whose expectations differ between the three builds.
#include <cstdint>

#include "core/TwidLayout.hpp"
#include "simd/precision.hpp"

namespace kelo::fft::test {

// The value of this build among the single-, half- and double-precision ones.
template <class V>
V byBuild(V single, V half, V dbl) {
  if constexpr (KELO_FP == 32) return single;
  if constexpr (KELO_FP == 16) return half;
  return dbl;
}

// The power word 16^k.
constexpr std::int32_t p16(std::int32_t k) { return powerWord(16, k); }

}  // namespace kelo::fft::test

#pragma once
// The two lane reversals of the real-row routines, as the lane-index tables of one register:
// scalarReverse reverses the V scalars (so the L complex values come in reverse order with their
// parts swapped); complexReverse reverses the L complex values and keeps each value's parts in
// order. complexReverse counts lanes of 32 bits or of one scalar, whichever is wider: one complex
// value per lane in the half-precision build, one scalar per lane in the others.
#include <array>

#include "simd/precision.hpp"

namespace kelo::fft {

inline constexpr int kComplexReverseLanes = sizeof(Real) == 2 ? L : V;

inline constexpr std::array<int, V> scalarReverse = [] {
  std::array<int, V> t{};
  for (int i = 0; i < V; ++i) t[i] = V - 1 - i;
  return t;
}();

inline constexpr std::array<int, kComplexReverseLanes> complexReverse = [] {
  std::array<int, kComplexReverseLanes> t{};
  for (int i = 0; i < kComplexReverseLanes; ++i)
    t[i] = sizeof(Real) == 2 ? L - 1 - i : 2 * (L - 1 - i / 2) + i % 2;
  return t;
}();

}  // namespace kelo::fft

#pragma once
// How a plan holds its part of the shared twiddle table: it takes the builder's reference over
// and has the core write the part while its first scalar is negative (strictly: 0, -0 and NaN
// count as written).
#include <cstdint>
#include <utility>

#include "core/Factory.hpp"
#include "core/TwiddleWriters.hpp"
#include "simd/precision.hpp"

namespace kelo::fft {

// Scalars rounded up to whole registers: where a row twiddle table starts behind other runs.
inline std::int64_t wholeVectors(std::int64_t scalars) { return (scalars + V - 1) / V * V; }

inline bool twiddlesUnwritten(const Real* part) { return part[0] < Real(0); }

// The row part of a contiguous multi-pass dimension: the column runs of its middle factors,
// then the row twiddle table of its last pass.
inline TwidTable<Real> takeRowTable(TwidTable<Real> twid, const std::int32_t* factors) {
  if (twiddlesUnwritten(twid.get())) writeRowTwidTable<L, Real>(false, 0, factors, twid.get());
  return twid;
}

// The column runs of a strided dimension, for the vector-mode multi-pass plans.
inline TwidTable<Real> takeColumnTable(TwidTable<Real> twid, const std::int32_t* factors) {
  if (twiddlesUnwritten(twid.get())) writeColTwidTable<Real>(factors, twid.get());
  return twid;
}

}  // namespace kelo::fft

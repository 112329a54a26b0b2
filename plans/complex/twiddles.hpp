#pragma once
// How a plan holds its part of the shared twiddle table: it takes the builder's reference over
// and has the core write the part while its first scalar is negative (strictly: 0, -0 and NaN
// count as written).
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "core/Factory.hpp"
#include "core/TwiddleWriters.hpp"
#include "simd/precision.hpp"

namespace kelo::fft {

// Scalars rounded up to whole registers: where a row twiddle table starts behind other runs.
inline std::int64_t wholeVectors(std::int64_t scalars) { return (scalars + V - 1) / V * V; }

inline bool twiddlesUnwritten(const Real* part) { return part[0] < Real(0); }

// The first scalar of a table part, put back unchanged when a plan that began to write the part
// fails. It is only copied, never computed with, so it is kept as an integer of its bits: the
// processor emulator that checks the native half-precision build misplaces half-precision
// scalar stores (vmovw) with a short displacement, and plan building needs none.
class FirstScalar {
 public:
  FirstScalar() = default;
  explicit FirstScalar(const Real* part) { std::memcpy(&bits_, part, sizeof bits_); }
  void restore(Real* part) const { std::memcpy(part, &bits_, sizeof bits_); }

 private:
  std::conditional_t<sizeof(Real) == 2, std::uint16_t,
                     std::conditional_t<sizeof(Real) == 4, std::uint32_t, std::uint64_t>>
      bits_ = 0;
};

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

#pragma once
// One forward, packed, out-of-place transform of length n: our plan as the factory builds it,
// with the factor list it was built from.
#include <cstdint>
#include <memory>

#include "core/Factory.hpp"
#include "simd/precision.hpp"

namespace kelo::counts {

using fft::Real;

struct OurPlan {
  fft::FactorList factors;
  std::uint64_t tableSize = 0;
  fft::TwidTable<Real> table;
  std::unique_ptr<fft::OoplaceCC<Real>> plan;
};

OurPlan makeOurs(std::int64_t n);

// A fresh twiddle table for a plan's factor list, marked unwritten.
fft::TwidTable<Real> freshTable(const OurPlan& ours);

// Prints the instruction count of each pass of our plan of length n, as the plan runs them.
void printPasses(std::int64_t n, int repeats);

}  // namespace kelo::counts

#pragma once
// Plans from this build's complex factory for the plan benchmarks, and their timing loop.
#include <cstdint>
#include <memory>

#include "bench/registry.hpp"
#include "core/Factory.hpp"
#include "simd/precision.hpp"

namespace kelo::bench {

// One plan with the table it owns; empty when the factory cannot plan the request.
struct OurPlan {
  fft::TwidTable<fft::Real> table;
  std::unique_ptr<fft::InplaceCC<fft::Real>> inplace;
  std::unique_ptr<fft::OoplaceCC<fft::Real>> ooplace;

  explicit operator bool() const { return inplace || ooplace; }
  std::uint64_t workSize() const { return inplace ? inplace->workSize() : ooplace->workSize(); }
};

// The host's road through the factory (cache sizes detected), on a fresh table.
std::shared_ptr<OurPlan> makeOurs(std::uint64_t count, const fft::Dim* dims,
                                  const fft::Dim& batch, bool outOfPlace);

// Times forward on random data of `scalars` scalars (out of place into as many), reporting
// `items` transforms per call.
void timeOurs(benchmark::State& state, const OurPlan& plan, std::size_t scalars,
              std::int64_t items, std::int64_t bytes);

}  // namespace kelo::bench

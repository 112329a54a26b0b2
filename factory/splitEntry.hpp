#pragma once
// Writing a preferred split into a factor list.
#include <cstdlib>

#include "core/Factory.hpp"
#include "factory/radixSets.hpp"
#include "factory/splitMaps.hpp"

namespace kelo::fft {

inline int emitSplit(const SplitEntry& e, FactorList* out) {
  const auto u = [](std::int32_t f) { return static_cast<std::uint32_t>(f); };
  switch (e.kind) {
    case 1: return emitFactors(out, {u(e.b), u(e.a)});
    case 2: return emitFactors(out, {u(e.c), u(e.b), u(e.a)});
    default: std::abort();  // not valid table data
  }
}

}  // namespace kelo::fft

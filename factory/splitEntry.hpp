#pragma once
// Writing a preferred split into a factor list.
#include <cstdlib>

#include "core/Factory.hpp"
#include "factory/radixSets.hpp"
#include "factory/splitMaps.hpp"

namespace kelo::fft {

inline int emitSplit(const SplitEntry& e, FactorList* out) {
  switch (e.kind) {
    case 1: return emitFactors(out, {e.b, e.a});
    case 2: return emitFactors(out, {e.c, e.b, e.a});
    default: std::abort();  // not valid table data
  }
}

}  // namespace kelo::fft

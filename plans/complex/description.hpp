#pragma once
// The description text of the one-dimensional plans, such as "InplaceCC<float32_t>(64_b10)" or
// "OoplaceRC<float32_t>(100_b3)".
#include <cstdint>
#include <string>

#include "simd/precision.hpp"

namespace kelo::fft {

enum class PlanMode : char { Batched = 'b', Vector = 'v' };

// A batch count of 0 is printed as 1. `family` is the class word, such as "InplaceRC".
inline std::string describePlan(const char* family, std::int64_t n, PlanMode mode,
                                std::int64_t howmany) {
  return std::string(family) + "<float" + kBitsText + "_t>(" + std::to_string(n) + "_" +
         static_cast<char>(mode) + std::to_string(howmany == 0 ? 1 : howmany) + ")";
}

inline std::string describePlan(bool inplace, std::int64_t n, PlanMode mode,
                                std::int64_t howmany) {
  return describePlan(inplace ? "InplaceCC" : "OoplaceCC", n, mode, howmany);
}

}  // namespace kelo::fft

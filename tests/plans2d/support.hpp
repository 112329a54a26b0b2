#pragma once
// Shared pieces of the two-dimensional plan tests: the layout of a batch of N0 x N1 items on one
// side, on top of the one-dimensional plan tests' support.
#include <cstdint>

#include "tests/plans1d/support.hpp"

namespace kelo::fft::ptest {

// howmany items of n0 rows of n1 contiguous values, rows rowStride scalars apart, items dist
// apart.
inline Layout grid(std::int64_t n0, std::int64_t n1, std::int64_t rowStride, std::int64_t howmany,
                   std::int64_t dist) {
  return {n1, howmany, 2, dist, 0, n0, rowStride};
}

// The description of a plan over n0 x n1 items.
inline std::string gridDescription(bool inplace, std::int64_t n0, std::int64_t n1,
                                   std::int64_t howmany) {
  return std::string(inplace ? "InplaceCC" : "OoplaceCC") + "<float" + kBitsText + "_t>(" +
         std::to_string(n0) + "x" + std::to_string(n1) + "_b" + std::to_string(howmany) + ")";
}

}  // namespace kelo::fft::ptest

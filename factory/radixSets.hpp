#pragma once
// Membership tests in the sorted kernel lists (lower-bound search with an equality test).
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "core/Factory.hpp"
#include "core/TwidLayout.hpp"
#include "kernels/direct/sizes.hpp"
#include "kernels/row/radices.hpp"
#include "kernels/vector/radices.hpp"

namespace kelo::fft {

template <class List>
bool listed(const List& list, std::int64_t n) {
  const auto it = std::lower_bound(list.begin(), list.end(), n,
                                   [](std::int32_t entry, std::int64_t key) { return entry < key; });
  return it != list.end() && *it == n;
}

// A radix of the vector kernels other than 1.
inline bool isVectorRadix(std::int64_t n) { return n > 1 && listed(vectorRadices, n); }
inline bool isRowRadix(std::int64_t n) { return listed(rowTwiddlePassRadices, n); }
inline bool isDirectSize(std::int64_t n) { return listed(directSizes, n); }

// Appends a header word and its factors when a list is given; returns the factor count.
inline int emitFactors(FactorList* out, std::initializer_list<std::int32_t> factors) {
  if (out) {
    out->push_back(static_cast<std::int32_t>(factors.size()));
    out->insert(out->end(), factors);
  }
  return static_cast<int>(factors.size());
}

}  // namespace kelo::fft

#pragma once
// Where a plan finds its kernels: the position of a length or radix in its sorted list, and the
// first table entry that belongs to it.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "kernels/direct/kernels.hpp"
#include "kernels/row/row.hpp"
#include "kernels/vector/table.hpp"

namespace kelo::fft {

// The first entry not less than v (compared as 32-bit values). No equality test: plans are built
// only for values that the factorisation took from that very list.
template <class List>
std::size_t positionIn(const List& list, std::int64_t v) {
  const auto key = static_cast<std::int32_t>(v);
  return static_cast<std::size_t>(std::lower_bound(list.begin(), list.end(), key) - list.begin());
}

// The eight direct kernels of length n, variant v = 4·forward + 2·scaled + outOfPlace.
inline const KernelEntry* directEntries(std::int64_t n) {
  return directKernels.data() + 8 * positionIn(directSizes, n);
}

// The twelve vector kernels of radix r, variant 6·forward + 2·kind + outOfPlace.
inline const KernelEntry* vectorEntries(std::int64_t r) {
  return vectorKernels.data() + kVectorVariants * positionIn(vectorRadices, r);
}

// The row twiddle passes of radix r: backward, then forward.
inline const RowTwiddlePassFn* rowPassEntries(std::int64_t r) {
  return rowTwiddlePassKernels.data() + 2 * positionIn(rowTwiddlePassRadices, r);
}

}  // namespace kelo::fft

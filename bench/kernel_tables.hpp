#pragma once
// The benchmark's only view of the kernel tables: the size lists and one entry by position.
#include <cstddef>
#include <cstdint>
#include <span>

#include "kernels/direct/kernels.hpp"
#include "kernels/direct/sizes.hpp"
#include "kernels/types.hpp"
#include "kernels/vector/radices.hpp"
#include "kernels/vector/table.hpp"

namespace kelo::bench {

inline constexpr std::span<const std::int32_t> directLengths{fft::directSizes};
inline constexpr std::span<const std::int32_t> vectorRadixList{fft::vectorRadices};

// Entry 8i + v of the direct table, v = 4·forward + 2·scaled + outOfPlace.
inline fft::KernelEntry directEntry(std::size_t i, bool forward, bool outOfPlace) {
  return fft::directKernels[8 * i + (forward ? 4 : 0) + (outOfPlace ? 1 : 0)];
}

// The plain kind of entry 12i + 6·forward + 2·kind + outOfPlace of the vector table.
inline fft::KernelEntry vectorPlainEntry(std::size_t i, bool forward, bool outOfPlace) {
  return fft::vectorKernels[12 * i + (forward ? 6 : 0) + (outOfPlace ? 1 : 0)];
}

}  // namespace kelo::bench

#pragma once
// Transforms per block of the cache-blocked vector-mode plans: one block's scratch of 2·n·block
// scalars stays within half of L1, or within a quarter of L2 when one group of L transforms no
// longer fits L1.
#include <algorithm>
#include <cstdint>

#include "simd/precision.hpp"

namespace kelo::fft {

// n the length, howmany the batch count, l1Size and l2Size the cache sizes in KiB.
inline std::int64_t columnBlock(std::int64_t n, std::int64_t howmany, std::uint32_t l1Size,
                                std::uint32_t l2Size) {
  const std::uint64_t groupBytes = 64 * static_cast<std::uint64_t>(n);  // L transforms
  const std::uint64_t l1 = l1Size, l2 = l2Size;
  const std::uint64_t batch = static_cast<std::uint64_t>(std::max<std::int64_t>(howmany, 1));
  std::uint64_t k;
  if (groupBytes <= 1024 * l1) {
    k = std::max<std::uint64_t>(512 * l1 / groupBytes, 1);
  } else {
    k = std::min({std::max<std::uint64_t>(batch / (4 * L), 1),
                  std::max<std::uint64_t>(256 * l2 / groupBytes, 1), std::uint64_t{8}});
  }
  return static_cast<std::int64_t>(k) * L;
}

}  // namespace kelo::fft

#pragma once
// Data-cache geometry of the processor the process runs on.
#include <array>
#include <cstdint>

#include "core/Configuration.hpp"

namespace kelo {

// Five signed 32-bit fields describing the unified or data cache of one level (1, 2 or 3):
//   [0] size in KiB
//   [1] line size in bytes
//   [2] associativity (ways); 0 when fully associative or unknown
//   [3] set-aliasing stride in bytes: size / ways, the distance between two addresses that fall
//       into the same set. Strides that share a large power of two with it crowd few sets.
//       0 when unknown (callers then treat every large power-of-two stride as conflicting).
//   [4] number of sets
// A level that the processor does not have, or cannot report, gives all zeros. The answer comes
// from the CPUID deterministic cache leaf (Intel leaf 4, AMD leaf 0x8000001D), or from sysfs when
// the processor does not report through CPUID.
using DataCacheInfo = std::array<std::int32_t, 5>;
KELO_CORE_API DataCacheInfo detectDataCache(int level);

}  // namespace kelo

#pragma once
// Preferred splits of this build: for the lengths they hold, the factorizers use the listed
// radices instead of their search rules.
#include <cstddef>
#include <cstdint>
#include <span>

namespace kelo::fft {

// a: radix of the last pass; b: the one before it; c: the first of three.
// kind 1: two factors [2][b][a]; kind 2: three factors [3][c][b][a]; 0: no entry.
struct SplitEntry {
  std::int32_t a;
  std::int32_t b;
  std::int32_t c;
  std::uint8_t kind;
};

struct SplitRecord {
  std::int64_t key;
  SplitEntry entry;
};

// The constant records of this build (tables/), in the order they are inserted.
std::span<const SplitRecord> contiguousSplitRecords();
std::span<const SplitRecord> stridedSplitRecords();

// Exact-key lookups in the maps filled when the library loads; null when n has no entry of kind
// 1 or 2.
const SplitEntry* findContiguousSplit(std::int64_t n);
const SplitEntry* findStridedSplit(std::int64_t n);

// Number of entries in each map.
std::size_t contiguousSplitCount();
std::size_t stridedSplitCount();

}  // namespace kelo::fft

#include "factory/splitMaps.hpp"

#include <unordered_map>

namespace kelo::fft {
namespace {

using SplitMap = std::unordered_map<std::int64_t, SplitEntry>;

SplitMap build(std::span<const SplitRecord> records) {
  SplitMap map;
  for (const SplitRecord& r : records) map.emplace(r.key, r.entry);  // a repeated key keeps its first
  return map;
}

// Filled while the library loads, contiguous map first; destroyed in the reverse order.
const SplitMap contiguousSplits = build(contiguousSplitRecords());
const SplitMap stridedSplits = build(stridedSplitRecords());

const SplitEntry* find(const SplitMap& map, std::int64_t n) {
  const auto it = map.find(n);
  return it == map.end() || it->second.kind == 0 ? nullptr : &it->second;
}

}  // namespace

const SplitEntry* findContiguousSplit(std::int64_t n) { return find(contiguousSplits, n); }
const SplitEntry* findStridedSplit(std::int64_t n) { return find(stridedSplits, n); }
std::size_t contiguousSplitCount() { return contiguousSplits.size(); }
std::size_t stridedSplitCount() { return stridedSplits.size(); }

}  // namespace kelo::fft

/*
 * Finds the shape of one data or unified cache level, asking the processor through CPUID first and
 * reading Linux sysfs for cpu0 when that gives nothing. Either source fills a Geometry, from which
 * the numbers handed to the caller are derived; if both fail, the caller gets a value-initialized
 * result.
 */
#include <cpuid.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "core/DataCache.hpp"

namespace kelo {
namespace {

struct Geometry {
  std::int64_t lineBytes = 0, ways = 0, sets = 0;
  bool fullyAssociative = false;
};

DataCacheInfo fromGeometry(const Geometry& g) {
  // For example, 64-byte lines, 8 ways and 64 sets make 32768 bytes, so info becomes 32 (KiB), 64,
  // 8, 4096 (bytes per way), 64.
  const std::int64_t bytes = g.lineBytes * g.ways * g.sets;
  DataCacheInfo info{};
  info[0] = static_cast<std::int32_t>(bytes / 1024);
  info[1] = static_cast<std::int32_t>(g.lineBytes);
  info[2] = g.fullyAssociative ? 0 : static_cast<std::int32_t>(g.ways);
  info[3] = g.fullyAssociative ? 0 : static_cast<std::int32_t>(g.lineBytes * g.sets);
  info[4] = static_cast<std::int32_t>(g.sets);
  return info;
}

// Walks one deterministic cache leaf (4 on Intel, 0x8000001D on AMD); both share one layout.
bool fromCpuid(unsigned leaf, int level, Geometry& out) {
  // The top bit selects the standard or extended range, each of which reports its own highest
  // leaf.
  const unsigned base = leaf & 0x80000000u;
  if (__get_cpuid_max(base, nullptr) < leaf) return false;
  for (unsigned sub = 0; sub < 16; ++sub) {
    unsigned a, b, c, d;
    __cpuid_count(leaf, sub, a, b, c, d);
    const unsigned type = a & 0x1f;  // 0 none, 1 data, 2 instruction, 3 unified
    if (type == 0) break;
    if (type == 2 || static_cast<int>((a >> 5) & 7) != level) continue;
    // CPUID stores these counts minus one, so a field of 63 means 64-byte lines.
    out.lineBytes = (b & 0xfff) + 1;
    out.ways = ((b >> 22) & 0x3ff) + 1;
    out.sets = static_cast<std::int64_t>(c) + 1;
    out.fullyAssociative = (a >> 9) & 1;
    return true;
  }
  return false;
}

bool fromVendorLeaf(int level, Geometry& out) {
  unsigned a, b, c, d;
  if (!__get_cpuid(0, &a, &b, &c, &d)) return false;
  const bool amd = (b == 0x68747541u /* "Auth" */) || (b == 0x6f677948u /* "Hygo" */);
  if (amd) {
    __get_cpuid(0x80000001u, &a, &b, &c, &d);
    const bool topologyExtensions = (c >> 22) & 1;
    return topologyExtensions && fromCpuid(0x8000001Du, level, out);
  }
  return fromCpuid(4, level, out);
}

std::int64_t readNumber(const std::string& path) {
  std::ifstream in(path);
  std::int64_t v = 0;
  in >> v;
  // A missing file or non-numeric text fails the stream and reads as 0, which fromSysfs rejects as
  // a size.
  return in ? v : 0;
}

bool fromSysfs(int level, Geometry& out) {
  const std::string dir = "/sys/devices/system/cpu/cpu0/cache/index";
  for (int i = 0; i < 16; ++i) {
    const std::string base = dir + std::to_string(i) + "/";
    std::ifstream typeFile(base + "type");
    if (!typeFile) break;
    std::string type;
    typeFile >> type;
    if (type == "Instruction" || readNumber(base + "level") != level) continue;
    out.lineBytes = readNumber(base + "coherency_line_size");
    out.ways = readNumber(base + "ways_of_associativity");
    out.sets = readNumber(base + "number_of_sets");
    return out.lineBytes > 0 && out.ways > 0 && out.sets > 0;
  }
  return false;
}

}  // namespace

DataCacheInfo detectDataCache(int level) {
  Geometry g;
  // A failed CPUID attempt leaves g untouched, and fromSysfs never sets fullyAssociative, so it
  // stays false there.
  if (fromVendorLeaf(level, g) || fromSysfs(level, g)) return fromGeometry(g);
  return DataCacheInfo{};
}

}  // namespace kelo

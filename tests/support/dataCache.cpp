#include "tests/support/dataCache.hpp"

#include <dlfcn.h>

#include <atomic>

#include "core/DataCache.hpp"

namespace kelo {
namespace {

std::atomic<bool> overridden{false};
std::atomic<std::int32_t> modulus{0};

}  // namespace

// Defined in the test program, so that the plug-in objects linked into it call this one; the
// core library's own definition comes next in the lookup order.
DataCacheInfo detectDataCache(int level) {
  using Detect = DataCacheInfo (*)(int);
  static const auto core = reinterpret_cast<Detect>(dlsym(RTLD_NEXT, "_ZN4kelo15detectDataCacheEi"));
  DataCacheInfo info = core ? core(level) : DataCacheInfo{};
  if (level == 3 && overridden) info[3] = modulus;
  return info;
}

namespace test {

ReportedConflictModulus::ReportedConflictModulus(std::int32_t bytes) {
  modulus = bytes;
  overridden = true;
}

ReportedConflictModulus::~ReportedConflictModulus() { overridden = false; }

}  // namespace test
}  // namespace kelo

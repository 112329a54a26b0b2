#pragma once
// Host configuration handed to the factory makers: a small map from parameter keys to signed
// 32-bit values. Keys that were never set read as 0.
#include <cstdint>
#include <map>

#define KELO_CORE_API __attribute__((visibility("default")))

namespace kelo {

// Parameter keys. The values are fixed; a host may pass any key.
enum class Parameter : std::int32_t {
  L1DataCacheKiB = 273,  // overrides the detected L1 data-cache size when above 0
  L2DataCacheKiB = 274,  // overrides the detected L2 data-cache size when above 0
};

class KELO_CORE_API Configuration {
 public:
  void set(Parameter key, std::int32_t value);
  std::int32_t get(Parameter key) const;

 private:
  std::map<std::int32_t, std::int32_t> values_;
};

}  // namespace kelo

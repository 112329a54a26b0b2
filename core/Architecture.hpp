#pragma once
// Target architectures the core knows by number, and their display names.
#include <cstdint>
#include <string>

#include "core/Configuration.hpp"

namespace kelo {

enum class Architecture : std::int32_t {
  Generic = 0,
  Avx2 = 12,
  Avx512 = 18,
};

// "avx512" for Architecture::Avx512; "unknown" for a value the core does not know.
KELO_CORE_API std::string toString(Architecture arch);

}  // namespace kelo

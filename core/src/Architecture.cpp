/*
 * Maps each known architecture to lowercase text; a value matching no case yields "unknown".
 */
#include "core/Architecture.hpp"

namespace kelo {

std::string toString(Architecture arch) {
  switch (arch) {
    case Architecture::Generic: return "generic";
    case Architecture::Avx2: return "avx2";
    case Architecture::Avx512: return "avx512";
  }
  return "unknown";
}

}  // namespace kelo

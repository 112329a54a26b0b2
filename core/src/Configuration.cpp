/*
 * Keeps parameters as integers keyed by the enumerator's number; a key never set reads as 0.
 */
#include "core/Configuration.hpp"

namespace kelo {

void Configuration::set(Parameter key, std::int32_t value) {
  values_[static_cast<std::int32_t>(key)] = value;
}

std::int32_t Configuration::get(Parameter key) const {
  auto it = values_.find(static_cast<std::int32_t>(key));
  return it == values_.end() ? 0 : it->second;
}

}  // namespace kelo

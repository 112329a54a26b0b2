#pragma once
// The factor list of a request: one sub-list per dimension, outermost first.
#include <cstdint>

#include "core/Factory.hpp"

namespace kelo::fft {

// Appends the sub-lists of all count (>= 1) dimensions to out, or the single word 0 when the
// request cannot be planned: a length below 1, a negative stride, or a table that would not fit
// in 64 bits.
void buildFactorList(std::uint64_t count, const Dim* dims, std::uint8_t innerKind, FactorList& out);

}  // namespace kelo::fft

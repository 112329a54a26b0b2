#pragma once
// Whether the middle dimensions of a request (every dimension between the outermost and the
// innermost) leave gaps: each middle stride must be 0 or the packed extent of the dimensions
// inside it. The outermost stride and the batch distances are never tested.
#include <cstdint>

#include "core/Factory.hpp"

namespace kelo::fft {

// rank >= 2. In place every middle istride must be packed and every middle ostride 0, although
// in-place plans never address data with ostride.
bool hasGapsInplace(std::uint64_t rank, const Dim* dims);

// Out of place both strides of every middle dimension must be packed.
bool hasGapsOoplace(std::uint64_t rank, const Dim* dims);

}  // namespace kelo::fft

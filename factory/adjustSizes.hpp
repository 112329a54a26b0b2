#pragma once
// Raising the lengths of a request to the nearest ones that plan without Bluestein's method.
#include <cstdint>

#include "core/Factory.hpp"

namespace kelo::fft {

// Complex requests: every dimension with the factorizer that would split it; the last one with the
// contiguous factorizer when the request's innermost dimension is contiguous. Returns whether a
// length changed.
bool adjustSizesComplex(std::uint64_t count, Dim* dims, bool ooplace);

}  // namespace kelo::fft

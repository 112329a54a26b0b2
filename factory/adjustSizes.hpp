#pragma once
// Raising the lengths of a request to the nearest ones that plan without Bluestein's method.
#include <cstdint>

#include "core/Factory.hpp"

namespace kelo::fft {

// Complex requests: every dimension with the factorizer that would split it; the last one with the
// contiguous factorizer when the request's innermost dimension is contiguous. Returns whether a
// length changed.
bool adjustSizesComplex(std::uint64_t count, Dim* dims, bool ooplace);

// Real requests, in place and out of place alike: the outer dimensions as strided ones; the real
// one stays as it is when it is odd or at most 2L and has a contiguous split; otherwise it becomes
// the first even length, at least 2L + 2, whose half has one.
bool adjustSizesReal(std::uint64_t count, Dim* dims);

}  // namespace kelo::fft

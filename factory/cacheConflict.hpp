#pragma once
// The cache-conflict test of one-dimensional vector-mode requests: an interleaved batch of at
// least 8L transforms whose element stride is at least 1 MiB, a multiple of 64 bytes and maps
// onto few cache positions is run through the copy-through-buffer plans.
#include <cstdint>

#include "core/Factory.hpp"

namespace kelo::fft {

// dim: the request's dimension as given (strides not yet defaulted); batch {howmany, idist,
// odist}; modulus: the factory's conflictModulus, read unsigned. Out of place the output stride
// must also be a nonzero multiple of V and both distances interleaved.
bool cacheConflict1d(bool outOfPlace, const Dim& dim, const Dim& batch, std::uint32_t modulus);

}  // namespace kelo::fft

#pragma once
// The cache-conflict tests. One-dimensional vector-mode requests: an interleaved batch of at
// least 8L transforms whose element stride is at least 1 MiB, a multiple of 64 bytes and maps
// onto few cache positions is run through the copy-through-buffer plans. Three-dimensional
// requests whose outermost dimension splits into two factors: such an outer stride sends the
// outermost dimension to a vector-mode column sub-plan instead of the blocked two-pass columns.
#include <cstdint>

#include "core/Factory.hpp"

namespace kelo::fft {

// dim: the request's dimension as given (strides not yet defaulted); batch {howmany, idist,
// odist}; modulus: the factory's conflictModulus, read unsigned. Out of place the output stride
// must also be a nonzero multiple of V and both distances interleaved.
bool cacheConflict1d(bool outOfPlace, const Dim& dim, const Dim& batch, std::uint32_t modulus);

// dims: the three records as given; innerLength = dims[2].n. The outer stride (dims[0]'s, or
// the packed extent of the inner two dimensions when it is 0) must be at least 1 MiB and a
// multiple of V over an innermost length of at least 4V; out of place the output outer stride
// must also be a multiple of V. No test of the batch or the innermost stride.
bool cacheConflict3dInplace(const Dim* dims, std::int64_t innerLength, std::uint32_t modulus);
bool cacheConflict3dOoplace(const Dim* dims, std::int64_t innerLength, std::uint32_t modulus);

}  // namespace kelo::fft

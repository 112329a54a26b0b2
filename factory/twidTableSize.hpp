#pragma once
// Size in scalars of the twiddle table that a request's plan needs, from its factor list.
#include <cstdint>

#include "core/Factory.hpp"

namespace kelo::fft {

// count dimensions (only their n is read), starting at the header word `factors`. 0 for the list
// [0] and when no dimension needs twiddles. The list is trusted.
std::uint64_t twidTableSize(std::uint64_t count, const Dim* dims, std::uint8_t innerKind,
                            const std::uint32_t* factors);

// Whether the size of a list built by the factorizers fits in 64 bits.
bool twidTableSizeFits(std::uint64_t count, const Dim* dims, std::uint8_t innerKind,
                       const std::uint32_t* factors);

}  // namespace kelo::fft

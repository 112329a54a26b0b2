#pragma once
// Size in scalars of the twiddle table that a request's plan needs, from its factor list.
#include <cstdint>

#include "core/Factory.hpp"

namespace kelo::fft {

// count dimensions (only their n is read), starting at the header word `factors`. 0 for the list
// [0] and when no dimension needs twiddles. The list is trusted, but words no factorizer writes
// neither hang nor wrap: a negative header word ends the walk as 0 does, and a negative factor
// word or a size beyond 64 bits gives 0.
std::uint64_t twidTableSize(std::uint64_t count, const Dim* dims, std::uint8_t innerKind,
                            const std::int32_t* factors);

// Scalars of the row part of one contiguous or Bluestein sub-list (header word at `list`): the
// twiddles that a contiguous plan of the list's factors reads, and the offset of a Bluestein
// chirp behind them.
std::uint64_t rowTwidTableSize(const std::int32_t* list);

// The product of a sub-list's factors, power words expanded.
std::uint64_t factorProduct(const std::int32_t* list);

// Where the outermost dimension's column part starts in the table of a request of count >= 2
// dimensions whose innermost one is contiguous or real (innerKind 1 or 2): behind the parts of the
// dimensions inside the last of the leading dimensions that share it (equal length and sub-list
// while three dimensions remain, as twidTableSize shares), so that equal dimensions read one
// column part.
std::uint64_t outerColumnOffset(std::uint64_t count, const Dim* dims, std::uint8_t innerKind,
                                const std::int32_t* factors);

// Whether the size of a list built by the factorizers fits in 64 bits.
bool twidTableSizeFits(std::uint64_t count, const Dim* dims, std::uint8_t innerKind,
                       const std::int32_t* factors);

}  // namespace kelo::fft

#pragma once
// The factor list of a request: one sub-list per dimension, outermost first.
#include <cstdint>

#include "core/Factory.hpp"

namespace kelo::fft {

// Appends the sub-lists of all count (>= 1) dimensions to out, or the single word 0 when the
// request cannot be planned: a length below 1, a negative stride, or a table that would not fit
// in 64 bits.
void buildFactorList(std::uint64_t count, const Dim* dims, std::uint8_t innerKind, FactorList& out);

// Whether a host's factor list (header word first) describes the valid request of count (>= 1)
// dimensions with this innerKind, so that a plan can be built from it: every dimension's sub-list
// splits its length (floor(n/2) for the last one of innerKind 2) into radices this build has, in
// the shapes the factorizers write (a direct length or vector radices, then a row radix last when
// the dimension is contiguous; 16^e only in the middle of three, before a last radix that is a
// multiple of L), or carries the Bluestein flag with a contiguous split of a convolution length
// of at least 2n - 1; and the table it needs fits in 64 bits. Lists that choose other radices
// than the factorizers pass.
bool factorListDescribes(std::uint64_t count, const Dim* dims, std::uint8_t innerKind,
                         const std::int32_t* factors);

// Whether the host's list is, word for word, the list that prepare writes for the request (which
// must be valid). Shared tables are cached by lengths alone, sized for that list.
bool factorListIsPrepared(std::uint64_t count, const Dim* dims, std::uint8_t innerKind,
                          const std::int32_t* factors);

// What make refuses from a host before anything is locked or built (count >= 1): a negative
// batch distance, or a factor list that does not describe the request. With share the list must
// be the one prepare writes, since the cached tables are sized for it.
bool makeRefuses(std::uint64_t count, const Dim* dims, const Dim& batch, bool share,
                 std::uint8_t innerKind, const std::int32_t* factors);

}  // namespace kelo::fft

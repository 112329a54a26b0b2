#pragma once
// Splitting one length into kernel radices. Both factorizers return the number of factors they
// found (1 to 3), or 0 when the length has no split of their kind; with a list they append the
// header word and the factors, and only on success; without a list they only answer.
#include <cstdint>

#include "core/Factory.hpp"

namespace kelo::fft {

// Every pass a vector-kernel pass across columns.
int factorizeStrided(std::int64_t n, FactorList* out);

// One whole-transform kernel, or vector passes followed by a last row twiddle pass.
int factorizeContiguous(std::int64_t n, FactorList* out);

// The smallest length >= n (n >= 1) that the factorizer accepts, or 0 when none fits in a signed
// 64-bit length. Equal to stepping n upwards one by one.
std::int64_t nextStridedLength(std::int64_t n);
std::int64_t nextContiguousLength(std::int64_t n);

}  // namespace kelo::fft

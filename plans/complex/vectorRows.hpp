#pragma once
// Row copies of the copy-through-buffer plans. A row is one register of V scalars (64 bytes):
// element j of L adjacent transforms. Strides count scalars; nothing happens for rows <= 0.
#include <cstdint>

#include "simd/precision.hpp"

namespace kelo::fft {

// buffer row i = source[stride·i .. + V); ordinary unaligned loads and stores.
void gatherVectorRows(std::int64_t rows, std::int64_t stride, const Real* source, Real* buffer);

// destination[stride·i .. + V) = buffer row i with non-temporal stores; every destination row
// must be 64-byte aligned.
void scatterVectorRowsNT(std::int64_t rows, std::int64_t stride, const Real* buffer,
                         Real* destination);

// Per row: data[stride·i .. + V) = buffer row i (non-temporal, 64-byte aligned), then buffer
// row i = data[stride·i + V .. + V), the same element of the next L transforms.
void scatterGatherVectorRowsNT(std::int64_t rows, std::int64_t stride, Real* buffer, Real* data);

// Orders every earlier non-temporal store before every later store.
void storeFence();

}  // namespace kelo::fft

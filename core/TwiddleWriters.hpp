#pragma once
// The twiddle-table writers of the core library. Plans call them while the first scalar of their
// part of the table is negative; afterwards it is not. Every value exp(+2*pi*i*k*j/N) is computed
// from the exact integer angle and rounded once to T; filler slots hold zeros; nothing is written
// past the extent of the part.
#include <cstdint>

#include "core/Configuration.hpp"

namespace kelo::fft {

// Row part of a contiguous multi-pass dimension (real = false, n = 0): the column runs of the
// factors between the first and the last (rounded up to whole vectors), then the row twiddle
// table of the last pass.
// Bluestein dimension (real = false, n = transform length, header with the Bluestein flag): the
// row part for the convolution length m, then the chirp exp(+pi*i*j^2/n) for j < n, then the
// filter sequence b_l = b_(m-l) = chirp_l / m (l < n), zero elsewhere.
// Real twiddles (real = true, n = half length m): entry j = exp(-2*pi*i*(j+1)/(2m)) for
// j < floor(m/2), padded to whole vectors.
template <int L, class T>
KELO_CORE_API void writeRowTwidTable(bool real, long n, const std::int32_t* factors, T* table);

// Column runs of every pass of a strided dimension: for the pass of radix r after passes whose
// radices multiply to K, entry (k-1)(r-1) + j-1 = exp(+2*pi*i*j*k/(K*r)), 1 <= k < K, 1 <= j < r.
template <class T>
KELO_CORE_API void writeColTwidTable(const std::int32_t* factors, T* table);

}  // namespace kelo::fft

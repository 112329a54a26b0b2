#pragma once
// The passes of the half-length method around a complex transform of length m: a real row of
// length n = 2m, read as m complex values, is transformed as it stands; the post-processing pass
// turns that transform into the half-spectrum X[0 .. m] (n + 2 scalars), and the pre-processing
// pass turns a half-spectrum back into the sequence whose backward transform of length m is the
// real row read as complex values. Forward then backward gives the row times n.
//
// tw is the real twiddle table: entry j = exp(-2*pi*i*(j+1)/n); the passes read entries up to
// floor(m/2) rounded up to whole registers. m >= L + 1. Backward, the imaginary parts of X[0] and
// X[m] are ignored.
#include <cstdint>

#include "simd/precision.hpp"

namespace kelo::fft {

// In place: row[0 .. m-1] holds the transform on entry, row[0 .. m] the half-spectrum on return.
void halfLengthPostprocess(std::int64_t m, const Real* tw, Real* row);

// In place: row[0 .. m] holds a half-spectrum on entry, row[0 .. m-1] the sequence on return;
// row[m] is left as it is.
void halfLengthPreprocess(std::int64_t m, const Real* tw, Real* row);

// The same for a row that holds X[0 .. m-1] only, Re X[m] read from lastRe; nothing at row index
// m is read or written.
void halfLengthPreprocessSplit(std::int64_t m, const Real* tw, Real* row, const Real* lastRe);

// The same from src to dst; src is not written, nor is dst[m].
void halfLengthPreprocessCopy(std::int64_t m, const Real* tw, const Real* src, Real* dst);

}  // namespace kelo::fft

#pragma once
// The row routines of the paired method: two real rows of length n become the real and imaginary
// parts of one complex sequence of length n, whose transform splits into the two half-spectra;
// backward, two half-spectra merge into one sequence whose backward transform carries the two
// rows. A single row goes the same way with a zero imaginary part.
//
// A half-spectrum row holds X[0 .. floor(n/2)], (n | 1) + 1 scalars. Forward, the imaginary parts
// of X[0] and, for even n, of X[n/2] come out exactly zero; backward they are ignored. Sources and
// destinations never overlap; nothing outside the rows and the sequence is read or written.
#include <cstdint>

#include "simd/precision.hpp"

namespace kelo::fft {

// z[j] = (x[j], y[j]) and z[j] = (x[j], 0), j < n.
void packTwoRealRows(std::int64_t n, const Real* x, const Real* y, Real* z);
void packRealRow(std::int64_t n, const Real* x, Real* z);

// The half-spectra of the rows packed in z, from z's forward transform (n >= 1).
void splitTwoSpectra(std::int64_t n, const Real* z, Real* X, Real* Y);
void copyHalfSpectrum(std::int64_t n, const Real* z, Real* X);

// The sequence whose backward transform is x + iy (x alone) from the half-spectra of x and y.
void mergeTwoSpectra(std::int64_t n, const Real* X, const Real* Y, Real* z);
void expandSpectrum(std::int64_t n, const Real* X, Real* z);

// The same for rows whose value K = floor(n/2) was moved out of them (n >= 2): X[K] is read from
// lastX and Y[K] from lastY, the rows only below K.
void mergeTwoSpectraSplit(std::int64_t n, const Real* X, const Real* lastX, const Real* Y,
                          const Real* lastY, Real* z);
void expandSpectrumSplit(std::int64_t n, const Real* X, const Real* lastX, Real* z);

// x[j] = Re z[j], y[j] = Im z[j], j < n.
void unpackTwoRealRows(std::int64_t n, const Real* z, Real* x, Real* y);
void unpackRealRow(std::int64_t n, const Real* z, Real* x);

}  // namespace kelo::fft

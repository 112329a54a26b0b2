#include "plans/real/pairedRows.hpp"

#include <cstring>

#include "plans/real/mirrorWalk.hpp"

namespace kelo::fft {
namespace {

using mirror::Block;
using mirror::W;

// Scalars of a half-spectrum row from value k on, without the imaginary part of X[n/2] for even n:
// a partial block reads no more of the row than that.
int rowScalarsFrom(std::int64_t n, const Block& b) {
  return static_cast<int>(n + 1 - 2 * b.k);
}

}  // namespace

void packTwoRealRows(std::int64_t n, const Real* x, const Real* y, Real* z) {
  for (std::int64_t j = 0; j < n; ++j) {
    z[2 * j] = x[j];
    z[2 * j + 1] = y[j];
  }
}

void packRealRow(std::int64_t n, const Real* x, Real* z) {
  for (std::int64_t j = 0; j < n; ++j) {
    z[2 * j] = x[j];
    z[2 * j + 1] = Real(0);
  }
}

// With Z[k] = (a, b) and Z[n-k] = (c, d): X[k] = (a + c, b - d)/2 and Y[k] = (b + d, c - a)/2; the
// mirror values are scaled by -1/2 first and the front ones enter through fused multiply-adds.
void splitTwoSpectra(std::int64_t n, const Real* z, Real* X, Real* Y) {
  const W half = simd::broadcast<Real, 512>(Real(0.5));
  const W minusHalf = simd::broadcast<Real, 512>(Real(-0.5));
  const W halfAlternating = simd::broadcastComplex<Real, 512>(Real(0.5), Real(-0.5));
  const Real a0 = z[0], b0 = z[1];
  mirror::walk(n, [&](const Block& b) {
    const W front = mirror::loadFront(z + 2 * b.k, b, 2 * b.front);
    const W back = simd::mul(
        mirror::reverseComplex(mirror::loadEnding(z + 2 * (n - b.k + 1), b, b.front)), minusHalf);
    const W x = simd::fmaddsub(front, half, back);
    const W y = simd::fmaddsub(simd::swapReIm(front), halfAlternating,
                               simd::negImag(simd::swapReIm(back)));
    mirror::storeFront(X + 2 * b.k, x, b);
    mirror::storeFront(Y + 2 * b.k, y, b);
  });
  X[0] = a0;
  X[1] = Real(0);
  Y[0] = b0;
  Y[1] = Real(0);
}

void copyHalfSpectrum(std::int64_t n, const Real* z, Real* X) {
  std::memcpy(X, z, sizeof(Real) * static_cast<std::size_t>(n + 1));
  X[1] = Real(0);
  if (n % 2 == 0) X[n + 1] = Real(0);
}

namespace {

// The front values of a block of a half-spectrum row. With `last` null they come from the row
// (for even n without the imaginary part of X[K]); otherwise X[K] comes from last, the same part
// of it, and the row is read below K only.
W loadSpectrum(std::int64_t n, const Real* X, const Real* last, const Block& b) {
  const std::int64_t K = n / 2;
  if (last == nullptr || b.k + b.front <= K)
    return mirror::loadFront(X + 2 * b.k, b, rowScalarsFrom(n, b));
  alignas(64) Real lanes[V] = {};
  const std::int64_t before = K - b.k;
  std::memcpy(lanes, X + 2 * b.k, sizeof(Real) * static_cast<std::size_t>(2 * before));
  lanes[2 * before] = last[0];
  if (n % 2 == 1) lanes[2 * before + 1] = last[1];
  return simd::load<512>(lanes);
}

// z[k] = X[k] + iY[k] in front; the mirror z[n-k] = conj X[k] + i conj Y[k] is formed with its
// parts swapped, as Y[k] + iX[k], and stored through the scalar reversal, which puts both the
// values and their parts back in order.
void merge(std::int64_t n, const Real* X, const Real* lastX, const Real* Y, const Real* lastY,
           Real* z) {
  mirror::walk(n, [&](const Block& b) {
    const W x = loadSpectrum(n, X, lastX, b);
    const W y = loadSpectrum(n, Y, lastY, b);
    mirror::storeFront(z + 2 * b.k, simd::add(x, simd::mulI(y)), b);
    mirror::storeEnding(z + 2 * (n - b.k + 1),
                        mirror::reverseScalars(simd::add(y, simd::mulI(x))), b);
  });
  z[0] = X[0];
  z[1] = Y[0];
}

void expand(std::int64_t n, const Real* X, const Real* lastX, Real* z) {
  mirror::walk(n, [&](const Block& b) {
    const W x = loadSpectrum(n, X, lastX, b);
    mirror::storeFront(z + 2 * b.k, x, b);
    mirror::storeEnding(z + 2 * (n - b.k + 1), mirror::reverseComplex(simd::negImag(x)), b);
  });
  z[0] = X[0];
  z[1] = Real(0);
}

}  // namespace

void mergeTwoSpectra(std::int64_t n, const Real* X, const Real* Y, Real* z) {
  merge(n, X, nullptr, Y, nullptr, z);
}

void expandSpectrum(std::int64_t n, const Real* X, Real* z) { expand(n, X, nullptr, z); }

void mergeTwoSpectraSplit(std::int64_t n, const Real* X, const Real* lastX, const Real* Y,
                          const Real* lastY, Real* z) {
  merge(n, X, lastX, Y, lastY, z);
}

void expandSpectrumSplit(std::int64_t n, const Real* X, const Real* lastX, Real* z) {
  expand(n, X, lastX, z);
}

void unpackTwoRealRows(std::int64_t n, const Real* z, Real* x, Real* y) {
  for (std::int64_t j = 0; j < n; ++j) {
    x[j] = z[2 * j];
    y[j] = z[2 * j + 1];
  }
}

void unpackRealRow(std::int64_t n, const Real* z, Real* x) {
  for (std::int64_t j = 0; j < n; ++j) x[j] = z[2 * j];
}

}  // namespace kelo::fft

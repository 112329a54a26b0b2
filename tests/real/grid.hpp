#pragma once
// Two-dimensional real transforms in the tests: the layout of a batch of items of n0 rows, and
// exact references of the forward transform of real rows and of the backward transform of
// half-spectrum rows (the outer dimension as a complex DFT along every half-spectrum column).
#include <cstdint>
#include <string>
#include <vector>

#include "tests/real/support.hpp"

namespace kelo::fft::rtest {

// One side of a batch: `items` items `dist` apart, each n0 rows `stride` apart, of which the
// first `width` scalars belong to the row.
struct Grid {
  std::int64_t items, dist, n0, stride, width;

  std::size_t extent() const {
    return items == 0 ? 1 : static_cast<std::size_t>((items - 1) * dist + (n0 - 1) * stride + width);
  }
  bool owns(std::size_t i) const {
    const auto s = static_cast<std::int64_t>(i);
    const std::int64_t t = s / dist, r = s % dist;
    return items > 0 && t < items && r / stride < n0 && r % stride < width;
  }
  Real* row(Real* base, std::int64_t t, std::int64_t i) const {
    return base + t * dist + i * stride;
  }
};

// Element (i, j) of an n0 x cols item at i·cols + j.
inline std::vector<Cx> columnDft(const std::vector<Cx>& x, std::int64_t n0, std::int64_t cols,
                                 int sign) {
  std::vector<Cx> y(x.size());
  for (std::int64_t c = 0; c < cols; ++c) {
    std::vector<Cx> col;
    for (std::int64_t i = 0; i < n0; ++i) col.push_back(x[static_cast<std::size_t>(i * cols + c)]);
    const std::vector<Cx> t = kelo::test::referenceDft(col, sign);
    for (std::int64_t i = 0; i < n0; ++i)
      y[static_cast<std::size_t>(i * cols + c)] = t[static_cast<std::size_t>(i)];
  }
  return y;
}

// n0 real rows of n values (real parts of x) to n0 half-spectra of n/2 + 1 values.
inline std::vector<Cx> referenceForward2d(const std::vector<Cx>& x, std::int64_t n0,
                                          std::int64_t n) {
  std::vector<Cx> rows;
  for (std::int64_t i = 0; i < n0; ++i) {
    std::vector<long double> r;
    for (std::int64_t j = 0; j < n; ++j) r.push_back(x[static_cast<std::size_t>(i * n + j)].real());
    const auto X = referenceForward(r);
    rows.insert(rows.end(), X.begin(), X.end());
  }
  return columnDft(rows, n0, n / 2 + 1, -1);
}

// n0 half-spectra of n/2 + 1 values to n0 real rows of n values; after the outer dimension the
// imaginary parts that a real row ignores are dropped.
inline std::vector<Cx> referenceBackward2d(const std::vector<Cx>& X, std::int64_t n0,
                                           std::int64_t n) {
  const std::int64_t cols = n / 2 + 1;
  const std::vector<Cx> y = columnDft(X, n0, cols, 1);
  std::vector<Cx> out;
  for (std::int64_t i = 0; i < n0; ++i) {
    const std::vector<Cx> row(y.begin() + i * cols, y.begin() + (i + 1) * cols);
    const auto r = referenceBackward(row, n);
    out.insert(out.end(), r.begin(), r.end());
  }
  return out;
}

// Uniform values in [-1, 1) for every item of a side: real rows (n scalars each, `complex`
// false) or half-spectrum rows (n/2 + 1 complex values each), stored into base and returned
// item by item as complex values.
inline std::vector<std::vector<Cx>> fillGrid(Real* base, const Grid& g, std::int64_t n,
                                             bool spectrum, std::uint64_t seed) {
  Values v(seed);
  std::vector<std::vector<Cx>> items(static_cast<std::size_t>(g.items));
  for (std::int64_t t = 0; t < g.items; ++t)
    for (std::int64_t i = 0; i < g.n0; ++i) {
      Real* row = g.row(base, t, i);
      for (std::int64_t j = 0; j < (spectrum ? n / 2 + 1 : n); ++j) {
        const Real re = v.next(), im = spectrum ? v.next() : Real(0);
        if (spectrum) {
          row[2 * j] = re;
          row[2 * j + 1] = im;
        } else {
          row[j] = re;
        }
        items[static_cast<std::size_t>(t)].push_back(
            Cx(static_cast<long double>(re), static_cast<long double>(im)));
      }
    }
  return items;
}

// Item t of a side as complex values: real rows or half-spectrum rows.
inline std::vector<Cx> readGrid(const Real* base, const Grid& g, std::int64_t t, std::int64_t n,
                                bool spectrum) {
  std::vector<Cx> y;
  for (std::int64_t i = 0; i < g.n0; ++i) {
    const Real* row = base + t * g.dist + i * g.stride;
    for (std::int64_t j = 0; j < (spectrum ? n / 2 + 1 : n); ++j)
      y.push_back(spectrum ? Cx(static_cast<long double>(row[2 * j]),
                                static_cast<long double>(row[2 * j + 1]))
                           : Cx(static_cast<long double>(row[j]), 0));
  }
  return y;
}

// Within the bounds of a transform of n0·n values; the row methods and chirp-z columns compose
// several transforms, so the bounds are taken at four times the size and doubled.
inline void expectNear(const std::vector<Cx>& y, std::vector<Cx> ref, long double scale,
                       std::int64_t size, const std::string& what) {
  for (Cx& v : ref) v *= scale;
  const kelo::test::Error e = kelo::test::compare(y, ref);
  ASSERT_LE(e.rms, kelo::test::rmsBound<Real>(4 * size, 2)) << what;
  ASSERT_LE(e.max, kelo::test::maxBound<Real>(4 * size, 2)) << what;
}

}  // namespace kelo::fft::rtest

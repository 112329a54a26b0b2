#pragma once
// Real transforms of several dimensions in the tests: the layout of a batch of items of real or
// half-spectrum rows, and exact references of the forward transform of real rows and of the
// backward transform of half-spectrum rows (the dimensions outside the real one as complex DFTs
// along every half-spectrum column).
#include <cstdint>
#include <string>
#include <vector>

#include "tests/real/support.hpp"

namespace kelo::fft::rtest {

// A dimension outside the real one: its length and the scalars from one index to the next.
struct Axis {
  std::int64_t n, stride;
};

// One side of a batch: `items` items `dist` apart, each a row per index combination of `axes`
// (outermost first; rows counted in row-major order), of which the first `width` scalars belong
// to the row. Every stride is at least the extent of what lies inside it.
struct Grid {
  std::int64_t items, dist;
  std::vector<Axis> axes;
  std::int64_t width;

  std::int64_t rows() const {
    std::int64_t r = 1;
    for (const Axis& a : axes) r *= a.n;
    return r;
  }
  std::int64_t offset(std::int64_t r) const {
    std::int64_t at = 0;
    for (auto a = axes.rbegin(); a != axes.rend(); ++a) {
      at += (r % a->n) * a->stride;
      r /= a->n;
    }
    return at;
  }
  std::size_t extent() const {
    return items == 0 ? 1
                      : static_cast<std::size_t>((items - 1) * dist + offset(rows() - 1) + width);
  }
  bool owns(std::size_t i) const {
    std::int64_t s = static_cast<std::int64_t>(i);
    if (items == 0 || s / dist >= items) return false;
    s %= dist;
    for (const Axis& a : axes) {
      if (s / a.stride >= a.n) return false;
      s %= a.stride;
    }
    return s < width;
  }
  Real* row(Real* base, std::int64_t t, std::int64_t r) const {
    return base + t * dist + offset(r);
  }
};

// The backward or forward DFT (sign) along each of the dimensions `lengths` of values stored in
// row-major order with `cols` values innermost, which are not transformed.
inline std::vector<Cx> columnDft(std::vector<Cx> x, const std::vector<std::int64_t>& lengths,
                                 std::int64_t cols, int sign) {
  std::int64_t inner = cols;
  for (std::int64_t len : lengths) inner *= len;
  for (std::int64_t len : lengths) {
    inner /= len;
    for (std::int64_t from = 0; from < static_cast<std::int64_t>(x.size()); from += len * inner)
      for (std::int64_t c = 0; c < inner; ++c) {
        std::vector<Cx> col;
        for (std::int64_t i = 0; i < len; ++i)
          col.push_back(x[static_cast<std::size_t>(from + i * inner + c)]);
        const std::vector<Cx> t = kelo::test::referenceDft(col, sign);
        for (std::int64_t i = 0; i < len; ++i)
          x[static_cast<std::size_t>(from + i * inner + c)] = t[static_cast<std::size_t>(i)];
      }
  }
  return x;
}

// Real rows of n values (real parts of x), one per index combination of `outer`, to their
// half-spectra of n/2 + 1 values, transformed along `outer`.
inline std::vector<Cx> referenceForwardNd(const std::vector<Cx>& x,
                                          const std::vector<std::int64_t>& outer, std::int64_t n) {
  std::vector<Cx> rows;
  for (std::size_t at = 0; at < x.size(); at += static_cast<std::size_t>(n)) {
    std::vector<long double> r;
    for (std::int64_t j = 0; j < n; ++j) r.push_back(x[at + static_cast<std::size_t>(j)].real());
    const auto X = referenceForward(r);
    rows.insert(rows.end(), X.begin(), X.end());
  }
  return columnDft(rows, outer, n / 2 + 1, -1);
}

// Half-spectra of n/2 + 1 values to real rows of n values; after the dimensions `outer` the
// imaginary parts that a real row ignores are dropped.
inline std::vector<Cx> referenceBackwardNd(const std::vector<Cx>& X,
                                           const std::vector<std::int64_t>& outer,
                                           std::int64_t n) {
  const std::int64_t cols = n / 2 + 1;
  const std::vector<Cx> y = columnDft(X, outer, cols, 1);
  std::vector<Cx> out;
  for (std::size_t at = 0; at < y.size(); at += static_cast<std::size_t>(cols)) {
    const std::vector<Cx> row(y.begin() + static_cast<std::ptrdiff_t>(at),
                              y.begin() + static_cast<std::ptrdiff_t>(at) + cols);
    const auto r = referenceBackward(row, n);
    out.insert(out.end(), r.begin(), r.end());
  }
  return out;
}

// Uniform values in [-1, 1) for every item of a side: real rows (n scalars each, `spectrum`
// false) or half-spectrum rows (n/2 + 1 complex values each), stored into base and returned
// item by item as complex values.
inline std::vector<std::vector<Cx>> fillGrid(Real* base, const Grid& g, std::int64_t n,
                                             bool spectrum, std::uint64_t seed) {
  Values v(seed);
  std::vector<std::vector<Cx>> items(static_cast<std::size_t>(g.items));
  for (std::int64_t t = 0; t < g.items; ++t)
    for (std::int64_t i = 0; i < g.rows(); ++i) {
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
  for (std::int64_t i = 0; i < g.rows(); ++i) {
    const Real* row = base + t * g.dist + g.offset(i);
    for (std::int64_t j = 0; j < (spectrum ? n / 2 + 1 : n); ++j)
      y.push_back(spectrum ? Cx(static_cast<long double>(row[2 * j]),
                                static_cast<long double>(row[2 * j + 1]))
                           : Cx(static_cast<long double>(row[j]), 0));
  }
  return y;
}

// Within the bounds of a transform of `size` values; the row methods and chirp-z columns compose
// several transforms, so the bounds are taken at four times the size and doubled.
inline void expectNear(const std::vector<Cx>& y, std::vector<Cx> ref, long double scale,
                       std::int64_t size, const std::string& what) {
  for (Cx& v : ref) v *= scale;
  const kelo::test::Error e = kelo::test::compare(y, ref);
  ASSERT_LE(e.rms, kelo::test::rmsBound<Real>(4 * size, 2)) << what;
  ASSERT_LE(e.max, kelo::test::maxBound<Real>(4 * size, 2)) << what;
}

}  // namespace kelo::fft::rtest

#pragma once
// Shared pieces of the vector-kernel tests: the table lookup, rows of columns at a signed stride,
// and one call of a table entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <cstdint>
#include <random>
#include <vector>

#include "kernels/vector/table.hpp"
#include "simd/precision.hpp"
#include "tests/support/reference.hpp"

namespace kelo::fft::vtest {

using test::Cx;

// The radices whose kernels this build holds.
inline const std::vector<int> kRadices = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 21, 22, 24, 25, 26, 27, 28, 30, 32, 33, 35, 36, 40, 42, 45, 64};

inline int radixIndex(int radix) {
  return static_cast<int>(std::lower_bound(vectorRadices.begin(), vectorRadices.end(), radix) -
                          vectorRadices.begin());
}

inline KernelEntry entry(int radix, int variant) {
  return vectorKernels[static_cast<std::size_t>(kVectorVariants * radixIndex(radix) + variant)];
}

struct Variant {
  bool forward;
  VecKind kind;
  bool ooplace;
};
inline Variant decode(int variant) {
  return {variant >= 6, static_cast<VecKind>(variant % 6 / 2), variant % 2 == 1};
}

// count columns in each of `rows` rows, row j at j·stride scalars from row 0 (stride may be
// negative), held in a plain vector with the gaps filled by a marker value.
struct Rows {
  Rows(int rowCount, std::int64_t columns, std::int64_t rowStride)
      : rows(rowCount), count(columns), stride(rowStride),
        store(static_cast<std::size_t>(std::max<std::int64_t>(1, (rows - 1) * std::abs(stride) + 2 * count)),
              Real(-77)) {}
  Real* row0() { return store.data() + (stride < 0 ? (rows - 1) * -stride : 0); }
  Real& re(int j, std::int64_t c) { return row0()[j * stride + 2 * c]; }
  Real& im(int j, std::int64_t c) { return row0()[j * stride + 2 * c + 1]; }
  Cx at(int j, std::int64_t c) {
    return {static_cast<long double>(re(j, c)), static_cast<long double>(im(j, c))};
  }
  void set(int j, std::int64_t c, Cx v) {
    re(j, c) = static_cast<Real>(v.real());
    im(j, c) = static_cast<Real>(v.imag());
  }
  int rows;
  std::int64_t count, stride;
  std::vector<Real> store;
};

// Uniform values in [-1, 1), already representable in Real.
inline Real randomReal(std::mt19937_64& rng) {
  return static_cast<Real>(std::uniform_real_distribution<double>(-1, 1)(rng));
}
inline void fillRandom(Rows& x, std::mt19937_64& rng) {
  for (int j = 0; j < x.rows; ++j)
    for (std::int64_t c = 0; c < x.count; ++c) {
      x.re(j, c) = randomReal(rng);
      x.im(j, c) = randomReal(rng);
    }
}

// Unit-modulus twiddles rounded to Real, 2(r - 1) scalars.
inline std::vector<Real> randomTwiddles(int radix, std::mt19937_64& rng) {
  std::vector<Real> w;
  for (int j = 1; j < radix; ++j) {
    const double a = std::uniform_real_distribution<double>(0, 6.283185307179586)(rng);
    w.push_back(static_cast<Real>(std::cos(a)));
    w.push_back(static_cast<Real>(std::sin(a)));
  }
  return w;
}

// Runs one table entry: in place on out (which the caller filled with the input) or out of place.
inline void call(int radix, int variant, std::int64_t count, std::int64_t istride, std::int64_t ostride,
                 const Real* arg, const Real* in, Real* out) {
  const KernelEntry e = entry(radix, variant);
  if (decode(variant).ooplace) e.ooplace(count, istride, ostride, arg, in, out);
  else e.inplace(count, ostride, arg, out);
}

// Runs an entry out of place on separate rows, or in place on a copy of the input.
inline Rows apply(int radix, int variant, Rows& in, std::int64_t ostride, const Real* arg) {
  if (!decode(variant).ooplace) {
    Rows data = in;
    call(radix, variant, in.count, in.stride, in.stride, arg, nullptr, data.row0());
    return data;
  }
  Rows out(radix, in.count, ostride);
  call(radix, variant, in.count, in.stride, ostride, arg, in.row0(), out.row0());
  return out;
}

// Equality by value (+0 == -0), scalar for scalar, over every column of every row.
inline void expectSameValues(Rows& a, Rows& b, const char* what) {
  for (int k = 0; k < a.rows; ++k)
    for (std::int64_t c = 0; c < a.count; ++c) {
      ASSERT_TRUE(a.re(k, c) == b.re(k, c) && a.im(k, c) == b.im(k, c))
          << what << ": row " << k << " column " << c << ": (" << double(a.re(k, c)) << ", "
          << double(a.im(k, c)) << ") vs (" << double(b.re(k, c)) << ", " << double(b.im(k, c)) << ")";
    }
}

}  // namespace kelo::fft::vtest

// The row routines of the real plans on their own, on buffers of exactly their size against
// inaccessible pages: the lane-reversal tables, the paired method's split, merge and expand
// (every length from 1 to 4L + 3, so every shape of the vector walk: no block, whole blocks only,
// a partial block only, both), and the half-length passes around the same walk.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "plans/real/halfLengthRows.hpp"
#include "plans/real/pairedRows.hpp"
#include "plans/real/reversal.hpp"
#include "tests/real/support.hpp"
#include "tests/support/guarded.hpp"

namespace kelo::fft::rtest {
namespace {

using kelo::test::Guarded;
using kelo::test::GuardedBytes;
using Side = GuardedBytes::Side;

TEST(RealRowTables, ReverseLanesPerBuild) {
  for (int i = 0; i < V; ++i) EXPECT_EQ(scalarReverse[i], V - 1 - i);
  const std::vector<int> expected =
      KELO_FP == 32   ? std::vector<int>{14, 15, 12, 13, 10, 11, 8, 9, 6, 7, 4, 5, 2, 3, 0, 1}
      : KELO_FP == 64 ? std::vector<int>{6, 7, 4, 5, 2, 3, 0, 1}
                      : std::vector<int>{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  EXPECT_EQ(std::vector<int>(complexReverse.begin(), complexReverse.end()), expected);
}

// count complex values, random, into a guarded buffer of exactly 2·count scalars (plus `extra`).
std::vector<Cx> fillComplex(Guarded<Real>& g, std::size_t count, std::uint64_t seed) {
  Values v(seed);
  std::vector<Cx> x;
  for (std::size_t k = 0; k < count; ++k) {
    g[2 * k] = v.next();
    g[2 * k + 1] = v.next();
    x.push_back(Cx(static_cast<long double>(g[2 * k]), static_cast<long double>(g[2 * k + 1])));
  }
  return x;
}

std::vector<Cx> values(Guarded<Real>& g, std::size_t count) {
  std::vector<Cx> y;
  for (std::size_t k = 0; k < count; ++k)
    y.push_back(Cx(static_cast<long double>(g[2 * k]), static_cast<long double>(g[2 * k + 1])));
  return y;
}

// A few roundings per value.
void expectNear(const std::vector<Cx>& y, const std::vector<Cx>& ref, const std::string& what) {
  const kelo::test::Error e = kelo::test::compare(y, ref);
  EXPECT_LE(e.rms, kelo::test::rmsBound<Real>(2)) << what;
  EXPECT_LE(e.max, kelo::test::maxBound<Real>(2)) << what;
}

const Cx I(0, 1);

TEST(PairedRows, SplitAndCopyEveryLength) {
  for (std::int64_t n = 1; n <= 4 * L + 3; ++n)
    for (Side side : {Side::End, Side::Start}) {
      const std::size_t K = static_cast<std::size_t>(n / 2),
                        P = static_cast<std::size_t>((n | 1) + 1);
      const std::string what = "n " + std::to_string(n);
      Guarded<Real> z(2 * static_cast<std::size_t>(n), side), X(P, side), Y(P, side), C(P, side);
      const auto Z = fillComplex(z, static_cast<std::size_t>(n), 1);
      splitTwoSpectra(n, z.data(), X.data(), Y.data());
      copyHalfSpectrum(n, z.data(), C.data());
      std::vector<Cx> refX, refY;
      for (std::size_t k = 0; k <= K; ++k) {
        const Cx mirror =
            std::conj(Z[(static_cast<std::size_t>(n) - k) % static_cast<std::size_t>(n)]);
        refX.push_back((Z[k] + mirror) / 2.0L);
        refY.push_back((Z[k] - mirror) / (2.0L * I));
      }
      expectNear(values(X, K + 1), refX, what + " split X");
      expectNear(values(Y, K + 1), refY, what + " split Y");
      EXPECT_EQ(X[1], Real(0)) << what;
      EXPECT_EQ(Y[1], Real(0)) << what;
      std::vector<Cx> copied(Z.begin(), Z.begin() + static_cast<std::ptrdiff_t>(K + 1));
      copied[0] = Cx(Z[0].real(), 0);
      if (n % 2 == 0) {
        EXPECT_EQ(X[P - 1], Real(0)) << what;
        EXPECT_EQ(Y[P - 1], Real(0)) << what;
        copied[K] = Cx(Z[K].real(), 0);
      }
      EXPECT_EQ(values(C, K + 1), copied) << what;
    }
}

// Backward ignores the imaginary parts of X[0], Y[0] and, for even n, of X[n/2] and Y[n/2]: they
// hold NaN here, and the sequence must come out as if they were zero.
TEST(PairedRows, MergeAndExpandEveryLength) {
  const Real nan = static_cast<Real>(std::numeric_limits<float>::quiet_NaN());
  for (std::int64_t n = 1; n <= 4 * L + 3; ++n)
    for (Side side : {Side::End, Side::Start}) {
      const std::size_t K = static_cast<std::size_t>(n / 2),
                        P = static_cast<std::size_t>((n | 1) + 1);
      const std::size_t N = static_cast<std::size_t>(n);
      const std::string what = "n " + std::to_string(n);
      Guarded<Real> X(P, side), Y(P, side), z(2 * N, side), e(2 * N, side);
      auto XS = fillComplex(X, K + 1, 2);
      auto YS = fillComplex(Y, K + 1, 3);
      for (std::size_t k : {std::size_t{0}, n % 2 == 0 ? K : std::size_t{0}}) {
        X[2 * k + 1] = Y[2 * k + 1] = nan;
        XS[k] = Cx(XS[k].real(), 0);
        YS[k] = Cx(YS[k].real(), 0);
      }
      mergeTwoSpectra(n, X.data(), Y.data(), z.data());
      expandSpectrum(n, X.data(), e.data());
      std::vector<Cx> merged(N), expanded(N);
      for (std::size_t k = 0; k <= K; ++k) {
        merged[k] = XS[k] + I * YS[k];
        expanded[k] = XS[k];
        if (k > 0 && k < N - k) {
          merged[N - k] = std::conj(XS[k]) + I * std::conj(YS[k]);
          expanded[N - k] = std::conj(XS[k]);
        }
      }
      expectNear(values(z, N), merged, what + " merge");
      expectNear(values(e, N), expanded, what + " expand");
    }
}

TEST(PairedRows, PackAndUnpack) {
  const std::int64_t n = 2 * L + 3;
  Guarded<Real> x(n), y(n), z(2 * n), u(n), v(n);
  for (std::int64_t j = 0; j < n; ++j) {
    x[j] = static_cast<Real>(j);
    y[j] = static_cast<Real>(-j);
  }
  packTwoRealRows(n, x.data(), y.data(), z.data());
  unpackTwoRealRows(n, z.data(), u.data(), v.data());
  for (std::int64_t j = 0; j < n; ++j) {
    EXPECT_EQ(z[2 * j], x[j]);
    EXPECT_EQ(z[2 * j + 1], y[j]);
    EXPECT_EQ(u[j], x[j]);
    EXPECT_EQ(v[j], y[j]);
  }
  packRealRow(n, x.data(), z.data());
  unpackRealRow(n, z.data(), v.data());
  for (std::int64_t j = 0; j < n; ++j) {
    EXPECT_EQ(z[2 * j + 1], Real(0));
    EXPECT_EQ(v[j], x[j]);
  }
}

// The real twiddle table of half length m as the plans hold it: exactly round_up(m & ~1, V)
// scalars, entries from floor(m/2) on NaN (they may hold anything without changing a result).
struct RealTwiddles {
  explicit RealTwiddles(std::int64_t m)
      : table(static_cast<std::size_t>(((m & ~std::int64_t{1}) + V - 1) / V * V)) {
    for (std::size_t i = 0; i < table.size(); ++i)
      table[i] = static_cast<Real>(std::numeric_limits<float>::quiet_NaN());
    for (std::int64_t j = 0; j < m / 2; ++j) {
      const Cx w = kelo::test::unitRoot(j + 1, 2 * m, -1);
      table[static_cast<std::size_t>(2 * j)] = static_cast<Real>(w.real());
      table[static_cast<std::size_t>(2 * j + 1)] = static_cast<Real>(w.imag());
    }
  }
  Cx w(std::int64_t k, std::int64_t m) const { return kelo::test::unitRoot(k, 2 * m, -1); }
  Guarded<Real> table;
};

// m = L+1 (one partial block), 2L+1 (one block of L front and L mirror values), 2L+2 (a whole
// block and one self-mirrored value), and every other m up to 4L+3.
TEST(HalfLengthRows, PostprocessEveryLength) {
  for (std::int64_t m = L + 1; m <= 4 * L + 3; ++m)
    for (Side side : {Side::End, Side::Start}) {
      const std::size_t M = static_cast<std::size_t>(m);
      const std::string what = "m " + std::to_string(m);
      RealTwiddles tw(m);
      Guarded<Real> row(2 * M + 2, side);
      const auto Z = fillComplex(row, M, 4);
      halfLengthPostprocess(m, tw.table.data(), row.data());
      std::vector<Cx> ref;
      for (std::size_t k = 0; k <= M; ++k) {
        const Cx mirror = std::conj(Z[(M - k) % M]);
        ref.push_back((Z[k % M] + mirror) / 2.0L +
                      tw.w(static_cast<std::int64_t>(k), m) * (Z[k % M] - mirror) / (2.0L * I));
      }
      expectNear(values(row, M + 1), ref, what);
      EXPECT_EQ(row[1], Real(0)) << what;
      EXPECT_EQ(row[2 * M + 1], Real(0)) << what;
    }
}

// In place and copying; the imaginary parts of X[0] and X[m] are NaN and ignored; in place row[m]
// stays as it was, the copy reads a read-only source and its destination ends before index m.
TEST(HalfLengthRows, PreprocessEveryLength) {
  const Real nan = static_cast<Real>(std::numeric_limits<float>::quiet_NaN());
  for (std::int64_t m = L + 1; m <= 4 * L + 3; ++m)
    for (Side side : {Side::End, Side::Start}) {
      const std::size_t M = static_cast<std::size_t>(m);
      const std::string what = "m " + std::to_string(m);
      RealTwiddles tw(m);
      Guarded<Real> row(2 * M + 2, side), dst(2 * M, side);
      auto X = fillComplex(row, M + 1, 5);
      row[1] = row[2 * M + 1] = nan;
      X[0] = Cx(X[0].real(), 0);
      X[M] = Cx(X[M].real(), 0);
      const ReadOnly src(row.data(), 2 * M + 2);
      halfLengthPreprocessCopy(m, tw.table.data(), src.data(), dst.data());
      const Real last = row[2 * M];
      halfLengthPreprocess(m, tw.table.data(), row.data());
      std::vector<Cx> ref;
      for (std::size_t k = 0; k < M; ++k) {
        const Cx mirror = std::conj(X[M - k]);
        ref.push_back(X[k] + mirror +
                      std::conj(tw.w(static_cast<std::int64_t>(k), m)) * I * (X[k] - mirror));
      }
      expectNear(values(row, M), ref, what + " in place");
      expectNear(values(dst, M), ref, what + " copy");
      EXPECT_EQ(row[2 * M], last) << what;
      EXPECT_TRUE(std::isnan(static_cast<double>(row[2 * M + 1]))) << what;
    }
}

}  // namespace
}  // namespace kelo::fft::rtest

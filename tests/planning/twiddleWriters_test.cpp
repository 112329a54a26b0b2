// The core library's twiddle writers against the table layouts the kernels read, rebuilt here
// entry by entry from exact roots of unity; nothing may be written past the sized table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/TwiddleWriters.hpp"
#include "factory/factorList.hpp"
#include "factory/requests.hpp"
#include "factory/twidTableSize.hpp"
#include "tests/planning/build_values.hpp"
#include "tests/support/guarded.hpp"
#include "tests/support/reference.hpp"

namespace kelo::fft::test {
namespace {

using kelo::test::Cx;
using kelo::test::Guarded;
using Entry = std::optional<Cx>;  // empty: filler, any finite value
using Words = std::vector<std::int32_t>;

Cx w(std::int64_t a, std::int64_t N) { return kelo::test::unitRoot(a % N, N, +1); }

void padTo(std::vector<Entry>& t, std::size_t multiple) {
  while (t.size() % multiple != 0) t.emplace_back();
}

// The radix of every pass of a sub-list, power words expanded.
std::vector<std::int64_t> passes(const Words& list, unsigned from, unsigned to) {
  std::vector<std::int64_t> r;
  for (unsigned i = from; i < to; ++i) {
    if (list[i] >= 0x10000)
      r.insert(r.end(), list[i] & 0xffff, list[i] >> 16);
    else
      r.push_back(list[i]);
  }
  return r;
}

// Pass of radix r after passes whose radices multiply to K: entry (k-1)(r-1) + j-1 = w(jk, Kr).
std::int64_t columnPasses(std::vector<Entry>& t, const std::vector<std::int64_t>& radices,
                          std::int64_t K) {
  for (std::int64_t r : radices) {
    for (std::int64_t k = 1; k < K; ++k)
      for (std::int64_t j = 1; j < r; ++j) t.emplace_back(w(j * k, K * r));
    K *= r;
  }
  return K;
}

std::vector<Entry> columnTable(const Words& list) {
  std::vector<Entry> t;
  columnPasses(t, passes(list, 1, list[0] % 256 + 1), 1);
  padTo(t, L);
  return t;
}

// Slots of a tail row: the smallest power of two >= t up to L; past L, t - 1 slots holding
// elements 1 .. t-1 when t mod L = 1, else t rounded up to a multiple of L.
std::int64_t tailWidth(std::int64_t t) {
  if (t <= L) {
    std::int64_t p = 1;
    while (p < t) p *= 2;
    return p;
  }
  return t % L == 1 ? t - 1 : (t + L - 1) / L * L;
}

std::vector<Entry> rowTable(const Words& list) {
  std::vector<Entry> t;
  const unsigned c = list[0] % 256;
  if (c < 2) return t;
  const std::vector<std::int64_t> inner = passes(list, 1, c);
  const std::int64_t P = columnPasses(t, std::vector<std::int64_t>(inner.begin() + 1, inner.end()),
                                      inner[0]);
  padTo(t, L);
  const std::int64_t r = list[c], N = P * r, full = P / L * L;
  for (std::int64_t block = 0; block < full; block += L)
    for (std::int64_t m = 1; m < r; ++m)
      for (std::int64_t lane = 0; lane < L; ++lane) t.emplace_back(w((block + lane) * m, N));
  const bool shifted = r > L && r % L == 1;
  for (std::int64_t k = full; k < P; ++k) {
    for (std::int64_t s = 0; s < tailWidth(r); ++s) {
      const std::int64_t element = shifted ? s + 1 : s;
      t.push_back(element < r ? Entry(w(k * element, N)) : Entry());
    }
  }
  padTo(t, L);
  return t;
}

std::vector<Entry> bluesteinTable(const Words& list, std::int64_t n) {
  std::vector<Entry> t = rowTable(list);
  std::int64_t m = 1;
  for (std::int64_t r : passes(list, 1, list[0] % 256 + 1)) m *= r;
  for (std::int64_t j = 0; j < n; ++j) t.emplace_back(w(j * j % (2 * n), 2 * n));
  padTo(t, L);
  for (std::int64_t l = 0; l < m; ++l) {
    const std::int64_t j = l < n ? l : m - l;
    t.push_back(l < n || m - l < n ? Entry(w(j * j % (2 * n), 2 * n) / static_cast<long double>(m))
                                   : Entry());
  }
  padTo(t, L);
  return t;
}

std::vector<Entry> realTable(std::int64_t m) {
  std::vector<Entry> t;
  for (std::int64_t j = 0; j < m / 2; ++j) t.emplace_back(w(2 * m - (j + 1), 2 * m));
  padTo(t, L);
  return t;
}

// Half of the spacing of T's subnormals: the rounding error of a tiny value.
long double subnormalHalfUlp() {
  if constexpr (sizeof(Real) == 2) return 0x1p-25L;
  if constexpr (sizeof(Real) == 4) return 0x1p-150L;
  return 0x1p-1075L;
}

// Within the unit roundoff of the exact value, relative to it (or, for a tiny value, within half
// the spacing of T's subnormals).
bool withinRoundoff(long double got, long double exact) {
  const long double tol =
      kelo::test::unitRoundoff<Real>() * std::abs(exact) * 1.0001L + subnormalHalfUlp();
  return std::abs(got - exact) <= tol;
}

// The exact value rounded to T. The long-double reference errs by a few units of 2^-64, so in
// double precision, where the writer's slow values err as much, a value within 2^-59 of halfway
// between two doubles may round either way.
bool roundedCorrectly(long double got, long double exact) {
  const long double nearest = static_cast<Real>(exact);
  return got == nearest ||
         std::abs(exact - (nearest + got) / 2) <= byBuild(0.0L, 0.0L, 0x1p-59L) * std::abs(exact);
}

// Writes with `write` into a table of exactly `size` scalars that ends at a protected page, and
// compares both parts of every entry with their exact values by `agrees`.
template <class Write, class Agrees = bool (*)(long double, long double)>
void checkWriter(const std::vector<Entry>& expected, std::uint64_t size, Write write,
                 const char* what, Agrees agrees = withinRoundoff) {
  ASSERT_EQ(2 * expected.size(), size) << what;
  if (size == 0) return;
  Guarded<Real> table(size);
  table[0] = Real(-1);
  write(table.data());
  EXPECT_FALSE(table[0] < Real(0)) << what;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const long double re = table[2 * i], im = table[2 * i + 1];
    ASSERT_TRUE(std::isfinite(re) && std::isfinite(im)) << what << " entry " << i;
    if (!expected[i]) continue;
    const Cx x = *expected[i];
    ASSERT_TRUE(agrees(re, x.real())) << what << " entry " << i << ": " << re << " for "
                                      << x.real();
    ASSERT_TRUE(agrees(im, x.imag())) << what << " entry " << i << ": " << im << " for "
                                      << x.imag();
  }
}

std::int64_t product(const Words& list) {
  std::int64_t m = 1;
  for (std::int64_t r : passes(list, 1, list[0] % 256 + 1)) m *= r;
  return m;
}

TEST(RowTwiddleWriter, WritesTheRowLayoutOfMultiPassDimensions) {
  const std::vector<Words> lists = {
      {2, 10, 10},       {2, 25, 8},       {2, 7, 9},  {2, 13, 5},          {2, 3, 21},
      {2, 2, 64},        {3, 25, 5, 8},    {3, 21, 13, 15},                 {3, 5, 3, 9},
      {3, 9, 7, 64},     {3, 24, p16(1), 32},          {3, 11, p16(2), 16},
      {3, 16, p16(2), 16},
  };
  for (const Words& list : lists) {
    const Dim d{product(list), 0, 0};
    const std::uint64_t size = twidTableSize(1, &d, kInnerContiguous, list.data());
    checkWriter(rowTable(list), size, [&](Real* t) {
      writeRowTwidTable<L, Real>(false, 0, list.data(), t);
    }, "row");
  }
}

TEST(ColumnTwiddleWriter, WritesTheRunsOfEveryPass) {
  const std::vector<Words> lists = {
      {2, 10, 10}, {2, 2, 2}, {3, 21, 15, 13}, {3, 32, p16(1), 24}, {3, 16, p16(2), 16},
      {2, 64, 64},
  };
  for (const Words& list : lists) {
    const Dim d{product(list), 4, 4};
    const std::uint64_t size = twidTableSize(1, &d, kInnerStrided, list.data());
    checkWriter(columnTable(list), size, [&](Real* t) { writeColTwidTable<Real>(list.data(), t); },
                "column");
  }
}

TEST(RowTwiddleWriter, WritesChirpAndFilterOfBluesteinDimensions) {
  // Lists as the planner builds them, and one whose convolution length has a direct kernel.
  std::vector<std::pair<std::int64_t, Words>> cases = {{5, {257, 9}}};
  for (std::int64_t n : {17, 97, 1009, 4099, 6151}) {
    const Dim d{n, 0, 0};
    FactorList list;
    buildFactorList(1, &d, kInnerContiguous, list);
    ASSERT_TRUE(hasBluesteinFlag(list[0])) << n;
    cases.emplace_back(n, list);
  }
  for (const auto& [n, list] : cases) {
    const Dim d{n, 0, 0};
    const std::uint64_t size = twidTableSize(1, &d, kInnerContiguous, list.data());
    checkWriter(bluesteinTable(list, n), size, [&](Real* t) {
      writeRowTwidTable<L, Real>(false, n, list.data(), t);
    }, "bluestein");
  }
}

// Long tables, where nearly every value comes from the writers' fast path, entry by entry against
// the correctly rounded exact values: the row tables of a radix-16 and a three-pass dimension as
// the planner factors them, the column table of the radix-16 length, the Bluestein table of a
// length the planner sends there, and the real twiddles of a long half length.
TEST(TwiddleWriters, LongTablesHoldTheCorrectlyRoundedRoots) {
  const auto plannedList = [](std::int64_t n, std::uint8_t innerKind) {
    const Dim d{n, innerKind == kInnerStrided ? 4 : 0, innerKind == kInnerStrided ? 4 : 0};
    FactorList list;
    buildFactorList(1, &d, innerKind, list);
    return Words(list.begin(), list.begin() + factorCount(list[0]) + 1);
  };
  const std::int64_t radix16 = 1 << 20, threePass = 45 * 45 * 64, chirp = 100000;

  const Words r16 = plannedList(radix16, kInnerContiguous);
  ASSERT_TRUE(std::any_of(r16.begin() + 1, r16.end(), isPowerWord)) << "radix-16 form";
  const Words three = plannedList(threePass, kInnerContiguous);
  ASSERT_TRUE(factorCount(three[0]) == 3 && std::none_of(three.begin() + 1, three.end(),
                                                         isPowerWord)) << "three passes";
  for (const Words& list : {r16, three}) {
    const Dim d{product(list), 0, 0};
    checkWriter(rowTable(list), twidTableSize(1, &d, kInnerContiguous, list.data()),
                [&](Real* t) { writeRowTwidTable<L, Real>(false, 0, list.data(), t); }, "row",
                roundedCorrectly);
  }

  const Words strided = plannedList(radix16, kInnerStrided);
  const Dim column{radix16, 4, 4};
  checkWriter(columnTable(strided), twidTableSize(1, &column, kInnerStrided, strided.data()),
              [&](Real* t) { writeColTwidTable<Real>(strided.data(), t); }, "column",
              roundedCorrectly);

  const Words bluestein = plannedList(chirp, kInnerContiguous);
  ASSERT_TRUE(hasBluesteinFlag(bluestein[0])) << "chirp-z";
  const Dim b{chirp, 0, 0};
  checkWriter(bluesteinTable(bluestein, chirp),
              twidTableSize(1, &b, kInnerContiguous, bluestein.data()),
              [&](Real* t) { writeRowTwidTable<L, Real>(false, chirp, bluestein.data(), t); },
              "bluestein", roundedCorrectly);

  const std::int64_t half = 3 << 17;
  const Words none = {1, 1};
  checkWriter(realTable(half), static_cast<std::uint64_t>((half & ~1) + V - 1) / V * V,
              [&](Real* t) { writeRowTwidTable<L, Real>(true, half, none.data(), t); }, "real",
              roundedCorrectly);
}

TEST(RowTwiddleWriter, WritesTheRealTwiddlesOfHalfLengthPlans) {
  for (std::int64_t m : {9, 10, 17, 500, 4097}) {
    const std::uint64_t size = static_cast<std::uint64_t>((m & ~1) + V - 1) / V * V;
    const Words list = {1, 1};
    checkWriter(realTable(m), size, [&](Real* t) {
      writeRowTwidTable<L, Real>(true, m, list.data(), t);
    }, "real");
  }
}

// The Bluestein relation that the plans rest on: m conj(c_j) conj(c_k) b_(k-j mod m) equals
// exp(-2 pi i jk/n), checked on the written values.
TEST(RowTwiddleWriter, BluesteinValuesSatisfyTheConvolutionIdentity) {
  const std::int64_t n = 17;
  const Words list = {258, 11, 3};
  const std::int64_t m = 33;
  const Dim d{n, 0, 0};
  const std::uint64_t size = twidTableSize(1, &d, kInnerContiguous, list.data());
  std::vector<Real> table(size, Real(-1));
  writeRowTwidTable<L, Real>(false, n, list.data(), table.data());
  const std::size_t h = 2 * rowTable(list).size();
  const std::size_t filter = h + 2 * ((n + L - 1) / L * L);
  const auto at = [&](std::size_t i) { return Cx(table[i], table[i + 1]); };
  for (std::int64_t j = 0; j < n; ++j) {
    for (std::int64_t k = 0; k < n; ++k) {
      const std::int64_t l = ((k - j) % m + m) % m;
      const Cx got = static_cast<long double>(m) * std::conj(at(h + 2 * j)) *
                     std::conj(at(h + 2 * k)) * at(filter + 2 * l);
      const Cx want = kelo::test::unitRoot(j * k % n, n, -1);
      EXPECT_LE(std::abs(got - want), 8 * kelo::test::unitRoundoff<Real>()) << j << " " << k;
    }
  }
}

}  // namespace
}  // namespace kelo::fft::test

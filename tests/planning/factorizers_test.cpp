// Splitting lengths into kernel radices: the results the planner is built to give, per build, and
// the properties every split must have.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "factory/factorList.hpp"
#include "factory/factorizers.hpp"
#include "factory/requests.hpp"
#include "factory/splitMaps.hpp"
#include "kernels/direct/sizes.hpp"
#include "kernels/row/radices.hpp"
#include "kernels/vector/radices.hpp"
#include "tests/planning/build_values.hpp"
#include "tests/support/allocation.hpp"


namespace kelo::fft::test {
namespace {

using Words = std::vector<std::int32_t>;

struct SplitCase {
  std::int64_t n;
  Words single, half, dbl;  // header and factors; empty when the length has no split
};

Words run(int (*factorize)(std::int64_t, FactorList*), std::int64_t n) {
  FactorList list;
  const int count = factorize(n, &list);
  EXPECT_EQ(count, factorize(n, nullptr)) << "n = " << n;
  EXPECT_EQ(list.empty() ? 0 : static_cast<int>(list[0]), count) << "n = " << n;
  return list;
}

void checkTable(int (*factorize)(std::int64_t, FactorList*), const std::vector<SplitCase>& cases) {
  for (const SplitCase& c : cases)
    EXPECT_EQ(run(factorize, c.n), byBuild(c.single, c.half, c.dbl)) << "n = " << c.n;
}

TEST(FactorizeStrided, GivesTheSplitsOfEachBuild) {
  checkTable(factorizeStrided, {
      {1, {1, 1}, {1, 1}, {1, 1}},
      {35, {1, 35}, {1, 35}, {1, 35}},
      {64, {1, 64}, {1, 64}, {1, 64}},
      {17, {}, {}, {}},
      {65, {2, 13, 5}, {2, 5, 13}, {2, 13, 5}},
      {100, {2, 10, 10}, {2, 10, 10}, {2, 10, 10}},
      {4095, {3, 21, 15, 13}, {3, 21, 15, 13}, {3, 21, 15, 13}},
      {4097, {}, {}, {}},
      {4608, {3, 18, p16(1), 16}, {3, 18, p16(1), 16}, {3, 18, p16(1), 16}},
      {12288, {3, 32, p16(1), 24}, {3, 32, 24, 16}, {3, 32, p16(1), 24}},
      {20480, {3, 40, p16(1), 32}, {3, 40, p16(1), 32}, {3, 40, p16(1), 32}},
      {65536, {3, 16, p16(2), 16}, {3, 16, p16(2), 16}, {3, 16, p16(2), 16}},
      {196608, {3, 32, p16(2), 24}, {}, {3, 32, p16(2), 24}},
      {458752, {3, 14, p16(3), 8}, {}, {3, 64, p16(2), 28}},
      {262145, {}, {}, {}},
  });
}

TEST(FactorizeContiguous, GivesTheSplitsOfEachBuild) {
  checkTable(factorizeContiguous, {
      {60, {1, 60}, {1, 60}, {1, 60}},
      {100, {2, 10, 10}, {2, 10, 10}, {2, 25, 4}},
      {200, {2, 25, 8}, {2, 20, 10}, {2, 10, 20}},
      {400, {2, 20, 20}, {2, 25, 16}, {2, 20, 20}},
      {1000, {3, 25, 5, 8}, {3, 5, 10, 20}, {3, 10, 5, 20}},
      {4095, {3, 21, 13, 15}, {3, 21, 13, 15}, {3, 21, 13, 15}},
      {4097, {}, {}, {}},
      {12288, {3, 24, p16(1), 32}, {3, 24, p16(1), 32}, {3, 24, p16(1), 32}},
      {20480, {3, 40, p16(1), 32}, {3, 40, p16(1), 32}, {3, 40, p16(1), 32}},
      {24576, {3, 24, p16(1), 64}, {3, 24, p16(1), 64}, {3, 24, p16(1), 64}},
      {45056, {3, 11, p16(2), 16}, {3, 11, 64, 64}, {3, 11, p16(2), 16}},
      {262145, {}, {}, {}},
      {17, {}, {}, {}},
      {33, {2, 11, 3}, {2, 11, 3}, {2, 11, 3}},
      {108, {1, 108}, {1, 108}, {2, 9, 12}},
  });
}

#if KELO_FP == 16
// The half-precision build transforms its direct lengths above 128 with one kernel call each.
TEST(FactorizeContiguous, HalfPrecisionLengthsAbove128AreDirect) {
  for (const std::int32_t n : {144, 160, 180, 192, 216, 240}) {
    EXPECT_EQ(run(factorizeContiguous, n), (Words{1, n})) << "n = " << n;
  }
}
#endif

// Lengths whose split comes from the preferred-split maps of one build.
TEST(SplitMaps, DecideTheLengthsTheyHold) {
  checkTable(factorizeContiguous, {
      {35, {2, 5, 7}, {2, 7, 5}, {2, 7, 5}},
      {42, {2, 7, 6}, {2, 7, 6}, {2, 3, 14}},
      {50, {1, 50}, {1, 50}, {2, 5, 10}},
      {56, {2, 7, 8}, {2, 14, 4}, {2, 14, 4}},
      {144, {2, 18, 8}, {1, 144}, {2, 36, 4}},
      {4096, {3, 16, 8, 32}, {3, 16, 8, 32}, {3, 16, 8, 32}},
      {61440, {3, 15, p16(2), 16}, {3, 15, 64, 64}, {3, 40, 64, 24}},
      {262144, {3, 32, p16(2), 32}, {3, 64, 64, 64}, {3, 32, p16(2), 32}},
  });
  checkTable(factorizeStrided, {
      {39, {2, 13, 3}, {2, 3, 13}, {2, 13, 3}},
      {50, {2, 10, 5}, {2, 5, 10}, {2, 10, 5}},
      {56, {2, 7, 8}, {2, 8, 7}, {2, 7, 8}},
      {1000, {2, 25, 40}, {2, 25, 40}, {2, 25, 40}},
      {4096, {3, 32, 8, 16}, {2, 64, 64}, {3, 32, 8, 16}},
      {38400, {3, 24, 64, 25}, {3, 24, 64, 25}, {3, 24, 64, 25}},
  });
}

bool inList(const auto& list, std::int64_t v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

// Every entry of both maps splits its key into kernel radices, and an entry never replaces a
// one-factor result or turns a failing length into a planned one.
TEST(SplitMaps, HoldEntriesWithTheRequiredProperties) {
  EXPECT_EQ(contiguousSplitCount(), byBuild<std::size_t>(191, 177, 190));
  EXPECT_EQ(stridedSplitCount(), byBuild<std::size_t>(233, 263, 237));
  const auto check = [](std::span<const SplitRecord> records, bool contiguous, int kind1,
                        int kind2, std::int64_t lo, std::int64_t hi) {
    int counts[3] = {};
    std::vector<std::int64_t> keys;
    for (const SplitRecord& r : records) {
      const SplitEntry& e = r.entry;
      ASSERT_TRUE(e.kind == 1 || e.kind == 2) << r.key;
      ++counts[e.kind];
      keys.push_back(r.key);
      const std::int64_t product = std::int64_t{e.a} * e.b * (e.kind == 2 ? e.c : 1);
      EXPECT_EQ(product, r.key);
      EXPECT_TRUE(contiguous ? inList(rowTwiddlePassRadices, e.a) : inList(vectorRadices, e.a));
      EXPECT_TRUE(e.b > 1 && inList(vectorRadices, e.b)) << r.key;
      EXPECT_TRUE(e.kind == 1 || (e.c > 1 && inList(vectorRadices, e.c))) << r.key;
      EXPECT_FALSE(contiguous ? inList(directSizes, r.key)
                              : r.key <= 64 && inList(vectorRadices, r.key))
          << r.key;
    }
    EXPECT_EQ(counts[1], kind1);
    EXPECT_EQ(counts[2], kind2);
    EXPECT_EQ(*std::min_element(keys.begin(), keys.end()), lo);
    EXPECT_EQ(*std::max_element(keys.begin(), keys.end()), hi);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
  };
  check(contiguousSplitRecords(), true, byBuild(47, 36, 61), byBuild(144, 141, 129),
        byBuild<std::int64_t>(35, 56, 42), byBuild<std::int64_t>(40960, 262144, 61440));
  check(stridedSplitRecords(), false, byBuild(99, 129, 102), byBuild(134, 134, 135),
        byBuild<std::int64_t>(56, 39, 56), byBuild<std::int64_t>(38400, 61440, 38400));
}

// Checks one split of n against the shape rules of its factorizer.
void checkShape(std::int64_t n, const FactorList& list, bool contiguous) {
  const unsigned c = factorCount(list[0]);
  ASSERT_EQ(list.size(), c + 1u) << n;
  ASSERT_TRUE(c >= 1 && c <= 3) << n;
  std::int64_t product = 1;
  for (unsigned i = 1; i <= c; ++i) {
    const std::int32_t f = list[i];
    if (isPowerWord(f)) {
      ASSERT_TRUE(c == 3 && i == 2 && powerRadix(f) == 16 && powerExponent(f) >= 1) << n;
      for (std::int32_t e = 0; e < powerExponent(f); ++e) product *= 16;
    } else {
      product *= f;
    }
  }
  ASSERT_EQ(product, n);
  if (c == 1) {
    ASSERT_TRUE(contiguous ? inList(directSizes, n) : inList(vectorRadices, n)) << n;
    return;
  }
  const std::int32_t last = list[c];
  ASSERT_TRUE(contiguous ? inList(rowTwiddlePassRadices, last)
                         : last > 1 && inList(vectorRadices, last))
      << n;
  for (unsigned i = 1; i < c; ++i) {
    ASSERT_TRUE(isPowerWord(list[i]) || (list[i] > 1 && inList(vectorRadices, list[i]))) << n;
  }
  if (isPowerWord(list[2])) {
    ASSERT_EQ(last % L, 0) << n;  // radix-16 passes need whole groups
  }  // radix-16 passes need whole groups
}

TEST(Factorizers, SplitEveryLengthIntoKernelRadices) {
  constexpr std::int64_t kTop = 300000;
  FactorList list;
  for (std::int64_t n = 1; n <= kTop; ++n) {
    for (bool contiguous : {false, true}) {
      list.clear();
      const int c = contiguous ? factorizeContiguous(n, &list) : factorizeStrided(n, &list);
      if (c == 0) {
        ASSERT_TRUE(list.empty()) << n;
        continue;
      }
      checkShape(n, list, contiguous);
      // The same answer again: nothing depends on earlier calls.
      FactorList again;
      ASSERT_EQ(contiguous ? factorizeContiguous(n, &again) : factorizeStrided(n, &again), c);
      ASSERT_EQ(again, list) << n;
    }
  }
}

TEST(Factorizers, AllocateNothingWithoutAList) {
  const long before = kelo::test::allocationCount();
  int found = 0;
  for (std::int64_t n = 1; n <= 20000; ++n)
    found += factorizeContiguous(n, nullptr) + factorizeStrided(n, nullptr);
  for (std::int64_t n = 262100; n <= 262200; ++n)
    found += factorizeContiguous(n, nullptr) + factorizeStrided(n, nullptr);
  EXPECT_EQ(kelo::test::allocationCount(), before);
  EXPECT_GT(found, 0);
}

// The next accepted length equals the first one found by stepping upwards, on both sides of the
// bound above which only radix-16 forms are accepted. Below the bound the search is that stepping
// itself, so there it is also held to lengths worked out from the split rules: 1573 = 11 x 11 x 13
// has no row radix for a last pass, 1575 = 15 x 15 x 7 has; every length from 4097 to 4115 has a
// prime factor above 13, 4116 = 42 x 14 x 7; from 250001 the strided search ends on the radix-16
// forms 42 x 16^2 x 24, 64 x 16^2 x 16 and 35 x 16^2 x 28 of the three builds.
TEST(Factorizers, NextAcceptedLengthMatchesStepping) {
  struct NextCase {
    std::int64_t n, strided, contiguous;
  };
  const std::vector<NextCase> cases = {
      {17, 18, 18},
      {127, 128, 128},
      {1573, 1573, 1575},
      {4097, 4116, 4116},
      {100000, 100800, 100800},
      {250001, byBuild<std::int64_t>(258048, 262144, 250880), 262144},
  };
  for (const NextCase& c : cases) {
    EXPECT_EQ(nextStridedLength(c.n), c.strided) << c.n;
    EXPECT_EQ(nextContiguousLength(c.n), c.contiguous) << c.n;
  }
  for (bool contiguous : {false, true}) {
    const auto accepts = [&](std::int64_t n) {
      return (contiguous ? factorizeContiguous(n, nullptr) : factorizeStrided(n, nullptr)) != 0;
    };
    const auto next = contiguous ? nextContiguousLength : nextStridedLength;
    constexpr std::int64_t kTop = 1 << 20;
    std::vector<std::int64_t> nextAccepted(kTop + 1, 0);
    std::int64_t upcoming = 0;
    for (std::int64_t n = kTop; n >= 1; --n) {
      if (accepts(n)) upcoming = n;
      nextAccepted[static_cast<std::size_t>(n)] = upcoming;
    }
    for (std::int64_t n = 1; n <= kTop; n += (n < 300000 ? 1009 : 4099)) {
      if (nextAccepted[static_cast<std::size_t>(n)] == 0) continue;
      ASSERT_EQ(next(n), nextAccepted[static_cast<std::size_t>(n)]) << n << " " << contiguous;
    }
  }
}

TEST(Factorizers, NextAcceptedLengthStopsAtTheSignedRange) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(nextContiguousLength(kMax), 0);
  EXPECT_EQ(nextStridedLength(kMax), 0);
  EXPECT_EQ(nextContiguousLength((std::int64_t{15} << 59) + 1), 0);  // next would be 2^63
  EXPECT_EQ(nextContiguousLength((std::int64_t{14} << 59) + 1), std::int64_t{15} << 59);
}

// Whole factor lists of requests.
struct ListCase {
  std::vector<Dim> dims;
  std::uint8_t innerKind;
  Words single, half, dbl;
};

TEST(BuildFactorList, WritesOneSubListPerDimension) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  const std::int64_t p62 = std::int64_t{1} << 62;
  const std::vector<ListCase> cases = {
      {{{17, 0, 0}}, 1, {258, 11, 3}, {258, 11, 3}, {258, 11, 3}},
      {{{17, 4, 4}}, 0, {258, 11, 3}, {258, 11, 3}, {258, 11, 3}},
      {{{4099, 0, 0}}, 1, {259, 28, 21, 14}, {259, 28, 21, 14}, {259, 28, 21, 14}},
      {{{4100, 0, 0}}, 0, {259, 28, 21, 14}, {259, 28, 21, 14}, {259, 28, 21, 14}},
      {{{1, 0, 0}}, 1, {1, 1}, {1, 1}, {1, 1}},
      {{{1, 0, 0}}, 0, {1, 1}, {1, 1}, {1, 1}},
      {{{4, 0, 0}, {6, 0, 0}, {8, 0, 0}}, 1, {1, 4, 1, 6, 1, 8}, {1, 4, 1, 6, 1, 8},
       {1, 4, 1, 6, 1, 8}},
      {{{1000, 0, 0}}, 2, {2, 25, 20}, {2, 25, 20}, {2, 25, 20}},
      // Requests that cannot be planned, wherever the bad record stands.
      {{{0, 0, 0}}, 1, {0}, {0}, {0}},
      {{{8, 0, 0}, {0, 0, 0}}, 1, {0}, {0}, {0}},
      {{{8, 0, -2}, {8, 0, 0}}, 1, {0}, {0}, {0}},
      {{{8, -2, 0}}, 0, {0}, {0}, {0}},
      // Lengths whose table would not fit in 64 bits, or whose convolution length would not fit.
      {{{kMax, 0, 0}}, 1, {0}, {0}, {0}},
      {{{p62 + 1, 0, 0}}, 1, {0}, {0}, {0}},
      {{{(p62 >> 1) + 1, 0, 0}}, 0, {0}, {0}, {0}},
      {{{p62, 0, 0}, {p62 >> 1, 0, 0}, {p62, 0, 0}}, 0, {0}, {0}, {0}},
  };
  for (const ListCase& c : cases) {
    FactorList list;
    buildFactorList(c.dims.size(), c.dims.data(), c.innerKind, list);
    EXPECT_EQ(list, byBuild(c.single, c.half, c.dbl)) << "first n = " << c.dims[0].n;
  }
}

TEST(BuildFactorList, AppendsAfterWhatTheListHolds) {
  FactorList list = {7, 7};
  const Dim bad{0, 0, 0};
  buildFactorList(1, &bad, kInnerContiguous, list);
  EXPECT_EQ(list, (Words{7, 7, 0}));
  const Dim good{64, 0, 0};
  buildFactorList(1, &good, kInnerContiguous, list);
  EXPECT_EQ(list, (Words{7, 7, 0, 1, 64}));
}

TEST(BuildFactorList, KeepsHugeLengthsThatFit) {
  // 2^62 splits as 32 x 16^13 x 32 and its table still fits in 64 bits.
  const Dim d{std::int64_t{1} << 62, 0, 0};
  FactorList list;
  buildFactorList(1, &d, kInnerContiguous, list);
  EXPECT_EQ(list, (Words{3, 32, p16(13), 32}));
}

TEST(InnerKind, ClassifiesTheInnermostDimension) {
  const Dim one{1, 0, 0};
  EXPECT_EQ(innerKindInplace(1, &one), kInnerContiguous);
  const Dim two[] = {{8, 0, 0}, {1, 0, 0}};
  EXPECT_EQ(innerKindInplace(2, two), kInnerStrided);
  const Dim mixed{8, 2, 6};
  EXPECT_EQ(innerKindOoplace(1, &mixed), kInnerStrided);
  EXPECT_EQ(innerKindInplace(1, &mixed), kInnerContiguous);
  const Dim strided{8, 4, 2};
  EXPECT_EQ(innerKindInplace(1, &strided), kInnerStrided);
}

}  // namespace
}  // namespace kelo::fft::test

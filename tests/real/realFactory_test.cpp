// The real factory's operations: acceptance of real requests, the kind rule and its factor lists
// and table sizes, table sharing through the complex factory's cache, the one-dimensional plan
// classes with their defaults, the real twiddle part, size adjustment, and strange requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/TwidLayout.hpp"
#include "factory/FftSeqFactoryCC.hpp"
#include "factory/factorizers.hpp"
#include "factory/realBuilders.hpp"
#include "factory/requests.hpp"
#include "factory/twidTableSize.hpp"
#include "plans/real/HalfLength.hpp"
#include "plans/real/Paired.hpp"
#include "plans/real/RCColumns.hpp"
#include "tests/planning/build_values.hpp"
#include "tests/real/support.hpp"

namespace kelo::fft::rtest {
namespace {

using fft::test::byBuild;
using Words = std::vector<std::int32_t>;

const std::string bits = kBitsText;

std::uint64_t roundUp(std::uint64_t x, std::uint64_t a) { return (x + a - 1) / a * a; }

// The list the contiguous factorizer gives for length n (a chirp-z list where it has none).
Words contiguousList(std::int64_t n) {
  FactorList list;
  if (factorizeContiguous(n, &list) == 0) {
    list.clear();
    const std::int64_t m = nextContiguousLength(2 * n - 1);
    factorizeContiguous(m, &list);
    list[0] |= kBluesteinFlag;
  }
  return list;
}

TEST(RealFactory, CountZeroGivesNothing) {
  auto f = makeRealFactory();
  FactorList list;
  TwidTable<Real> twid = unwrittenTable(4);
  EXPECT_EQ(f->prepareInplace(0, nullptr, true, list, twid), 0u);
  EXPECT_EQ(f->prepareOoplace(0, nullptr, true, list, twid), 0u);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(f->twidSizeInplace(0, nullptr, nullptr), 0u);
  EXPECT_EQ(f->twidSizeOoplace(0, nullptr, nullptr), 0u);
  const std::int32_t invalid[] = {0};
  EXPECT_EQ(f->makeInplace(0, nullptr, Dim{1, 0, 0}, true, invalid, twid), nullptr);
  EXPECT_EQ(f->makeOoplace(0, nullptr, Dim{1, 0, 0}, true, invalid, twid), nullptr);
  EXPECT_EQ(twid[0], Real(-1));
}

struct Acceptance {
  std::vector<Dim> dims;
  bool inplace, ooplace;
};

// The innermost dimension counts real scalars on input (stride 0 or 1) and complex ones on output
// (0 or 2, out of place only); it may have length 1 only when it is the only dimension.
TEST(RealFactory, AcceptsRealStridesOnly) {
  auto f = makeRealFactory();
  const Acceptance cases[] = {
      {{{1, 0, 0}}, true, true},
      {{{64, 1, 0}}, true, true},
      {{{64, 0, 2}}, true, true},
      {{{64, 2, 0}}, false, false},
      {{{64, -1, 0}}, false, false},
      {{{64, 0, 1}}, true, false},
      {{{64, 0, 4}}, true, false},
      {{{64, 0, -2}}, false, false},  // a negative stride: buildFactorList refuses it
      {{{0, 0, 0}}, false, false},
      {{{8, 0, 0}, {1, 0, 0}}, false, false},
      {{{8, 0, 0}, {1, 1, 2}}, false, false},
  };
  for (const Acceptance& c : cases)
    for (bool ooplace : {false, true}) {
      FactorList list;
      TwidTable<Real> twid;
      const std::uint64_t size =
          ooplace ? f->prepareOoplace(c.dims.size(), c.dims.data(), false, list, twid)
                  : f->prepareInplace(c.dims.size(), c.dims.data(), false, list, twid);
      const bool accepted = ooplace ? c.ooplace : c.inplace;
      const std::string what = "n " + std::to_string(c.dims.back().n) + " strides " +
                               std::to_string(c.dims.back().istride) + "/" +
                               std::to_string(c.dims.back().ostride) + (ooplace ? " ooplace" : "");
      ASSERT_FALSE(list.empty()) << what;
      EXPECT_EQ(list[0] != 0, accepted) << what;
      if (!accepted) {
        EXPECT_EQ(list, Words{0}) << what;
        EXPECT_EQ(size, 0u) << what;
      }
    }
}

// Around the boundary of the two methods: the paired one factors n, the half-length one n/2 and
// adds the real twiddle part to the table.
TEST(RealFactory, KindRuleChoosesListTableAndClass) {
  auto f = makeRealFactory();
  for (std::int64_t n :
       {std::int64_t{2 * L}, std::int64_t{2 * L + 1}, std::int64_t{2 * L + 2}, std::int64_t{64},
        std::int64_t{100}, std::int64_t{255}, std::int64_t{2018}}) {
    const bool half = n % 2 == 0 && n >= 2 * L + 1;
    EXPECT_EQ(innerKindReal(n), half ? kInnerRealHalf : kInnerContiguous) << n;
    const Words list = contiguousList(half ? n / 2 : n);
    const Dim dim{n, 0, 0};
    const std::uint64_t size =
        half ? realOffset(n / 2, list.data()) + roundUp(static_cast<std::uint64_t>((n / 2) & ~1), V)
             : twidTableSize(1, &dim, kInnerContiguous, list.data());
    for (bool ooplace : {false, true}) {
      const std::string what = "n " + std::to_string(n) + (ooplace ? " ooplace" : " inplace");
      FactorList got;
      TwidTable<Real> twid;
      EXPECT_EQ(ooplace ? f->prepareOoplace(1, &dim, false, got, twid)
                        : f->prepareInplace(1, &dim, false, got, twid),
                size)
          << what;
      EXPECT_EQ(got, list) << what;
      EXPECT_EQ(ooplace ? f->twidSizeOoplace(1, &dim, got.data())
                        : f->twidSizeInplace(1, &dim, got.data()),
                size)
          << what;
    }
    const auto in = makeInplace(*f, n, Dim{3, 0, 0});
    const auto out = makeOoplace(*f, n, Dim{3, 0, 0});
    ASSERT_NE(in.plan, nullptr) << n;
    ASSERT_NE(out.plan, nullptr) << n;
    if (half) {
      EXPECT_NE(dynamic_cast<const InplaceRCHalfLength*>(in.plan.get()), nullptr) << n;
      EXPECT_NE(dynamic_cast<const OoplaceRCHalfLength*>(out.plan.get()), nullptr) << n;
    } else {
      EXPECT_NE(dynamic_cast<const InplaceRCPaired*>(in.plan.get()), nullptr) << n;
      EXPECT_NE(dynamic_cast<const OoplaceRCPaired*>(out.plan.get()), nullptr) << n;
    }
    EXPECT_EQ(in.plan->toString(), "InplaceRC<float" + bits + "_t>(" + std::to_string(n) + "_b3)");
    EXPECT_EQ(out.plan->toString(), "OoplaceRC<float" + bits + "_t>(" + std::to_string(n) + "_b3)");
    EXPECT_EQ(in.plan->constantOne(), 1);
    EXPECT_EQ(out.plan->constantOne(), 1);
  }
}

TEST(RealFactory, ListsOfTheBoundaryLengths) {
  auto f = makeRealFactory();
  struct Case {
    std::int64_t n;
    Words list;
    std::uint64_t size;
  };
  // fp32: 16 paired (one direct kernel), 18 half-length (direct 9; the real part alone, 8
  // scalars rounded up to 16); fp16: 32 and 36 (direct 18); fp64: 8 and 10 (direct 5).
  const std::vector<Case> cases =
      byBuild(std::vector<Case>{{16, {1, 16}, 0}, {18, {1, 9}, 16}},
              std::vector<Case>{{32, {1, 32}, 0}, {36, {1, 18}, 32}},
              std::vector<Case>{{8, {1, 8}, 0}, {10, {1, 5}, 8}});
  for (const Case& c : cases) {
    const Dim dim{c.n, 1, 0};
    FactorList list;
    TwidTable<Real> twid;
    EXPECT_EQ(f->prepareInplace(1, &dim, false, list, twid), c.size) << c.n;
    EXPECT_EQ(list, c.list) << c.n;
  }
}

// Defaults: in place a row takes (n | 1) + 1 scalars; out of place real rows n and half-spectrum
// rows (n | 1) + 1; a paired plan's scratch is 2n rounded up to whole registers plus its
// sub-plan's; an out-of-place half-length plan needs the larger of its two sub-plans' scratch.
TEST(RealFactory, WorkSizes) {
  auto f = makeRealFactory();
  const auto paired = makeInplace(*f, 5, Dim{1, 0, 0});
  ASSERT_NE(paired.plan, nullptr);
  EXPECT_EQ(paired.plan->workSize(), byBuild<std::uint64_t>(16, 32, 16));
  const std::int64_t n = 2 * 4096;  // a two-pass half length with scratch
  const auto in = makeInplace(*f, n, Dim{1, 0, 0});
  const auto out = makeOoplace(*f, n, Dim{1, 0, 0});
  ASSERT_NE(in.plan, nullptr);
  ASSERT_NE(out.plan, nullptr);
  auto* cc = f->complexFactory();
  const Dim half{n / 2, 0, 0};
  FactorList list;
  TwidTable<Real> none;
  TwidTable<Real> t1 = unwrittenTable(cc->prepareInplace(1, &half, false, list, none));
  TwidTable<Real> t2 = unwrittenTable(cc->twidSizeOoplace(1, &half, list.data()));
  const auto ccIn = cc->makeInplace(1, &half, Dim{1, 0, 0}, false, list.data(), t1);
  const auto ccOut = cc->makeOoplace(1, &half, Dim{1, 0, 0}, false, list.data(), t2);
  EXPECT_EQ(in.plan->workSize(), ccIn->workSize());
  EXPECT_EQ(out.plan->workSize(), std::max(ccIn->workSize(), ccOut->workSize()));
}

// The real twiddle part follows the complex part: at the table's start for a one-factor half
// length, behind the chirp and filter for a chirp-z one; entry j = exp(-2 pi i (j+1) / n).
TEST(RealFactory, RealTwiddlePart) {
  auto f = makeRealFactory();
  const Words direct = contiguousList(32);
  EXPECT_EQ(realOffset(32, direct.data()), 0u);
  for (std::int64_t n : {std::int64_t{64}, std::int64_t{2018}, std::int64_t{2 * 1000}}) {
    const std::int64_t m = n / 2;
    const Dim dim{n, 0, 0};
    const auto b = makeInplace(*f, n, Dim{1, 0, 0});
    ASSERT_NE(b.plan, nullptr) << n;
    const std::uint64_t offset = realOffset(m, b.factors.data());
    if (hasBluesteinFlag(b.factors[0])) {
      const std::uint64_t M = factorProduct(b.factors.data());
      EXPECT_EQ(offset, rowTwidTableSize(b.factors.data()) + 2 * (roundUp(M, L) + roundUp(m, L)))
          << n;
    }
    EXPECT_EQ(f->twidSizeInplace(1, &dim, b.factors.data()),
              offset + roundUp(static_cast<std::uint64_t>(m & ~1), V))
        << n;
    EXPECT_GE(b.table[0], Real(0)) << n;  // written
    for (std::int64_t j = 0; j < m / 2; ++j) {
      const Cx w = kelo::test::unitRoot(j + 1, n, -1);
      const Real re = b.table[offset + 2 * j], im = b.table[offset + 2 * j + 1];
      EXPECT_NEAR(static_cast<double>(re), static_cast<double>(w.real()),
                  static_cast<double>(kelo::test::unitRoundoff<Real>()))
          << n << " entry " << j;
      EXPECT_NEAR(static_cast<double>(im), static_cast<double>(w.imag()),
                  static_cast<double>(kelo::test::unitRoundoff<Real>()))
          << n << " entry " << j;
    }
  }
}

// A table whose first scalar is not negative is taken as written: nothing is written into it.
TEST(RealFactory, AWrittenTableIsLeftAlone) {
  auto f = makeRealFactory();
  for (std::int64_t n : {std::int64_t{64}, std::int64_t{200}}) {
    const Dim dim{n, 0, 0};
    FactorList list;
    TwidTable<Real> none;
    const std::uint64_t size = f->prepareInplace(1, &dim, false, list, none);
    TwidTable<Real> twid(new Real[size]);
    for (std::uint64_t i = 0; i < size; ++i) twid[i] = Real(7);
    const TwidTable<Real> keep = twid;
    EXPECT_NE(f->makeInplace(1, &dim, Dim{1, 0, 0}, false, list.data(), twid), nullptr);
    for (std::uint64_t i = 0; i < size; ++i) ASSERT_EQ(keep[i], Real(7)) << n << " scalar " << i;
  }
}

TEST(RealFactory, RefusesWhatCannotBePlanned) {
  auto f = makeRealFactory();
  const Dim dim{100, 0, 0};
  FactorList list;
  TwidTable<Real> none;
  const std::uint64_t size = f->prepareInplace(1, &dim, false, list, none);
  const std::int32_t forged[] = {0};
  TwidTable<Real> twid = unwrittenTable(size);
  EXPECT_EQ(f->makeInplace(1, &dim, Dim{1, 0, 0}, false, forged, twid), nullptr);
  EXPECT_EQ(f->makeOoplace(1, &dim, Dim{1, 0, 0}, false, forged, twid), nullptr);
  EXPECT_EQ(f->makeInplace(1, &dim, Dim{-1, 0, 0}, false, list.data(), twid), nullptr);
  EXPECT_EQ(f->makeOoplace(1, &dim, Dim{-1, 0, 0}, false, list.data(), twid), nullptr);
  TwidTable<Real> empty;  // a half-length plan needs its table
  EXPECT_EQ(f->makeInplace(1, &dim, Dim{1, 0, 0}, false, list.data(), empty), nullptr);
  EXPECT_EQ(f->makeOoplace(1, &dim, Dim{1, 0, 0}, false, list.data(), empty), nullptr);
  EXPECT_EQ(twid[0], Real(-1));
  TwidTable<Real> t;  // nor does a half-length stage
  EXPECT_EQ(f->makeC2rPlan(1, &dim, Dim{1, 0, 0}, list.data(), t), nullptr);
  // Three dimensions: the half-length rows deep inside need the table as well.
  const Dim three[] = {{4, 0, 0}, {8, 0, 0}, {100, 0, 0}};
  FactorList list3;
  f->prepareInplace(3, three, false, list3, none);
  EXPECT_NE(list3, Words{0});
  EXPECT_EQ(f->makeInplace(3, three, Dim{1, 0, 0}, false, list3.data(), empty), nullptr);
  EXPECT_EQ(f->makeOoplace(3, three, Dim{1, 0, 0}, false, list3.data(), empty), nullptr);
}

// make refuses from a host what the complex maker refuses: lists that do not describe the
// request (or, with share, are not prepare's own), counts a host cannot have, negative batch
// distances, and strides prepare turns away; the table stays unwritten.
TEST(RealFactory, RefusesForgedRequests) {
  auto f = makeRealFactory();
  TwidTable<Real> none;
  auto prepared = [&](std::int64_t n) {
    const Dim d{n, 0, 0};
    FactorList list;
    f->prepareOoplace(1, &d, false, list, none);
    return list;
  };
  const FactorList for64 = prepared(64), for63 = prepared(63), for100 = prepared(100);
  FactorList negated = for100;  // its factor words negated
  for (std::size_t i = 1; i < negated.size(); ++i) negated[i] = -negated[i];
  struct Forged {
    const char* what;
    std::uint64_t count;
    Dim dim, batch;
    const FactorList& list;
  };
  const Forged cases[] = {
      {"a half-length list prepared for 64, made with 66", 1, {66, 0, 0}, {1, 0, 0}, for64},
      {"a paired list prepared for 63, made with 65", 1, {65, 0, 0}, {1, 0, 0}, for63},
      {"a half-length list made with the paired length 63", 1, {63, 0, 0}, {1, 0, 0}, for64},
      {"the internal column count", ~std::uint64_t{0}, {100, 0, 0}, {1, 0, 0}, for100},
      {"a negative input distance", 1, {100, 0, 0}, {2, -300, 0}, for100},
      {"a negative output distance", 1, {100, 0, 0}, {2, 0, -300}, for100},
      {"a real input stride of 3", 1, {100, 3, 0}, {1, 0, 0}, for100},
      {"a complex output stride of 4", 1, {100, 0, 4}, {1, 0, 0}, for100},
      {"the list for 100 with negative factor words", 1, {100, 0, 0}, {1, 0, 0}, negated},
  };
  for (const Forged& k : cases) {
    for (const bool share : {false, true}) {
      TwidTable<Real> in = unwrittenTable(4096), out = unwrittenTable(4096);
      if (k.dim.ostride == 0) {
        EXPECT_EQ(f->makeInplace(k.count, &k.dim, k.batch, share, k.list.data(), in), nullptr)
            << k.what;
      }
      EXPECT_EQ(f->makeOoplace(k.count, &k.dim, k.batch, share, k.list.data(), out), nullptr)
          << k.what;
      EXPECT_LT(in[0], Real(0)) << k.what;
      EXPECT_LT(out[0], Real(0)) << k.what;
    }
  }
}

template <class Plan>
bool isA(const OoplaceRC<Real>& plan) {
  return dynamic_cast<const Plan*>(&plan) != nullptr;
}

// The count-1 and count-2 branches of the out-of-place builder under their own names (the first
// one whatever count it is given): the class and description of the request, and the scratch of
// its sub-plans (the complex plans of the rows and of the stage that finishes them, built here on
// their own, and a two-dimensional plan's column sub-plans) behind 2·N0 scalars rounded up to
// whole registers for the last column of half-spectrum values in two dimensions; no plan for the
// list [0] or a negative batch count.
TEST(RealFactory, OutOfPlaceBranchBuilders) {
  auto real = makeRealFactory();
  auto cc = ptest::makeTestFactory();
  const auto complexWork = [&](std::int64_t n, bool ooplace) {
    const Dim dim{n, 0, 0};
    FactorList list;
    TwidTable<Real> none;
    TwidTable<Real> twid = unwrittenTable(cc->prepareInplace(1, &dim, false, list, none));
    const Dim one{1, 0, 0};
    if (ooplace) return cc->makeOoplace(1, &dim, one, false, list.data(), twid)->workSize();
    return cc->makeInplace(1, &dim, one, false, list.data(), twid)->workSize();
  };
  // Real rows of length n out of place, or the stage that finishes them: half-length rows need
  // the larger scratch of their two sub-plans of length n/2, its stage that of the in-place one;
  // paired rows and their stage 2n scalars rounded up to whole registers beyond the scratch of
  // the complex plan of length n.
  const auto rowsWork = [&](std::int64_t n, bool stage) {
    if (n % 2 == 1 || n <= 2 * L)
      return roundUp(static_cast<std::uint64_t>(2 * n), V) + complexWork(n, false);
    return stage ? complexWork(n / 2, false)
                 : std::max(complexWork(n / 2, false), complexWork(n / 2, true));
  };
  struct Case {
    std::vector<Dim> dims;
    const char* lengths;
    bool (*isClass)(const OoplaceRC<Real>&);
  };
  const Case cases[] = {
      {{{18, 0, 0}}, "18",
       byBuild(&isA<OoplaceRCHalfLength>, &isA<OoplaceRCPaired>, &isA<OoplaceRCHalfLength>)},
      {{{17, 0, 0}}, "17", &isA<OoplaceRCPaired>},
      {{{64, 0, 0}, {30, 0, 0}}, "64x30", &isA<OoplaceRC2dColumnKernel>},
      {{{100, 0, 0}, {15, 1, 0}}, "100x15", &isA<OoplaceRC2dColumnPlan>},
  };
  const Dim batch{3, 0, 0};
  for (const Case& k : cases) {
    const std::vector<Dim>& dims = k.dims;
    const std::uint64_t count = dims.size();
    const std::string what = k.lengths;
    FactorList list;
    TwidTable<Real> none;
    const std::uint64_t size = real->prepareOoplace(count, dims.data(), false, list, none);
    auto named = [&](std::uint64_t c, const Dim& b, const std::int32_t* factors) {
      TwidTable<Real> twid = unwrittenTable(size);
      return count == 1 ? buildOoplaceRC1d(*cc, c, dims.data(), b, factors, twid)
                        : buildOoplaceRC2d(*cc, c, dims.data(), b, factors, twid);
    };
    for (const std::uint64_t c : {count, count + 1}) {
      const auto plan = named(c, batch, list.data());
      ASSERT_NE(plan, nullptr) << what;
      EXPECT_TRUE(k.isClass(*plan)) << what;
      EXPECT_EQ(plan->toString(), "OoplaceRC<float" + bits + "_t>(" + what + "_b3)");
      const std::int64_t n = dims.back().n;
      std::uint64_t work = rowsWork(n, false);
      if (count == 2) {
        work = std::max(work, rowsWork(n, true));
        if (const auto* p = dynamic_cast<const OoplaceRC2dColumnPlan*>(plan.get()))
          work = std::max({work, p->columns().forwardPlan->workSize(),
                           p->columns().dataPlan->workSize(),
                           p->columns().lastColumnPlan->workSize()});
        work += roundUp(static_cast<std::uint64_t>(2 * dims[0].n), V);
      }
      EXPECT_EQ(plan->workSize(), work) << what;
    }
    const std::int32_t unplannable[] = {0};
    EXPECT_EQ(named(count, batch, unplannable), nullptr) << what;
    EXPECT_EQ(named(count, Dim{-1, 0, 0}, list.data()), nullptr) << what;
  }
}

// Real requests share tables through the complex factory's cache, keyed by the lengths and the
// real kind: a complex request of the same lengths never gets a half-length table.
TEST(RealFactory, SharesTablesThroughTheComplexCache) {
  auto f = makeRealFactory();
  const Dim dim{200, 0, 0};
  FactorList first;
  TwidTable<Real> twid;
  const std::uint64_t size = f->prepareInplace(1, &dim, true, first, twid);
  ASSERT_GT(size, 0u);
  twid = unwrittenTable(size);
  const Real* table = twid.get();
  auto plan = f->makeInplace(1, &dim, Dim{1, 0, 0}, true, first.data(), twid);
  ASSERT_NE(plan, nullptr);
  FactorList second;
  TwidTable<Real> again;
  EXPECT_EQ(f->prepareOoplace(1, &dim, true, second, again), 0u);
  EXPECT_EQ(again.get(), table);
  EXPECT_EQ(second, first);
  FactorList complexList;
  TwidTable<Real> complexTable;
  EXPECT_GT(f->complexFactory()->prepareInplace(1, &dim, true, complexList, complexTable), 0u);
  EXPECT_EQ(complexTable, nullptr);
}

TEST(RealFactory, AdjustsSizes) {
  auto f = makeRealFactory();
  struct Case {
    std::int64_t n, single, half, dbl;
    bool changed;
  };
  const Case cases[] = {
      {15, 15, 15, 15, false}, {17, 18, 36, 18, true}, {18, 18, 18, 18, false},
      {31, 32, 36, 32, true},  {34, 36, 36, 36, true}, {0, 18, 36, 10, true},
      {8194, 8232, 8232, 8232, true},
  };
  for (const Case& c : cases)
    for (bool ooplace : {false, true}) {
      Dim dims[] = {{17, 0, 0}, {c.n, 1, 2}};
      const bool changed =
          ooplace ? f->adjustSizesOoplace(2, dims) : f->adjustSizesInplace(2, dims);
      EXPECT_EQ(dims[1].n, byBuild(c.single, c.half, c.dbl)) << c.n;
      EXPECT_EQ(dims[0].n, 18) << c.n;
      EXPECT_TRUE(changed) << c.n;
      Dim one = {c.n, 0, 0};
      EXPECT_EQ(ooplace ? f->adjustSizesOoplace(1, &one) : f->adjustSizesInplace(1, &one),
                c.changed)
          << c.n;
      EXPECT_EQ(one.n, byBuild(c.single, c.half, c.dbl)) << c.n;
    }
  EXPECT_FALSE(f->adjustSizesInplace(0, nullptr));
  // An adjusted request plans without a chirp-z convolution.
  for (std::int64_t n = -3; n < 300; ++n) {
    Dim d{n, 0, 0};
    f->adjustSizesInplace(1, &d);
    FactorList list;
    TwidTable<Real> none;
    f->prepareInplace(1, &d, false, list, none);
    ASSERT_NE(list[0], 0) << n;
    EXPECT_FALSE(hasBluesteinFlag(list[0])) << n << " became " << d.n;
  }
}

// Random real requests, valid or not, run through prepare and make without harm.
TEST(RealFactory, RandomRequestsNeverCrash) {
  auto f = makeRealFactory();
  std::mt19937_64 rng(20261218);
  const auto pick = [&](std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng);
  };
  for (int iter = 0; iter < 1000; ++iter) {
    const std::uint64_t count = static_cast<std::uint64_t>(pick(0, 5));
    std::vector<Dim> dims(count);
    for (Dim& d : dims) {
      d.n = pick(0, 9) == 0 ? pick(-3, 1) : pick(1, 3000);
      if (pick(0, 200) == 0) d.n = std::numeric_limits<std::int64_t>::max() - pick(0, 5);
      d.istride = pick(0, 9) == 0 ? -1 : pick(0, 2);
      d.ostride = pick(0, 9) == 0 ? -2 : 2 * pick(0, 2);
    }
    const bool share = pick(0, 1) == 1, ooplace = pick(0, 1) == 1;
    FactorList list;
    TwidTable<Real> twid;
    const std::uint64_t size = ooplace ? f->prepareOoplace(count, dims.data(), share, list, twid)
                                       : f->prepareInplace(count, dims.data(), share, list, twid);
    if (count == 0) {
      ASSERT_TRUE(list.empty());
      continue;
    }
    if (size > 0 && size < (1u << 24) && !twid) twid = unwrittenTable(size);
    const Dim batch{pick(-2, 3), 0, 0};
    if (ooplace) f->makeOoplace(count, dims.data(), batch, share, list.data(), twid);
    else f->makeInplace(count, dims.data(), batch, share, list.data(), twid);
  }
}

}  // namespace
}  // namespace kelo::fft::rtest

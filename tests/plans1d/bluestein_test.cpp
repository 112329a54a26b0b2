// Chirp-z plans end to end: batched and vector mode, in place and out of place, the shared
// table, and builds that fail part way.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <utility>

#include "core/TwidLayout.hpp"
#include "factory/builders.hpp"
#include "factory/requests.hpp"
#include "factory/twidTableSize.hpp"
#include "plans/complex/Bluestein.hpp"
#include "plans/complex/VecBluestein.hpp"
#include "tests/support/allocation.hpp"
#include "tests/plans1d/support.hpp"

namespace kelo::fft::ptest {
namespace {

std::int64_t roundUpL(std::int64_t x) { return (x + L - 1) / L * L; }

// A length n with the convolution length m (a direct length of every build, m >= 2n - 1).
struct Chirp {
  std::int64_t n, m;
  std::vector<std::int32_t> list() const { return {1 | kBluesteinFlag, std::int32_t(m)}; }
};
const Chirp kChirps[] = {{2, 3}, {3, 5}, {5, 9}, {5, 16}, {6, 11}, {7, 13}, {8, 15}, {8, 16}};

std::uint64_t tableSize(const Chirp& c) {
  const Dim dim{c.n, 0, 0};
  return twidTableSize(1, &dim, kInnerContiguous, c.list().data());
}

TEST(BluesteinPlans, BatchedInAndOutOfPlace) {
  auto factory = makeTestFactory();
  for (const Chirp& c : kChirps) {
    const auto list = c.list();
    for (const std::int64_t howmany : {0, 1, 7}) {
      const std::string what = "n " + std::to_string(c.n) + " m " + std::to_string(c.m) +
                               " howmany " + std::to_string(howmany);
      const Dim dim{c.n, 0, 0};
      TwidTable<Real> t1 = unwrittenTable(tableSize(c));
      auto in = buildInplaceCC<Real>(*factory, 1, &dim, {howmany, 0, 0}, list.data(), t1);
      ASSERT_NE(nullptr, dynamic_cast<InplaceCCBluestein*>(in.get())) << what;
      EXPECT_EQ(static_cast<std::uint64_t>(2 * roundUpL(c.m)), in->workSize());
      checkInplace(*in, {c.n, howmany, 2, 2 * c.n}, 2, what, c.m);

      TwidTable<Real> t2 = unwrittenTable(tableSize(c));
      auto out = buildOoplaceCC<Real>(*factory, 1, &dim, {howmany, 2 * c.n + 4, 0}, list.data(), t2);
      ASSERT_NE(nullptr, dynamic_cast<OoplaceCCBluestein*>(out.get())) << what;
      checkOoplace(*out, {c.n, howmany, 2, 2 * c.n + 4}, {c.n, howmany, 2, 2 * c.n}, 2, what, c.m);
    }
  }
}

TEST(BluesteinPlans, VectorModeLayouts) {
  auto factory = makeTestFactory();
  for (const Chirp& c : kChirps) {
    const auto list = c.list();
    const std::int64_t n = c.n, H = 7;
    const std::string what = "n " + std::to_string(n) + " m " + std::to_string(c.m);
    // In place: interleaved at a row stride, and spread.
    const struct { Dim dim, batch; Layout lay; } inCases[] = {
        {{n, 2 * H + 2, 0}, {H, 0, 0}, {n, H, 2 * H + 2, 2}},
        {{n, 6, 0}, {H, 6 * n + 4, 0}, {n, H, 6, 6 * n + 4}},
    };
    for (const auto& k : inCases) {
      TwidTable<Real> t = unwrittenTable(tableSize(c));
      auto p = buildInplaceCC<Real>(*factory, 1, &k.dim, k.batch, list.data(), t);
      ASSERT_NE(nullptr, dynamic_cast<InplaceCCVecBluestein*>(p.get())) << what;
      EXPECT_EQ(description(true, n, 'v', H), p->toString());
      checkInplace(*p, k.lay, 2, what, c.m);
    }
    // Out of place: packed input with strided output (a zero input distance standing for n
    // times the input stride), and both sides interleaved.
    const struct { Dim dim, batch; Layout in, out; } outCases[] = {
        {{n, 0, 10}, {H, 0, 10 * n + 2}, {n, H, 2, 2 * n}, {n, H, 10, 10 * n + 2}},
        {{n, 2 * H, 2 * H + 4}, {H, 2, 0}, {n, H, 2 * H, 2}, {n, H, 2 * H + 4, 2}},
    };
    for (const auto& k : outCases) {
      TwidTable<Real> t = unwrittenTable(tableSize(c));
      auto p = buildOoplaceCC<Real>(*factory, 1, &k.dim, k.batch, list.data(), t);
      ASSERT_NE(nullptr, dynamic_cast<OoplaceCCVecBluestein*>(p.get())) << what;
      checkOoplace(*p, k.in, k.out, 2, what, c.m);
    }
  }
}

// Lengths that the factory sends through a convolution: 23 (m = 45), 29 (m = 60), and 79, 89 and
// 107, whose convolutions run as one direct kernel of length 160, 180 and 216 in half precision.
TEST(BluesteinPlans, ThroughTheFactory) {
  auto factory = makeTestFactory();
  for (const std::int64_t n : {23, 29, 79, 89, 107}) {
    const Dim dim{n, 0, 0};
    auto in = makeInplace(*factory, 1, &dim, {3, 0, 0});
#if KELO_FP == 16
    if (n > 64) {
      EXPECT_EQ(in.factors[0], 1 | kBluesteinFlag) << n;
      EXPECT_EQ(in.factors[1], std::int32_t(n == 79 ? 160 : n == 89 ? 180 : 216)) << n;
    }
#endif
    ASSERT_NE(nullptr, dynamic_cast<InplaceCCBluestein*>(in.plan.get()));
    EXPECT_EQ(description(true, n, 'b', 3), in.plan->toString());
    checkInplace(*in.plan, {n, 3, 2, 2 * n}, 2, "n " + std::to_string(n), 2 * n);
    const Dim strided{n, 6, 4};
    auto out = makeOoplace(*factory, 1, &strided, {3, 6 * n + 2, 0});
    ASSERT_NE(nullptr, dynamic_cast<OoplaceCCVecBluestein*>(out.plan.get()));
    checkOoplace(*out.plan, {n, 3, 6, 6 * n + 2}, {n, 3, 4, 4 * n}, 2, "n " + std::to_string(n), 2 * n);
  }
}

// A second plan on a table the first one wrote writes nothing into it and computes the same
// bits; the first plan keeps the table alive once every other holder let go.
TEST(BluesteinPlans, SecondPlanSharesTheWrittenTable) {
  auto factory = makeTestFactory();
  const Chirp c{7, 13};
  const auto list = c.list();
  const Dim dim{c.n, 0, 0};
  const std::uint64_t size = tableSize(c);
  bool freed = false;
  TwidTable<Real> table(new Real[size], [&freed](Real* p) {
    freed = true;
    delete[] p;
  });
  std::fill(table.get(), table.get() + size, Real(0));
  table[0] = Real(-1);
  TwidTable<Real> ref1 = table;
  auto first = buildInplaceCC<Real>(*factory, 1, &dim, {2, 0, 0}, list.data(), ref1);
  ASSERT_TRUE(first);
  ASSERT_GE(table[0], Real(0));
  TwidTable<Real> ref2 = table;
  std::unique_ptr<InplaceCC<Real>> second;
  EXPECT_EQ(size, firstScalarWrittenBy(table.get(), size, [&] {
    second = buildInplaceCC<Real>(*factory, 1, &dim, {2, 0, 0}, list.data(), ref2);
  })) << "the scalar written again";
  ASSERT_TRUE(second);

  std::vector<Real> a(static_cast<std::size_t>(4 * c.n)), work(first->workSize());
  for (std::size_t i = 0; i < a.size(); ++i) a[i] = Real(static_cast<float>(i % 7) - 3.0f);
  std::vector<Real> b = a;
  first->forward(a.data(), work.data());
  second->forward(b.data(), work.data());
  EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(Real)));

  second.reset();
  table.reset();
  ref1.reset();
  ref2.reset();
  EXPECT_FALSE(freed) << "the table went with the other holders";
  checkInplace(*first, {c.n, 2, 2, 2 * c.n}, 2, "after the other holders let go", c.m);
  first.reset();
  EXPECT_TRUE(freed) << "the plan did not let go of the table";
}

// Every allocation of a build may fail; each failure leaves the table unwritten (its first
// scalar negative) and the caller's list untouched, in every placement and mode.
TEST(BluesteinPlans, FailedBuildLeavesTheTableUnwritten) {
  auto factory = makeTestFactory();
  const Chirp c{5, 9};
  const std::vector<Dim> dims = {{c.n, 0, 0}, {c.n, 6, 6}};
  for (const Dim& dim : dims) {
    for (const bool inplace : {true, false}) {
      long failures = 0;
      for (long k = 0;; ++k) {
        auto list = c.list();
        const auto original = list;
        TwidTable<Real> table = unwrittenTable(tableSize(c));
        TwidTable<Real> twid = table;
        bool built = false;
        test::failAllocationAfter(k);
        try {
          built = inplace ? bool(buildInplaceCC<Real>(*factory, 1, &dim, {1, 0, 0}, list.data(), twid))
                          : bool(buildOoplaceCC<Real>(*factory, 1, &dim, {1, 0, 0}, list.data(), twid));
          test::disarmAllocationFailure();
        } catch (const std::bad_alloc&) {
          test::disarmAllocationFailure();
          ++failures;
          EXPECT_LT(table[0], Real(0)) << "allocation " << k;
        }
        EXPECT_EQ(original, list);
        if (built) {
          EXPECT_GE(table[0], Real(0));
          break;
        }
      }
      EXPECT_GE(failures, 2) << "the plan and its sub-plan";
    }
  }
}

// The error of one forward transform of random data, planned by the factory, and the bounds of
// its length: for a chirp-z plan, which composes three transforms of its convolution length, the
// bounds of that length doubled. No plan: an error of -1.
struct Accuracy {
  test::Error error;
  long double rmsBound, maxBound;
};

Accuracy forwardError(CCFactory& factory, std::int64_t n) {
  const Dim dim{n, 0, 0};
  auto b = makeInplace(factory, 1, &dim, {1, 0, 0});
  if (!b.plan) return {{-1, -1}, 0, 0};
  std::vector<Real> data(static_cast<std::size_t>(2 * n)), work(b.plan->workSize());
  const auto in = fillRandom(data.data(), {n, 1, 2, 2 * n}, 20261217);
  b.plan->forward(data.data(), work.data());
  const bool chirp = hasBluesteinFlag(b.factors[0]);
  const auto length = chirp ? static_cast<std::int64_t>(factorProduct(b.factors.data())) : n;
  const long double factor = chirp ? 2 : 1;
  return {test::compare(read(data.data(), {n, 1, 2, 2 * n}, 0), test::referenceDft(in[0], -1)),
          test::rmsBound<Real>(length, factor), test::maxBound<Real>(length, factor)};
}

// A long convolution is as accurate as every transform of its length must be, and keeps the
// accuracy of a split length of the same size: the filter is transformed without passing through
// values below the normal range of half precision.
TEST(BluesteinPlans, LongConvolutionAsAccurateAsASplitLength) {
  auto factory = makeTestFactory();
  const Accuracy chirp = forwardError(*factory, 65537), split = forwardError(*factory, 65536);
  for (const auto& [a, what] :
       {std::pair{chirp, "chirp-z 65537"}, std::pair{split, "split 65536"}}) {
    ASSERT_GE(a.error.rms, 0) << what << ": no plan";
    EXPECT_LE(a.error.rms, a.rmsBound) << what;
    EXPECT_LE(a.error.max, a.maxBound) << what;
  }
  // Half precision measures a ratio below 2 (near 4 while the filter went through subnormals).
  EXPECT_LE(chirp.error.rms, 3 * split.error.rms)
      << "chirp-z 65537: " << chirp.error.rms << ", split 65536: " << split.error.rms;
}

// Measurement, not run by default (--gtest_also_run_disabled_tests): relative RMS errors of
// chirp-z lengths up to 10^6 beside split lengths of about the same size.
TEST(BluesteinPlans, DISABLED_AccuracyTable) {
  auto factory = makeTestFactory();
  const std::int64_t pairs[][2] = {{65537, 65536},   {131071, 131072}, {262147, 262144},
                                   {524287, 524288}, {999983, 1048576}};
  std::printf("fp%s  chirp-z n  error      split n  error      ratio\n", kBitsText);
  for (const auto& p : pairs) {
    const long double chirp = forwardError(*factory, p[0]).error.rms;
    const long double split = forwardError(*factory, p[1]).error.rms;
    std::printf("      %7lld  %.3Le  %7lld  %.3Le  %.2Lf\n", static_cast<long long>(p[0]), chirp,
                static_cast<long long>(p[1]), split, chirp / split);
  }
}

}  // namespace
}  // namespace kelo::fft::ptest

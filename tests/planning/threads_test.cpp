// Planning and running on several threads at once: shared makes from one unwritten table, and one
// plan run by several threads, each with its own scratch. scripts/tsan.sh runs these tests (all
// named *Threads*) under ThreadSanitizer.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "factory/sentinel.hpp"
#include "tests/plans1d/support.hpp"

namespace kelo::fft::ptest {
namespace {

constexpr int kThreads = 6;

// Lengths of the main plan families: direct, two-pass, three-pass, radix 16, chirp-z; packed
// and in vector mode.
const Dim kDims[] = {{64, 0, 0}, {100, 0, 0}, {3200, 0, 0}, {4608, 0, 0},
                     {23, 0, 0}, {100, 6, 6},  {23, 6, 6}};

// The batch a plan of these dimensions reads with distance 0: packed transforms back to back, or
// in vector mode interleaved (transform t is column t).
Layout batchOf(const Dim& d, std::int64_t howmany) {
  return d.istride == 0 ? Layout{d.n, howmany, 2, 2 * d.n} : Layout{d.n, howmany, d.istride, 2};
}

// Every transform of y against the exact transform of x, for a plan made from the list
// `factors`: a chirp-z plan is bounded as a transform of twice its length, with the wider factor
// of the chirp-z plans.
void expectExact(const std::vector<std::vector<Cx>>& x, const std::vector<Real>& y,
                 const Layout& lay, const FactorList& factors, Op op, const std::string& what) {
  const bool chirp = hasBluesteinFlag(factors[0]);
  expectTransforms(x, y.data(), lay, op, chirp ? 2 * lay.n : lay.n, chirp ? 2 : 1, what);
}

bool sameBits(const std::vector<Real>& a, const std::vector<Real>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Real)) == 0;
}

std::string named(const Dim& d) {
  return "n " + std::to_string(d.n) + " stride " + std::to_string(d.istride);
}

// Every thread makes a plan with share from its own copy of the same prepared list and a
// reference to the same unwritten table: the sentinel is read and written under the factory's
// lock only, the table is written once, and every plan computes the same bits as one made alone,
// which is held to the exact transform in every transform of the batch.
TEST(SharedMakeThreads, OneUnwrittenTableOnManyThreads) {
  for (const Dim& dim : kDims) {
    auto factory = makeTestFactory();
    FactorList list;
    TwidTable<Real> none;
    const std::uint64_t size = factory->prepareInplace(1, &dim, true, list, none);
    const TwidTable<Real> table = unwrittenTable(size);
    std::vector<std::unique_ptr<InplaceCC<Real>>> plans(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
      threads.emplace_back([&, i] {
        FactorList own = list;
        TwidTable<Real> twid = table;
        plans[static_cast<std::size_t>(i)] =
            factory->makeInplace(1, &dim, {2, 0, 0}, true, own.data(), twid);
      });
    for (std::thread& t : threads) t.join();
    if (size > 0) {
      EXPECT_FALSE(unwritten(table)) << named(dim);
    }

    auto alone = makeInplace(*makeTestFactory(), 1, &dim, {2, 0, 0});
    ASSERT_TRUE(alone.plan) << named(dim);
    const Layout lay = batchOf(dim, 2);
    std::vector<Real> x(lay.extent()), want, work(alone.plan->workSize());
    const auto input = fillRandom(x.data(), lay, 5);
    want = x;
    alone.plan->forward(want.data(), work.data());
    expectExact(input, want, lay, alone.factors, Op::Forward, named(dim));
    for (const auto& p : plans) {
      ASSERT_TRUE(p) << named(dim);
      std::vector<Real> got = x, scratch(p->workSize());
      p->forward(got.data(), scratch.data());
      EXPECT_TRUE(sameBits(got, want)) << named(dim);
    }
  }
}

// One plan on several threads at once, each with its own data and scratch: every thread gets
// the bits the plan computes alone, which are held to the exact transform.
TEST(PlanThreads, OnePlanOnManyThreadsWithOwnScratch) {
  auto factory = makeTestFactory();
  for (const Dim& dim : kDims) {
    const Layout lay = batchOf(dim, 3);
    auto b = makeInplace(*factory, 1, &dim, {3, 0, 0});
    ASSERT_TRUE(b.plan) << named(dim);
    const InplaceCC<Real>& plan = *b.plan;
    std::vector<std::vector<Real>> inputs(kThreads), outputs(kThreads), wants(kThreads);
    for (int i = 0; i < kThreads; ++i) {
      std::vector<Real>& x = inputs[static_cast<std::size_t>(i)];
      x.resize(lay.extent());
      const auto input = fillRandom(x.data(), lay, static_cast<std::uint64_t>(i));
      wants[static_cast<std::size_t>(i)] = x;
      std::vector<Real> work(plan.workSize());
      plan.forwardScaled(&kScale, wants[static_cast<std::size_t>(i)].data(), work.data());
      expectExact(input, wants[static_cast<std::size_t>(i)], lay, b.factors, Op::ForwardScaled,
                  named(dim) + " alone");
    }
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
      threads.emplace_back([&, i] {
        std::vector<Real> data = inputs[static_cast<std::size_t>(i)], work(plan.workSize());
        for (int round = 0; round < 4; ++round) {
          data = inputs[static_cast<std::size_t>(i)];
          plan.forwardScaled(&kScale, data.data(), work.data());
        }
        outputs[static_cast<std::size_t>(i)] = std::move(data);
      });
    for (std::thread& t : threads) t.join();
    for (int i = 0; i < kThreads; ++i)
      EXPECT_TRUE(sameBits(outputs[static_cast<std::size_t>(i)], wants[static_cast<std::size_t>(i)]))
          << named(dim) << " thread " << i;
  }
}

}  // namespace
}  // namespace kelo::fft::ptest

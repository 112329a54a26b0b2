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

bool sameBits(const std::vector<Real>& a, const std::vector<Real>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Real)) == 0;
}

std::string named(const Dim& d) {
  return "n " + std::to_string(d.n) + " stride " + std::to_string(d.istride);
}

// Every thread makes a plan with share from its own copy of the same prepared list and a
// reference to the same unwritten table: the sentinel is read and written under the factory's
// lock only, the table is written once, and every plan computes the same bits as one made alone.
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
    const Layout lay{dim.n, 2, dim.istride == 0 ? 2 : dim.istride,
                     2 * dim.n * (dim.istride == 0 ? 1 : dim.istride / 2)};
    std::vector<Real> x(lay.extent()), want, work(alone.plan->workSize());
    fillRandom(x.data(), lay, 5);
    want = x;
    alone.plan->forward(want.data(), work.data());
    for (const auto& p : plans) {
      ASSERT_TRUE(p) << named(dim);
      std::vector<Real> got = x, scratch(p->workSize());
      p->forward(got.data(), scratch.data());
      EXPECT_TRUE(sameBits(got, want)) << named(dim);
    }
  }
}

// One plan on several threads at once, each with its own data and scratch: every thread gets
// the bits the plan computes alone.
TEST(PlanThreads, OnePlanOnManyThreadsWithOwnScratch) {
  auto factory = makeTestFactory();
  for (const Dim& dim : kDims) {
    const Layout lay{dim.n, 3, dim.istride == 0 ? 2 : dim.istride,
                     2 * dim.n * (dim.istride == 0 ? 1 : dim.istride / 2)};
    auto b = makeInplace(*factory, 1, &dim, {3, 0, 0});
    ASSERT_TRUE(b.plan) << named(dim);
    const InplaceCC<Real>& plan = *b.plan;
    std::vector<std::vector<Real>> inputs(kThreads), outputs(kThreads), wants(kThreads);
    for (int i = 0; i < kThreads; ++i) {
      std::vector<Real>& x = inputs[static_cast<std::size_t>(i)];
      x.resize(lay.extent());
      fillRandom(x.data(), lay, static_cast<std::uint64_t>(i));
      wants[static_cast<std::size_t>(i)] = x;
      std::vector<Real> work(plan.workSize());
      plan.forwardScaled(&kScale, wants[static_cast<std::size_t>(i)].data(), work.data());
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

// Batched direct plans end to end through the factory: every direct length whose kernels this
// build holds, packed and spread batches, in place and out of place.
#include <gtest/gtest.h>

#include "kernels/direct/kernels.hpp"
#include "tests/plans1d/support.hpp"

namespace kelo::fft::ptest {
namespace {

bool kernelsBuilt(std::int64_t n) {
  for (std::size_t i = 0; i < directSizes.size(); ++i)
    if (directSizes[i] == n) return directKernels[8 * i].inplace != nullptr;
  return false;
}

TEST(DirectPlans, EveryLengthEveryBatchLayout) {
  auto factory = makeTestFactory();
  int lengths = 0;
  for (const std::int32_t n : directSizes) {
    if (!kernelsBuilt(n)) continue;
    ++lengths;
    for (const std::int64_t howmany : {0, 1, 7}) {
      // Requested distances and what they stand for: 0 and 2n are packed, the rest spread.
      const struct { std::int64_t idist, odist, inEff, outEff; } dists[] = {
          {0, 0, 2 * n, 2 * n}, {2 * n, 0, 2 * n, 2 * n}, {2 * n + 6, 4 * n + 2, 2 * n + 6, 4 * n + 2}};
      for (const auto& d : dists) {
        const std::string what = "n " + std::to_string(n) + " howmany " + std::to_string(howmany) +
                                 " idist " + std::to_string(d.idist);
        const Dim dim{n, 0, 2};
        auto in = makeInplace(*factory, 1, &dim, {howmany, d.idist, d.odist});
        ASSERT_TRUE(in.plan) << what;
        EXPECT_EQ(description(true, n, 'b', howmany == 0 ? 1 : howmany), in.plan->toString());
        EXPECT_EQ(0u, in.plan->workSize());
        checkInplace(*in.plan, {n, howmany, 2, d.inEff}, 1, what);
        auto out = makeOoplace(*factory, 1, &dim, {howmany, d.idist, d.odist});
        ASSERT_TRUE(out.plan) << what;
        EXPECT_EQ(description(false, n, 'b', howmany == 0 ? 1 : howmany), out.plan->toString());
        checkOoplace(*out.plan, {n, howmany, 2, d.inEff}, {n, howmany, 2, d.outEff}, 1, what);
      }
    }
  }
  EXPECT_GT(lengths, 0);
}

// Work, data and scale may all be null when nothing is transformed.
TEST(DirectPlans, EmptyBatchTouchesNothing) {
  auto factory = makeTestFactory();
  const Dim dim{4, 0, 0};
  auto in = makeInplace(*factory, 1, &dim, {0, 0, 0});
  auto out = makeOoplace(*factory, 1, &dim, {0, 0, 0});
  ASSERT_TRUE(in.plan && out.plan);
  in.plan->forward(nullptr, nullptr);
  in.plan->backwardScaled(nullptr, nullptr, nullptr);
  out.plan->forwardScaled(nullptr, nullptr, nullptr, nullptr);
  out.plan->backward(nullptr, nullptr, nullptr);
}

}  // namespace
}  // namespace kelo::fft::ptest

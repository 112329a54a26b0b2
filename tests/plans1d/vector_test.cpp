// Vector-mode plans end to end: strided elements, interleaved and spread batches, the reading
// of zero distances, the column request, and the cache blocks of the multi-pass plans.
#include <gtest/gtest.h>

#include "factory/builders.hpp"
#include "factory/factorList.hpp"
#include "factory/factorizers.hpp"
#include "factory/requests.hpp"
#include "factory/twidTableSize.hpp"
#include "kernels/vector/table.hpp"
#include "plans/complex/columnBlock.hpp"
#include "tests/plans1d/support.hpp"

namespace kelo::fft::ptest {
namespace {

bool radixBuilt(std::int64_t r) {
  for (std::size_t i = 0; i < vectorRadices.size(); ++i)
    if (vectorRadices[i] == r) return vectorKernels[kVectorVariants * i].inplace != nullptr;
  return false;
}

// Lengths whose strided split uses only radices with kernels: the direct radices, one two-pass
// and one three-pass length.
std::vector<std::int64_t> availableLengths() {
  std::vector<std::int64_t> out;
  for (const std::int64_t n : {1, 2, 3, 4, 5, 6, 7, 12, 16, 49, 98, 100, 343}) {
    FactorList list;
    factorizeStrided(n, &list);
    bool built = !list.empty();
    for (std::size_t i = 1; i < list.size(); ++i) built = built && radixBuilt(list[i]);
    if (built) out.push_back(n);
  }
  return out;
}

// A batch size that fills more than one cache block, with a last partial one.
std::int64_t severalBlocks(std::int64_t n) { return 2 * columnBlock(n, 1000, 48, 2048) + 3; }

TEST(VectorPlans, LengthsUnderTestIncludeMultiPass) {
  const auto lengths = availableLengths();
  EXPECT_NE(lengths.end(), std::find(lengths.begin(), lengths.end(), 49));
  EXPECT_NE(lengths.end(), std::find(lengths.begin(), lengths.end(), 343));
}

TEST(VectorPlans, InPlaceLayouts) {
  auto factory = makeTestFactory();
  for (const std::int64_t n : availableLengths()) {
    for (const std::int64_t howmany : {std::int64_t{0}, std::int64_t{1}, std::int64_t{7}, severalBlocks(n)}) {
      const std::int64_t gap = 2 * howmany + 4;  // element stride past the interleaved batch
      const struct { std::int64_t stride, idist, strideEff, distEff; } cases[] = {
          {gap, 0, gap, 2},                    // interleaved, 0 read as 2
          {gap, 2, gap, 2},                    // interleaved
          {6, 6 * n + 10, 6, 6 * n + 10},      // one transform after another
          {4, 4 * n, 4, 4 * n},               // spread, back to back
      };
      for (const auto& c : cases) {
        const std::string what = "n " + std::to_string(n) + " howmany " + std::to_string(howmany) +
                                 " stride " + std::to_string(c.stride) + " idist " + std::to_string(c.idist);
        const Dim dim{n, c.stride, 0};
        auto b = makeInplace(*factory, 1, &dim, {howmany, c.idist, 0});
        ASSERT_TRUE(b.plan) << what;
        EXPECT_EQ(description(true, n, 'v', howmany == 0 ? 1 : howmany), b.plan->toString());
        checkInplace(*b.plan, {n, howmany, c.strideEff, c.distEff}, 1, what);
      }
    }
  }
}

TEST(VectorPlans, OutOfPlaceLayoutsAndZeroDistances) {
  auto factory = makeTestFactory();
  for (const std::int64_t n : availableLengths()) {
    for (const std::int64_t howmany : {std::int64_t{0}, std::int64_t{1}, std::int64_t{7}, severalBlocks(n)}) {
      const std::int64_t gap = 2 * howmany + 2;
      const struct {
        Dim dim, batch;
        Layout in, out;
      } cases[] = {
          // Both sides interleaved, different element strides.
          {{n, gap, gap + 4}, {howmany, 0, 2}, {n, howmany, gap, 2}, {n, howmany, gap + 4, 2}},
          // Packed input (stride 0 read as 2), spread output; a zero input distance stands for
          // n times the input stride.
          {{n, 0, 10}, {howmany, 0, 10 * n + 2}, {n, howmany, 2, 2 * n}, {n, howmany, 10, 10 * n + 2}},
          // Spread input at stride 6 with distance 0, output transforms 4 scalars apart.
          {{n, 6, 4 * howmany + 2}, {howmany, 0, 4}, {n, howmany, 6, 6 * n}, {n, howmany, 4 * howmany + 2, 4}},
          // Strided output with distance 0 behind a spread input.
          {{n, 2, 8}, {howmany, 2 * n + 4, 0}, {n, howmany, 2, 2 * n + 4}, {n, howmany, 8, 8 * n}},
      };
      for (const auto& c : cases) {
        const std::string what = "n " + std::to_string(n) + " howmany " + std::to_string(howmany) +
                                 " strides " + std::to_string(c.dim.istride) + "/" + std::to_string(c.dim.ostride) +
                                 " dists " + std::to_string(c.batch.istride) + "/" + std::to_string(c.batch.ostride);
        auto b = makeOoplace(*factory, 1, &c.dim, c.batch);
        ASSERT_TRUE(b.plan) << what;
        EXPECT_EQ(description(false, n, 'v', howmany == 0 ? 1 : howmany), b.plan->toString());
        checkOoplace(*b.plan, c.in, c.out, 1, what);
      }
    }
  }
}

// The column request of a composite plan: one strided dimension over interleaved columns,
// built without the packed check (a stride of 2 stays in vector mode).
TEST(VectorPlans, ColumnRequest) {
  auto factory = makeTestFactory();
  for (const std::int64_t n : availableLengths()) {
    // Columns side by side at a row stride, and a single column of unit stride, which stays in
    // vector mode as well.
    const struct { std::int64_t stride, columns; } cases[] = {{2 * 9, 9}, {2, 1}};
    for (const auto& c : cases) {
      const Dim dim{n, c.stride, c.stride};
      FactorList list;
      buildFactorList(1, &dim, kInnerStrided, list);
      TwidTable<Real> twid = unwrittenTable(twidTableSize(1, &dim, kInnerStrided, list.data()));
      auto plan = buildInplaceCC<Real>(*factory, ~std::uint64_t{0}, &dim, {c.columns, 0, 0},
                                       list.data(), twid);
      ASSERT_TRUE(plan) << n;
      EXPECT_EQ(description(true, n, 'v', c.columns), plan->toString());
      checkInplace(*plan, {n, c.columns, c.stride, 2}, 1, "column n " + std::to_string(n));
    }
  }
}

// Blocks stay within half of L1 or a quarter of L2, whole groups of L transforms.
TEST(ColumnBlock, Examples) {
  EXPECT_EQ(6 * L, columnBlock(64, 5, 48, 2048));
  EXPECT_EQ(6 * L, columnBlock(64, 100000, 48, 2048));
  EXPECT_EQ(32 * L, columnBlock(12, 1, 48, 2048));
  EXPECT_EQ(8 * L, columnBlock(1000, 1000, 48, 2048));
  EXPECT_EQ(std::min<std::int64_t>(100 / (4 * L), 8) * L, columnBlock(1000, 100, 48, 2048));
  EXPECT_EQ(2 * L, columnBlock(4096, 10000, 48, 2048));
  EXPECT_EQ(L, columnBlock(20000, 10000, 32, 1024));
  EXPECT_EQ(L, columnBlock(1000, 0, 48, 2048));  // an empty batch counts as one transform
  if (L == 8) {
    EXPECT_EQ(24, columnBlock(1000, 100, 48, 2048));
  }
}

// Interleaved multi-pass plans need scratch for one block; spread batches for one transform.
TEST(VectorPlans, WorkSizeFollowsTheBlock) {
  auto factory = makeTestFactory();
  const Dim dim{49, 6, 6};
  auto interleaved = makeInplace(*factory, 1, &dim, {1000, 0, 0});
  auto spread = makeInplace(*factory, 1, &dim, {1000, 6 * 49 + 2, 0});
  ASSERT_TRUE(interleaved.plan && spread.plan);
  EXPECT_EQ(static_cast<std::uint64_t>(2 * 49 * columnBlock(49, 1000, 48, 2048)), interleaved.plan->workSize());
  EXPECT_EQ(2u * 49, spread.plan->workSize());
}

}  // namespace
}  // namespace kelo::fft::ptest

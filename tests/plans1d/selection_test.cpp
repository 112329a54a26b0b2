// Which plan class the builders choose for one-dimensional and column requests, seen through
// the class of the plan and its description.
#include <gtest/gtest.h>

#include <numeric>

#include "core/TwidLayout.hpp"
#include "factory/builders.hpp"
#include "factory/cacheConflict.hpp"
#include "factory/requests.hpp"
#include "factory/twidTableSize.hpp"
#include "plans/complex/Bluestein.hpp"
#include "plans/complex/Direct.hpp"
#include "plans/complex/VecBluestein.hpp"
#include "plans/complex/VecDirect.hpp"
#include "plans/complex/VecThreePass.hpp"
#include "plans/complex/VecTwoPass.hpp"
#include "tests/plans1d/support.hpp"

namespace kelo::fft::ptest {
namespace {

// V scalars fill 64 bytes in each build, so 16384 times V is 1 MiB: 262144 four-byte scalars when
// V is 16.
constexpr std::int64_t kMiB = std::int64_t{16384} * V;  // 1 MiB of scalars

// ---- the cache-conflict rule -------------------------------------------------------------

struct ConflictCase {
  const char* what;
  bool outOfPlace;
  // Length, input stride, output stride, with strides in scalars; the batch below has the same
  // shape with the transform count and the two distances. A 0 stands for the default.
  Dim dim;
  Dim batch;
  std::uint32_t modulus;
  bool conflict;
};

// Each false row departs from a conflicting request in one respect, so a failing row names the
// condition that broke. The modulus rows turn on modulus / gcd(stride, modulus): 7 still
// conflicts, 8 no longer does. With stride 7 MiB and modulus 49 MiB the gcd is 7 MiB and the
// quotient 7; with stride 1 MiB and modulus 8 MiB it is 8.
TEST(CacheConflict1d, FollowsEveryCondition) {
  const std::int64_t many = 4 * V;  // 64, 128 and 32 transforms in the three builds
  const ConflictCase cases[] = {
      {"modulus 0", false, {49, kMiB, 0}, {many, 0, 0}, 0, true},
      {"gcd is the modulus", false, {49, kMiB, 0}, {many, 2, 0}, 8192, true},
      {"quotient 12", false, {49, kMiB, 0}, {many, 0, 0}, std::uint32_t(12 * kMiB), false},
      {"quotient 7", false, {49, 7 * kMiB, 0}, {many, 0, 0}, std::uint32_t(49 * kMiB), true},
      {"quotient 8", false, {49, kMiB, 0}, {many, 0, 0}, std::uint32_t(8 * kMiB), false},
      {"stride off the power of two", false, {49, kMiB + V, 0}, {many, 0, 0}, 8192, false},
      {"one transform too few", false, {49, kMiB, 0}, {many - 1, 0, 0}, 0, false},
      {"stride below 1 MiB", false, {49, kMiB - V, 0}, {many, 0, 0}, 0, false},
      {"stride not whole lines", false, {49, kMiB + 2, 0}, {many, 0, 0}, 0, false},
      {"stride 0", false, {49, 0, 0}, {many, 0, 0}, 0, false},
      {"not interleaved", false, {49, kMiB, 0}, {many, 4, 0}, 0, false},
      {"out of place", true, {49, kMiB, V}, {many, 0, 2}, 0, true},
      {"output not interleaved", true, {49, kMiB, V}, {many, 0, 4}, 0, false},
      {"output stride 0", true, {49, kMiB, 0}, {many, 0, 0}, 0, false},
      {"output stride not whole lines", true, {49, kMiB, kMiB + 1}, {many, 0, 0}, 0, false},
      {"in place ignores the output", false, {49, kMiB, 3}, {many, 0, 5}, 0, true},
  };
  // Distances 0 and 2 both count as interleaved, since one complex value takes two scalars. In
  // place, the output stride 3 and distance 5 of the last row must not matter.
  for (const ConflictCase& c : cases)
    EXPECT_EQ(c.conflict, cacheConflict1d(c.outOfPlace, c.dim, c.batch, c.modulus)) << c.what;
}

// The worked example of every build: an interleaved batch of 4V transforms at 1 MiB.
TEST(CacheConflict1d, ThresholdsScaleWithTheRegister) {
  // These literals equal 4V and 16384V for V of 16, 32 and 8; a change of V or of the thresholds
  // has to be matched here by hand.
  const std::int64_t many = V == 16 ? 64 : V == 32 ? 128 : 32;
  const std::int64_t stride = V == 16 ? 262144 : V == 32 ? 524288 : 131072;
  EXPECT_TRUE(cacheConflict1d(false, {49, stride, 0}, {many, 0, 0}, 0));
  EXPECT_FALSE(cacheConflict1d(false, {49, stride, 0}, {many - 1, 0, 0}, 0));
  // Still a whole number of lines, but V scalars short of 1 MiB, so it is the size condition that
  // fails.
  EXPECT_FALSE(cacheConflict1d(false, {49, stride - V, 0}, {many, 0, 0}, 0));
  EXPECT_TRUE(cacheConflict1d(false, {49, stride, 0}, {many, 0, 0}, 8192));
  EXPECT_FALSE(cacheConflict1d(false, {49, stride, 0}, {many, 0, 0}, std::uint32_t(12 * stride)));
  // With V of 8 or 16 the stride is still whole lines, but its gcd with 8192 is 16 and the
  // quotient 512. With V of 32 it is no longer whole lines. Either way there is no conflict.
  EXPECT_FALSE(cacheConflict1d(false, {49, stride + 16, 0}, {many, 0, 0}, 8192));
  EXPECT_FALSE(cacheConflict1d(true, {49, stride, stride + 1}, {many, 0, 0}, 0));
}

// ---- selection through the factory -------------------------------------------------------

class Selection : public ::testing::Test {
 protected:
  // GoogleTest constructs the fixture anew for each test, so no factory state passes from one
  // selection test to the next.
  std::unique_ptr<CCFactory> factory = makeTestFactory();
};

// The dimensions are null, the batch is negative, the list starts with 0 and the table is empty. A
// builder has to test the count before it looks at these, or it would dereference null or refuse
// the request.
TEST_F(Selection, CountZeroIsTheTrivialPlanWhateverElse) {
  const std::int32_t unplannable[] = {0};
  TwidTable<Real> none;
  const Dim batch{-5, 0, 0};
  auto in = buildInplaceCC<Real>(*factory, 0, nullptr, batch, unplannable, none);
  auto out = buildOoplaceCC<Real>(*factory, 0, nullptr, batch, unplannable, none);
  ASSERT_TRUE(in && out);
  EXPECT_EQ("InplaceCCNull", in->toString());
  EXPECT_EQ("OoplaceCCNull", out->toString());
}

// Each refusal has one cause: first a bad list with a valid batch, then a negative batch with a
// valid list. The last line marks the boundary, as a batch of 0 still yields a plan.
TEST_F(Selection, UnplannableListsAndNegativeBatchesGiveNoPlan) {
  const Dim dim{7, 6, 6};
  const std::int32_t unplannable[] = {0};
  const std::int32_t seven[] = {1, 7};
  TwidTable<Real> none;
  EXPECT_FALSE(buildInplaceCC<Real>(*factory, 1, &dim, {1, 0, 0}, unplannable, none));
  EXPECT_FALSE(buildInplaceCC<Real>(*factory, 1, &dim, {-1, 0, 0}, seven, none));
  EXPECT_FALSE(buildOoplaceCC<Real>(*factory, 1, &dim, {-1, 0, 0}, seven, none));
  EXPECT_TRUE(buildInplaceCC<Real>(*factory, 1, &dim, {0, 0, 0}, seven, none));
}

TEST_F(Selection, PackedLengthsRunBatchedDirect) {
  const Dim one{1, 0, 0};
  auto b = makeInplace(*factory, 1, &one, {1, 0, 0});
  ASSERT_NE(nullptr, dynamic_cast<InplaceCCDirect*>(b.plan.get()));
  EXPECT_EQ(description(true, 1, 'b', 1), b.plan->toString());

  // Stride 2 spelled out is as packed as the default 0, and the output distance of 100 spreads the
  // transforms without leaving batched mode.
  const Dim sixteen{16, 2, 2};
  auto c = makeOoplace(*factory, 1, &sixteen, {3, 0, 100});
  ASSERT_NE(nullptr, dynamic_cast<OoplaceCCDirect*>(c.plan.get()));
  EXPECT_EQ(description(false, 16, 'b', 3), c.plan->toString());

  // An empty batch is described as a batch of 1, so the text alone can't tell the two apart.
  auto empty = makeInplace(*factory, 1, &sixteen, {0, 0, 0});
  EXPECT_EQ(description(true, 16, 'b', 1), empty.plan->toString());
}

// The texts of the three builds differ only in the precision digits.
TEST_F(Selection, DescriptionTextPerBuild) {
  const Dim dim{16, 0, 0};
  auto b = makeInplace(*factory, 1, &dim, {10, 0, 0});
  ASSERT_TRUE(b.plan);
#if KELO_FP == 32
  EXPECT_EQ("InplaceCC<float32_t>(16_b10)", b.plan->toString());
#elif KELO_FP == 16
  EXPECT_EQ("InplaceCC<float16_t>(16_b10)", b.plan->toString());
#else
  EXPECT_EQ("InplaceCC<float64_t>(16_b10)", b.plan->toString());
#endif
}

TEST_F(Selection, StridedRadixRunsVectorDirect) {
  // Stride 6 puts three complex values between neighbours, hence vector mode. Interleaved
  // transforms, at distance 0 or 2, get the plain class and a distance of 1000 gets the strided
  // one. Both print the same description, so only the cast distinguishes them.
  const Dim dim{7, 6, 6};
  for (std::int64_t idist : {0, 2}) {
    auto b = makeInplace(*factory, 1, &dim, {10, idist, 0});
    ASSERT_NE(nullptr, dynamic_cast<InplaceCCVecDirect*>(b.plan.get())) << idist;
    EXPECT_EQ(description(true, 7, 'v', 10), b.plan->toString());
  }
  auto s = makeInplace(*factory, 1, &dim, {10, 1000, 0});
  ASSERT_NE(nullptr, dynamic_cast<InplaceCCVecDirectStrided*>(s.plan.get()));
  EXPECT_EQ(description(true, 7, 'v', 10), s.plan->toString());

  // Out of place one strided side is enough for vector mode.
  const Dim half{7, 0, 10};
  auto o = makeOoplace(*factory, 1, &half, {4, 0, 0});
  ASSERT_NE(nullptr, dynamic_cast<OoplaceCCVecDirect*>(o.plan.get()));
  auto os = makeOoplace(*factory, 1, &half, {4, 0, 5000});
  ASSERT_NE(nullptr, dynamic_cast<OoplaceCCVecDirectStrided*>(os.plan.get()));
  EXPECT_EQ(description(false, 7, 'v', 4), os.plan->toString());
}

// A count with all bits set marks a column request. The stride of 2 would otherwise be packed and
// lead to a batched plan, as the length 16 case above shows.
TEST_F(Selection, ColumnRequestsAreVectorModeWhateverTheStride) {
  const std::int32_t seven[] = {1, 7};
  TwidTable<Real> none;
  const Dim packed{7, 2, 2};
  auto p = buildInplaceCC<Real>(*factory, ~std::uint64_t{0}, &packed, {5, 0, 0}, seven, none);
  ASSERT_NE(nullptr, dynamic_cast<InplaceCCVecDirect*>(p.get()));
  EXPECT_EQ(description(true, 7, 'v', 5), p->toString());
}

TEST_F(Selection, RadixEightPowerWordGivesNoPlan) {
  // Three factors whose middle word packs radix 8 to the power 2, giving 7 * 64 * 7 = 3136 points.
  // The lengths below must equal that product, so that the power word is what gets refused.
  const std::int32_t list[] = {3, 7, powerWord(8, 2), 7};
  const Dim packed{7 * 64 * 7, 0, 0}, strided{7 * 64 * 7, 6, 6};
  TwidTable<Real> table = unwrittenTable(4096);
  EXPECT_FALSE(buildInplaceCC<Real>(*factory, 1, &packed, {1, 0, 0}, list, table));
  EXPECT_FALSE(buildInplaceCC<Real>(*factory, 1, &strided, {1, 0, 0}, list, table));
  EXPECT_FALSE(buildOoplaceCC<Real>(*factory, 1, &strided, {1, 0, 0}, list, table));
  // A refused build must neither take the table from the caller nor fill it: the pointer is still
  // set and the first scalar still holds the negative mark of an unwritten table.
  EXPECT_TRUE(table && table[0] < Real(0)) << "the table is left alone";
}

// The plans are only built, never run, so the huge strides need no data. Passing needs all
// conditions of the conflict rule at once; each blocked case below breaks one of them.
TEST_F(Selection, TwoAndThreeFactorsChooseBlockedOrCopyingByTheConflictTest) {
  const auto modulus = static_cast<std::uint32_t>(factory->conflictModulus());
  // A stride that is a multiple of the modulus conflicts whatever the machine reports.
  const std::int64_t conflicting = kMiB * (modulus == 0 ? 1 : std::int64_t{modulus});
  const std::int64_t many = 4 * V;
  // Checks the premise first: the gcd of this stride and the modulus is the modulus itself, so the
  // quotient is 1 and well under the limit.
  ASSERT_TRUE(cacheConflict1d(false, {49, conflicting, 0}, {many, 0, 0}, modulus));

  const Dim d49{49, conflicting, conflicting};
  auto copy2 = makeInplace(*factory, 1, &d49, {many, 0, 0});
  ASSERT_NE(nullptr, dynamic_cast<InplaceCCVecTwoPassCopy*>(copy2.plan.get()));
  EXPECT_EQ(description(true, 49, 'v', many), copy2.plan->toString());
  // One transform below the threshold of 4V is enough to go back to the blocked plan.
  auto blocked2 = makeInplace(*factory, 1, &d49, {many - 1, 0, 0});
  ASSERT_NE(nullptr, dynamic_cast<InplaceCCVecTwoPass*>(blocked2.plan.get()));
  auto spread2 = makeInplace(*factory, 1, &d49, {many, 4, 0});
  ASSERT_NE(nullptr, dynamic_cast<InplaceCCVecTwoPass*>(spread2.plan.get()));
  auto ocopy2 = makeOoplace(*factory, 1, &d49, {many, 0, 2});
  ASSERT_NE(nullptr, dynamic_cast<OoplaceCCVecTwoPassCopy*>(ocopy2.plan.get()));
  // An output stride one scalar off is not whole lines, so the out-of-place request loses the
  // conflict although its input side still meets it.
  const Dim oddOut{49, conflicting, conflicting + 1};
  auto oblocked2 = makeOoplace(*factory, 1, &oddOut, {many, 0, 0});
  ASSERT_NE(nullptr, dynamic_cast<OoplaceCCVecTwoPass*>(oblocked2.plan.get()));

  // 343 = 7 * 7 * 7 takes three passes, and the same rule picks between copying and blocked there.
  // The stride of 6 further down is far below 1 MiB, so that plan is blocked.
  const Dim d343{343, conflicting, conflicting};
  auto copy3 = makeInplace(*factory, 1, &d343, {many, 2, 2});
  ASSERT_NE(nullptr, dynamic_cast<InplaceCCVecThreePassCopy*>(copy3.plan.get()));
  auto ocopy3 = makeOoplace(*factory, 1, &d343, {many, 2, 0});
  ASSERT_NE(nullptr, dynamic_cast<OoplaceCCVecThreePassCopy*>(ocopy3.plan.get()));
  const Dim small343{343, 6, 6};
  auto blocked3 = makeOoplace(*factory, 1, &small343, {many, 0, 0});
  ASSERT_NE(nullptr, dynamic_cast<OoplaceCCVecThreePass*>(blocked3.plan.get()));
  EXPECT_EQ(description(false, 343, 'v', many), blocked3.plan->toString());
}

TEST_F(Selection, ChirpZListsChooseBluesteinInEitherMode) {
  // 5 points through a convolution of length 9, a direct length of every build.
  const std::int32_t list[] = {1 | kBluesteinFlag, 9};
  const Dim packed{5, 0, 0}, strided{5, 6, 6};
  const std::uint64_t size = twidTableSize(1, &packed, kInnerContiguous, list);
  // One table per build, because a build may write its table and each should start from an
  // unwritten one. The size computed for the packed request serves the strided ones too.
  TwidTable<Real> t1 = unwrittenTable(size), t2 = unwrittenTable(size), t3 = unwrittenTable(size);
  auto b = buildInplaceCC<Real>(*factory, 1, &packed, {3, 0, 0}, list, t1);
  ASSERT_NE(nullptr, dynamic_cast<InplaceCCBluestein*>(b.get()));
  EXPECT_EQ(description(true, 5, 'b', 3), b->toString());
  auto v = buildInplaceCC<Real>(*factory, 1, &strided, {3, 0, 0}, list, t2);
  ASSERT_NE(nullptr, dynamic_cast<InplaceCCVecBluestein*>(v.get()));
  EXPECT_EQ(description(true, 5, 'v', 3), v->toString());
  // The empty batch again reads as 1 in the description, here for a chirp list in vector mode.
  auto o = buildOoplaceCC<Real>(*factory, 1, &strided, {0, 0, 0}, list, t3);
  ASSERT_NE(nullptr, dynamic_cast<OoplaceCCVecBluestein*>(o.get()));
  EXPECT_EQ(description(false, 5, 'v', 1), o->toString());
}

// Both lists are plannable and the batches valid, so the empty table is the sole reason for
// refusal. The one-factor list {1, 7} in the tests above builds with an empty table.
TEST_F(Selection, PlansThatNeedTwiddlesAreNotBuiltWithoutATable) {
  const std::int32_t two[] = {2, 7, 7};
  const std::int32_t chirp[] = {1 | kBluesteinFlag, 9};
  const Dim d49{49, 6, 6}, d5{5, 0, 0};
  TwidTable<Real> none;
  EXPECT_FALSE(buildInplaceCC<Real>(*factory, 1, &d49, {1, 0, 0}, two, none));
  EXPECT_FALSE(buildInplaceCC<Real>(*factory, 1, &d5, {1, 0, 0}, chirp, none));
}

}  // namespace
}  // namespace kelo::fft::ptest

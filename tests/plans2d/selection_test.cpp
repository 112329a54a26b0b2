// Which plan class the builders choose for requests of two or more dimensions, the layout and
// cache-conflict tests behind that choice, the descriptions and the column tile widths.
#include <gtest/gtest.h>

#include <climits>

#include "core/TwidLayout.hpp"
#include "factory/builders.hpp"
#include "factory/cacheConflict.hpp"
#include "factory/hasGaps.hpp"
#include "factory/requests.hpp"
#include "factory/twidTableSize.hpp"
#include "plans/complex/CCColumns.hpp"
#include "plans/complex/CC2dDirect.hpp"
#include "plans/complex/columnSteps.hpp"
#include "tests/plans2d/support.hpp"

namespace kelo::fft::ptest {
namespace {

constexpr std::int64_t kMiB = std::int64_t{16384} * V;  // 1 MiB of scalars

// ---- gaps between the middle dimensions --------------------------------------------------

struct GapCase {
  // Each dims entry is {n, istride, ostride}, outermost first; the two flags are the expected
  // answers for the two placements.
  const char* what;
  std::vector<Dim> dims;
  bool inplace;
  bool outOfPlace;
};

// Strides count scalars, so rows of 64 complex values are packed at 2 * 64 = 128, and a stride of
// 0 stands for the packed one. With four dimensions the next packed stride is 5 * 128 = 640. The
// outermost stride is ignored, hence 12345 reports no gap. In place, an explicit output stride
// counts as a gap even at the packed value 128; out of place it does not.
TEST(HasGaps, MiddleStridesMustBePacked) {
  const GapCase cases[] = {
      {"packed", {{4, 0, 0}, {32, 128, 0}, {64, 0, 0}}, false, false},
      {"stride 0", {{4, 0, 0}, {32, 0, 0}, {64, 0, 0}}, false, false},
      {"padded rows", {{4, 0, 0}, {32, 130, 0}, {64, 0, 0}}, true, true},
      {"output stride given", {{4, 0, 0}, {32, 128, 128}, {64, 0, 0}}, true, false},
      {"output rows padded", {{4, 0, 0}, {32, 0, 130}, {64, 0, 0}}, true, true},
      {"outer stride free", {{4, 12345, 777}, {32, 0, 0}, {64, 0, 0}}, false, false},
      {"two dimensions", {{4, 12345, 777}, {64, 0, 0}}, false, false},
      {"four, packed", {{2, 0, 0}, {3, 640, 640}, {5, 128, 128}, {64, 0, 0}}, true, false},
      {"four, second padded", {{2, 0, 0}, {3, 700, 0}, {5, 0, 0}, {64, 0, 0}}, true, true},
      {"four, all zero", {{2, 0, 0}, {3, 0, 0}, {5, 0, 0}, {64, 0, 0}}, false, false},
  };
  for (const GapCase& c : cases) {
    EXPECT_EQ(c.inplace, hasGapsInplace(c.dims.size(), c.dims.data())) << c.what;
    EXPECT_EQ(c.outOfPlace, hasGapsOoplace(c.dims.size(), c.dims.data())) << c.what;
  }
}

// ---- the three-dimensional cache-conflict test ---------------------------------------------

struct Conflict3dCase {
  // As above, dims holds {n, istride, ostride} from the outside in. The flags differ between
  // placements only where the output stride alone breaks a condition.
  const char* what;
  std::vector<Dim> dims;
  std::uint32_t modulus;
  bool inplace;
  bool outOfPlace;
};

// Over an innermost length of 4V, a middle length of 2048 makes the packed outer stride 1 MiB.
TEST(CacheConflict3d, FollowsEveryCondition) {
  // A packed row takes 2 * 4V = 8V scalars, so 2048 rows make 16384V, exactly kMiB, and 1024 rows
  // only half of it. Doubling the innermost stride to 4 makes 1024 rows reach kMiB again.
  const std::int64_t inner = 4 * V;
  // Twelve times the packed outer stride. The same dims conflict with modulus 0 but not with this
  // one.
  const auto m = static_cast<std::uint32_t>(12 * kMiB);
  const Conflict3dCase cases[] = {
      {"packed 1 MiB, modulus 0", {{1000, 0, 0}, {2048, 0, 0}, {inner, 0, 0}}, 0, true, true},
      {"quotient 12", {{1000, 0, 0}, {2048, 0, 0}, {inner, 0, 0}}, m, false, false},
      {"quotient 1", {{1000, 0, 0}, {2048, 0, 0}, {inner, 0, 0}}, 8192, true, true},
      {"half a MiB", {{1000, 0, 0}, {1024, 0, 0}, {inner, 0, 0}}, 0, false, false},
      {"innermost too short", {{1000, 0, 0}, {2048, 0, 0}, {inner - 1, 0, 0}}, 0, false, false},
      {"outer stride given", {{1000, kMiB, kMiB}, {5, 0, 0}, {inner, 0, 0}}, 0, true, true},
      {"outer stride not whole lines",
       {{1000, kMiB + 2, kMiB}, {5, 0, 0}, {inner, 0, 0}},
       0,
       false,
       false},
      {"middle stride given",
       {{1000, 0, 0}, {16, kMiB / 16, kMiB / 16}, {inner, 0, 0}},
       0,
       true,
       true},
      {"innermost stride doubles the extent",
       {{1000, 0, 0}, {1024, 0, 0}, {inner, 4, 4}},
       0,
       true,
       true},
      {"output not whole lines",
       {{1000, kMiB, kMiB + 2}, {5, 0, 0}, {inner, 0, 0}},
       0,
       true,
       false},
      {"output stride without size bound",
       {{1000, kMiB, V}, {5, 0, 0}, {inner, 0, 0}},
       0,
       true,
       true},
  };
  for (const Conflict3dCase& c : cases) {
    // The innermost length is passed on its own beside the dims, so both have to come from the
    // same case.
    EXPECT_EQ(c.inplace, cacheConflict3dInplace(c.dims.data(), c.dims[2].n, c.modulus)) << c.what;
    EXPECT_EQ(c.outOfPlace, cacheConflict3dOoplace(c.dims.data(), c.dims[2].n, c.modulus))
        << c.what;
  }
}

// ---- the two-dimensional table ---------------------------------------------------------------

enum class Kind { Direct, ColumnKernel, ColumnTwoPass, ColumnPlan };

// outerStride is used for both istride and ostride of the outer dimension. kind is the class
// assumed for the factor list.
struct SelectionCase {
  std::int64_t n0, n1;
  std::int64_t outerStride;
  Kind kind;
};

// The four classes of one placement, in the order of Kind.
template <class Direct, class ColumnKernel, class ColumnTwoPass, class ColumnPlan, class Plan>
bool isKind(const Plan* p, Kind k) {
  // The static type is only the interface, so the class has to be found at run time. The cast of a
  // null plan gives null, which makes a missing plan a mismatch for every kind.
  switch (k) {
    case Kind::Direct:
      return dynamic_cast<const Direct*>(p) != nullptr;
    case Kind::ColumnKernel:
      return dynamic_cast<const ColumnKernel*>(p) != nullptr;
    case Kind::ColumnTwoPass:
      return dynamic_cast<const ColumnTwoPass*>(p) != nullptr;
    case Kind::ColumnPlan:
      return dynamic_cast<const ColumnPlan*>(p) != nullptr;
  }
  // Reached only by a value outside the four enumerators; leaving the function without a result
  // would be undefined.
  return false;
}
// The class arguments have to follow the order of Kind, as the template ties them to the
// enumerators by position. A swapped pair would still compile and test for the wrong class. The
// explicit template arguments also keep this call from resolving to the overload itself.
bool isKind(const InplaceCC<Real>* p, Kind k) {
  return isKind<InplaceCC2dDirect, InplaceCC2dColumnKernel, InplaceCC2dColumnTwoPass,
                InplaceCC2dColumnPlan>(p, k);
}
// The same mapping for the out-of-place classes, in the same order.
bool isKind(const OoplaceCC<Real>* p, Kind k) {
  return isKind<OoplaceCC2dDirect, OoplaceCC2dColumnKernel, OoplaceCC2dColumnTwoPass,
                OoplaceCC2dColumnPlan>(p, k);
}

// The class follows the outermost header word (and for one factor the inner one); the outer
// stride is not tested.
Kind expectedKind(const FactorList& f) {
  // A list holds a count and its factors for the outer dimension, then the same for the inner one.
  // With a single outer factor the inner count therefore sits at index 2. For a longer outer list
  // that index holds a factor, so it is read only in this branch.
  if (f[0] == 1) return f[2] == 1 ? Kind::Direct : Kind::ColumnKernel;
  return f[0] == 2 ? Kind::ColumnTwoPass : Kind::ColumnPlan;
}

// Most shapes appear with outer stride 0 and with 12345, and both must give the same class. The
// plans are built and described but not run, so the odd stride needs no matching data.
TEST(Selection2d, RowsOfTheTable) {
  auto factory = makeTestFactory();
  const SelectionCase cases[] = {
      {8, 16, 0, Kind::Direct},           {8, 16, 12345, Kind::Direct},
      {8, 100, 0, Kind::ColumnKernel},    {8, 100, 12345, Kind::ColumnKernel},
      {1000, 64, 0, Kind::ColumnTwoPass}, {1000, 64, 12345, Kind::ColumnTwoPass},
      {48, 100, 0, Kind::ColumnTwoPass},  {343, 20, 12345, Kind::ColumnPlan},
      {343, 20, 0, Kind::ColumnPlan},     {17, 16, 0, Kind::ColumnPlan},
      {17, 16, 12345, Kind::ColumnPlan},
  };
  for (const SelectionCase& c : cases) {
    const std::string what = std::to_string(c.n0) + "x" + std::to_string(c.n1) + " stride " +
                             std::to_string(c.outerStride);
    const Dim dims[2] = {{c.n0, c.outerStride, c.outerStride}, {c.n1, 0, 0}};
    auto in = makeInplace(*factory, 2, dims, {3, 0, 0});
    ASSERT_TRUE(in.plan) << what;
    // First checks that the factor list is the one the table assumes, then the class against the
    // list. A change in factorization so shows up here with its own message and not as a wrong
    // class.
    EXPECT_EQ(c.kind, expectedKind(in.factors)) << what << ": the list is not the one assumed";
    EXPECT_TRUE(isKind(in.plan.get(), expectedKind(in.factors))) << what;
    EXPECT_EQ(gridDescription(true, c.n0, c.n1, 3), in.plan->toString()) << what;
    // Batch 2 here against 3 in place, so a description with a fixed or mixed-up count fails.
    auto out = makeOoplace(*factory, 2, dims, {2, 0, 0});
    ASSERT_TRUE(out.plan) << what;
    EXPECT_TRUE(isKind(out.plan.get(), expectedKind(out.factors))) << what;
    EXPECT_EQ(gridDescription(false, c.n0, c.n1, 2), out.plan->toString()) << what;
  }
}

// The description in each build's own digits; a batch count of 0 prints as 1.
TEST(Selection2d, Descriptions) {
  // The expected texts are spelled out instead of coming from gridDescription, so a mistake in
  // that helper cannot hide one in toString.
  auto factory = makeTestFactory();
#if KELO_FP == 16
  const std::string digits = "16";
#elif KELO_FP == 64
  const std::string digits = "64";
#else
  // Any KELO_FP other than 16 and 64 is taken as the 32-bit build.
  const std::string digits = "32";
#endif
  const Dim kernel[2] = {{8, 0, 0}, {100, 0, 0}};
  EXPECT_EQ("InplaceCC<float" + digits + "_t>(8x100_b3)",
            makeInplace(*factory, 2, kernel, {3, 0, 0}).plan->toString());
  // Same dims as above; only the batch count 0 differs, and it prints as b1.
  EXPECT_EQ("InplaceCC<float" + digits + "_t>(8x100_b1)",
            makeInplace(*factory, 2, kernel, {0, 0, 0}).plan->toString());
  const Dim columns[2] = {{4096, 0, 0}, {24, 0, 0}};
  EXPECT_EQ("OoplaceCC<float" + digits + "_t>(4096x24_b2)",
            makeOoplace(*factory, 2, columns, {2, 0, 0}).plan->toString());
  const Dim direct[2] = {{12, 0, 0}, {16, 0, 0}};
  EXPECT_EQ("InplaceCC<float" + digits + "_t>(12x16_b1)",
            makeInplace(*factory, 2, direct, {0, 0, 0}).plan->toString());
  const Dim twoPass[2] = {{48, 0, 0}, {100, 0, 0}};
  EXPECT_EQ("OoplaceCC<float" + digits + "_t>(48x100_b3)",
            makeOoplace(*factory, 2, twoPass, {3, 0, 0}).plan->toString());
}

// The innermost dimension has to be packed, so strides 4 and 6 are refused, and so is length 1. A
// negative batch gives no plan, unlike the batch of 0 accepted in Descriptions.
TEST(Selection2d, NoPlan) {
  auto factory = makeTestFactory();
  struct Case {
    const char* what;
    std::vector<Dim> dims;
    Dim batch;
    bool inplace;
  };
  const Case cases[] = {
      {"innermost length 1", {{8, 0, 0}, {1, 0, 0}}, {1, 0, 0}, true},
      {"innermost istride 4", {{8, 0, 0}, {16, 4, 4}}, {1, 0, 0}, true},
      {"innermost ostride 6 out of place", {{8, 0, 0}, {16, 0, 6}}, {1, 0, 0}, false},
      {"negative batch", {{8, 0, 0}, {16, 0, 0}}, {-1, 0, 0}, true},
      {"three dimensions, innermost istride 4", {{4, 0, 0}, {8, 0, 0}, {16, 4, 4}}, {1, 0, 0}, true},
      {"four dimensions, innermost length 1", {{4, 0, 0}, {8, 0, 0}, {6, 0, 0}, {1, 0, 0}}, {1, 0, 0}, false},
  };
  for (const Case& c : cases) {
    // Each case goes through one placement only, because an output stride such as 6 rules out just
    // the out-of-place plan.
    if (c.inplace)
      EXPECT_FALSE(makeInplace(*factory, c.dims.size(), c.dims.data(), c.batch).plan) << c.what;
    else
      EXPECT_FALSE(makeOoplace(*factory, c.dims.size(), c.dims.data(), c.batch).plan) << c.what;
  }
  // An innermost ostride is no concern in place.
  const Dim inplace[2] = {{8, 0, 0}, {16, 0, 6}};
  EXPECT_TRUE(makeInplace(*factory, 2, inplace, {1, 0, 0}).plan);
}

// A composite plan whose sub-plan cannot be built (here: no table although one is needed) is not
// built at all.
TEST(Selection2d, NoHalfBuiltPlans) {
  auto factory = makeTestFactory();
  // The outer lengths lead to different column parts: 8 to a kernel, 48 to two passes, 343 and 17
  // to a sub-plan.
  for (const std::int64_t n0 : {8, 48, 343, 17}) {
    const Dim dims[2] = {{n0, 0, 0}, {100, 0, 0}};
    FactorList factors;
    TwidTable<Real> none;
    // The required size must be above 0, or a refusal without a table would prove nothing. The
    // call also fills the factor list that both builds below use.
    ASSERT_GT(factory->prepareInplace(2, dims, false, factors, none), 0u);
    EXPECT_FALSE(factory->makeInplace(2, dims, {1, 0, 0}, false, factors.data(), none)) << n0;
    EXPECT_FALSE(factory->makeOoplace(2, dims, {1, 0, 0}, false, factors.data(), none)) << n0;
  }
}

// When the column sub-plan fails after the inner sub-plan wrote its part (an outer list with a
// radix-8 power word, which no column request accepts), the table keeps its negative first
// scalar: no later plan may trust the column part that was never written.
TEST(Selection2d, FailedBuildLeavesTheTableUnwritten) {
  auto factory = makeTestFactory();
  const Dim dims[2] = {{512, 0, 0}, {100, 0, 0}};
  // Written by hand to get a list the column request refuses. The outer part has three factors, 2
  // * 8^2 * 4 = 512, and the inner part two, 10 * 10 = 100, so the products still match dims.
  const std::int32_t factors[] = {3, 2, powerWord(8, 2), 4, 2, 10, 10};
  // Sized from the same list, so the inner sub-plan has room to write its part before the column
  // part fails.
  const std::uint64_t size = twidTableSize(2, dims, kInnerContiguous, factors);
  for (const bool inplace : {true, false}) {
    // A new table for each placement, so that what the first build leaves behind cannot decide the
    // second check.
    const TwidTable<Real> table = unwrittenTable(size);
    TwidTable<Real> twid = table;
    if (inplace) EXPECT_FALSE(buildInplaceCC<Real>(*factory, 2, dims, {1, 0, 0}, factors, twid));
    else EXPECT_FALSE(buildOoplaceCC<Real>(*factory, 2, dims, {1, 0, 0}, factors, twid));
    // The first scalar is the mark of an unwritten table, and it has to survive although the inner
    // part was already written.
    EXPECT_EQ(Real(-1), table[0]) << (inplace ? "in place" : "out of place");
  }
}

// ---- tile widths of the column two-pass plans --------------------------------------------

struct TileCase {
  // n0 rows by cols columns, with the L2 size in KiB; the L1 size is 48 KiB in each case.
  std::int64_t n0, cols;
  std::int32_t l2;
  std::int64_t groups32, groups16, groups64;  // tile width in groups of L columns per build
};

TEST(ColumnTwoPass2d, TileWidths) {
  const TileCase cases[] = {
      {48, 100, 2048, 8, 8, 8},  {39, 100, 2048, 9, 9, 9},  {1000, 100, 2048, 3, 1, 6},
      {1000, 20, 2048, 1, 1, 1}, {1536, 100, 256, 1, 1, 1}, {1536, 1000, 256, 1, 1, 1},
  };
  for (const TileCase& c : cases) {
    // The cache sizes belong to the factory's configuration, so each case builds its own factory,
    // with the sizes set before it is constructed.
    Configuration config;
    config.set(Parameter::L1DataCacheKiB, 48);
    config.set(Parameter::L2DataCacheKiB, c.l2);
    CCFactory factory(config);
    // Widths are stored in groups because they depend on the scalar type: 1000 by 100 gives 3, 1
    // or 6 groups. With 20 columns it is one group in every build.
    const std::int64_t groups = KELO_FP == 16   ? c.groups16
                                : KELO_FP == 64 ? c.groups64
                                                : c.groups32;
    const std::int64_t tile = groups * L;
    const std::string what = std::to_string(c.n0) + "x" + std::to_string(c.cols);
    // Checks the width function alone first, so a wrong scratch size below can be told apart from
    // a wrong width.
    EXPECT_EQ(tile, columnTile(c.n0, c.cols, 48, c.l2)) << what;
    const Dim dims[2] = {{c.n0, 0, 0}, {c.cols, 0, 0}};
    auto p = makeInplace(factory, 2, dims, {1, 0, 0});
    // The scratch formula below holds for the two-pass column plan, so the list must have two
    // outer factors. For 48 by 100 with 8 groups it gives 2 * 48 * 8L = 768L scalars.
    ASSERT_EQ(2, p.factors[0]) << what;
    // The scratch holds N0 rows of one tile; the inner sub-plans here need less.
    EXPECT_EQ(static_cast<std::uint64_t>(2 * c.n0 * tile), p.plan->workSize()) << what;
  }
}

// Cache sizes enter in 64 bits; a size below 1 KiB gives the narrowest tile.
TEST(ColumnTwoPass2d, TileWidthOfOddCacheSizes) {
  // Zero, negative and INT_MIN sizes all end at one group of L columns, so the tile width does not
  // fall to zero or below.
  EXPECT_EQ(L, columnTile(48, 100, 0, 2048));
  EXPECT_EQ(L, columnTile(48, 100, 48, -1));
  EXPECT_EQ(L, columnTile(48, 100, INT_MIN, INT_MIN));
  // 512 * INT_MAX does not fit in 32 bits, hence the 64-bit first operand. The quotient is INT_MAX
  // / 6 rounded down, 357913941 groups, so the tile is not cut to the 100 columns.
  const std::int64_t groups = std::int64_t{512} * INT_MAX / (64 * 48);
  EXPECT_EQ(groups * L, columnTile(48, 100, INT_MAX, INT_MAX));
}

}  // namespace
}  // namespace kelo::fft::ptest

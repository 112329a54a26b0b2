// Which plan class the builders choose for requests of three and more dimensions (both sides of
// the gap test and of the three-dimensional cache-conflict test, with the conflict modulus set
// through the stand-in for the core's cache detection), the descriptions, where the outermost
// dimension's column twiddles lie, and that no composite plan is built half.
#include <gtest/gtest.h>

#include "core/TwidLayout.hpp"
#include "factory/builders.hpp"
#include "factory/requests.hpp"
#include "factory/twidTableSize.hpp"
#include "plans/complex/CC3dDirect.hpp"
#include "plans/complex/CCColumns.hpp"
#include "tests/plans3d/support.hpp"
#include "tests/support/dataCache.hpp"

namespace kelo::fft::ptest {
namespace {

constexpr std::int64_t kMiB = std::int64_t{16384} * V;  // 1 MiB of scalars

enum class Kind {
  Direct3d, Direct3dStrided, Kernel, Kernel3dStrided, TwoPass, TwoPass3dStrided, SubPlan,
  SubPlan3dStrided, KernelStrided, SubPlanStrided
};

template <class Plan, class... Classes>
int position(const Plan* p) {
  int i = 0, found = -1;
  ((dynamic_cast<const Classes*>(p) && found < 0 ? found = i : 0, ++i), ...);
  return found;
}
Kind kindOf(const InplaceCC<Real>* p) {
  return static_cast<Kind>(
      position<InplaceCC<Real>, InplaceCC3dDirect, InplaceCC3dDirectStrided,
               InplaceCCNdColumnKernel, InplaceCC3dColumnKernelStrided, InplaceCC3dColumnTwoPass,
               InplaceCC3dColumnTwoPassStrided, InplaceCCNdColumnPlan,
               InplaceCC3dColumnPlanStrided, InplaceCCNdColumnKernelStrided,
               InplaceCCNdColumnPlanStrided>(p));
}
Kind kindOf(const OoplaceCC<Real>* p) {
  return static_cast<Kind>(
      position<OoplaceCC<Real>, OoplaceCC3dDirect, OoplaceCC3dDirectStrided,
               OoplaceCCNdColumnKernel, OoplaceCC3dColumnKernelStrided, OoplaceCC3dColumnTwoPass,
               OoplaceCC3dColumnTwoPassStrided, OoplaceCCNdColumnPlan,
               OoplaceCC3dColumnPlanStrided, OoplaceCCNdColumnKernelStrided,
               OoplaceCCNdColumnPlanStrided>(p));
}

struct SelectionCase {
  const char* what;
  std::vector<Dim> dims;
  Kind inplace;
  Kind outOfPlace;
  std::int32_t header;  // the outermost header word the case stands for
};

// Middle strides: 0 (packed), the packed value given explicitly, padded, and in place an output
// stride given (which the in-place gap test counts as a gap).
TEST(SelectionNd, RowsOfTheTables) {
  auto factory = makeTestFactory();
  const Kind D = Kind::Direct3d, DS = Kind::Direct3dStrided, K = Kind::Kernel,
             K3 = Kind::Kernel3dStrided, T = Kind::TwoPass, T3 = Kind::TwoPass3dStrided,
             P = Kind::SubPlan, P3 = Kind::SubPlan3dStrided, KS = Kind::KernelStrided,
             PS = Kind::SubPlanStrided;
  const SelectionCase cases[] = {
      {"all direct", {{4, 0, 0}, {8, 0, 0}, {16, 0, 0}}, D, D, 1},
      {"all direct, packed stride given", {{4, 0, 0}, {8, 32, 32}, {16, 0, 0}}, DS, D, 1},
      {"all direct, outer gap", {{4, 300, 400}, {8, 0, 0}, {16, 0, 0}}, D, D, 1},
      {"all direct, padded rows", {{4, 0, 0}, {8, 34, 0}, {16, 0, 0}}, DS, DS, 1},
      {"middle of two factors", {{4, 0, 0}, {48, 0, 0}, {16, 0, 0}}, K, K, 1},
      {"inner of several passes", {{4, 0, 0}, {6, 0, 0}, {1000, 0, 0}}, K, K, 1},
      {"one factor, padded rows", {{4, 0, 0}, {6, 2002, 2002}, {1000, 0, 0}}, K3, K3, 1},
      {"two factors", {{48, 0, 0}, {6, 0, 0}, {16, 0, 0}}, T, T, 2},
      {"two factors, padded rows", {{48, 0, 0}, {6, 40, 0}, {16, 0, 0}}, T3, T3, 2},
      {"three factors", {{343, 0, 0}, {4, 0, 0}, {8, 0, 0}}, P, P, 3},
      {"three factors, padded rows", {{343, 0, 0}, {4, 20, 20}, {8, 0, 0}}, P3, P3, 3},
      {"chirp-z", {{17, 0, 0}, {6, 0, 0}, {16, 0, 0}}, P, P, 0},
      {"chirp-z, padded rows", {{17, 0, 0}, {6, 0, 34}, {16, 0, 0}}, P3, P3, 0},
      {"four, one factor", {{4, 0, 0}, {3, 0, 0}, {5, 0, 0}, {8, 0, 0}}, K, K, 1},
      {"four, one factor, strided", {{4, 0, 0}, {3, 0, 0}, {5, 100, 100}, {8, 0, 0}}, KS, KS, 1},
      {"four, two factors", {{48, 0, 0}, {3, 0, 0}, {5, 0, 0}, {8, 0, 0}}, P, P, 2},
      {"four, two factors, strided", {{48, 0, 0}, {3, 600, 0}, {5, 0, 0}, {8, 0, 0}}, PS, PS, 2},
      {"four, chirp-z, strided", {{17, 0, 0}, {3, 0, 0}, {5, 0, 18}, {8, 0, 0}}, PS, PS, 0},
      {"five, one factor", {{2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {8, 0, 0}}, K, K, 1},
      {"five, three factors, strided",
       {{343, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 20, 20}, {8, 0, 0}},
       PS,
       PS,
       3},
  };
  for (const SelectionCase& c : cases) {
    auto in = makeInplace(*factory, c.dims.size(), c.dims.data(), {3, 0, 0});
    ASSERT_TRUE(in.plan) << c.what;
    if (c.header != 0) EXPECT_EQ(c.header, in.factors[0]) << c.what << ": not the list assumed";
    else EXPECT_TRUE(hasBluesteinFlag(in.factors[0])) << c.what << ": not the list assumed";
    EXPECT_EQ(c.inplace, kindOf(in.plan.get())) << c.what;
    EXPECT_EQ(itemsDescription(true, c.dims, 3), in.plan->toString()) << c.what;
    auto out = makeOoplace(*factory, c.dims.size(), c.dims.data(), {0, 0, 0});
    ASSERT_TRUE(out.plan) << c.what;
    EXPECT_EQ(c.outOfPlace, kindOf(out.plan.get())) << c.what;
    EXPECT_EQ(itemsDescription(false, c.dims, 1), out.plan->toString()) << c.what;
  }
}

// Two outer factors over an outer stride of 1 MiB: the blocked two-pass columns unless the
// stride maps onto few cache positions of the modulus the core reports (bytes: the third-level
// cache's line size times its sets), compared as it comes with the stride in scalars; modulus 0
// (unknown) always conflicts.
TEST(SelectionNd, BothSidesOfTheConflictTest) {
  const std::int64_t inner = 4 * V;
  const auto quotient12 = static_cast<std::int32_t>(12 * kMiB);
  struct Case {
    const char* what;
    std::vector<Dim> dims;
    std::int32_t modulus;
    Kind inplace, outOfPlace;
  };
  const Case cases[] = {
      {"modulus 0", {{48, kMiB, kMiB}, {2, 0, 0}, {inner, 0, 0}}, 0, Kind::SubPlan,
       Kind::SubPlan},
      {"quotient 1", {{48, kMiB, kMiB}, {2, 0, 0}, {inner, 0, 0}}, 8192, Kind::SubPlan,
       Kind::SubPlan},
      {"quotient 12", {{48, kMiB, kMiB}, {2, 0, 0}, {inner, 0, 0}}, quotient12, Kind::TwoPass,
       Kind::TwoPass},
      {"padded rows, modulus 0", {{48, kMiB, kMiB}, {2, 2 * inner + 2, 0}, {inner, 0, 0}}, 0,
       Kind::SubPlan3dStrided, Kind::SubPlan3dStrided},
      {"padded rows, quotient 12", {{48, kMiB, kMiB}, {2, 2 * inner + 2, 0}, {inner, 0, 0}},
       quotient12, Kind::TwoPass3dStrided, Kind::TwoPass3dStrided},
      {"output outer stride not whole lines", {{48, kMiB, kMiB + 2}, {2, 0, 0}, {inner, 0, 0}},
       0, Kind::SubPlan, Kind::TwoPass},
      {"half a MiB", {{48, kMiB / 2, kMiB / 2}, {2, 0, 0}, {inner, 0, 0}}, 0, Kind::TwoPass,
       Kind::TwoPass},
      {"innermost too short", {{48, kMiB, kMiB}, {2, 0, 0}, {inner - 1, 0, 0}}, 0,
       Kind::TwoPass, Kind::TwoPass},
      {"four dimensions have no two-pass class",
       {{48, kMiB, kMiB}, {2, 0, 0}, {2, 0, 0}, {inner, 0, 0}}, quotient12, Kind::SubPlan,
       Kind::SubPlan},
  };
  for (const Case& c : cases) {
    const kelo::test::ReportedConflictModulus reported(c.modulus);
    auto factory = makeTestFactory();
    ASSERT_EQ(c.modulus, factory->conflictModulus()) << c.what;
    auto in = makeInplace(*factory, c.dims.size(), c.dims.data(), {1, 0, 0});
    ASSERT_TRUE(in.plan) << c.what;
    ASSERT_EQ(2, in.factors[0]) << c.what;
    EXPECT_EQ(c.inplace, kindOf(in.plan.get())) << c.what;
    auto out = makeOoplace(*factory, c.dims.size(), c.dims.data(), {1, 0, 0});
    ASSERT_TRUE(out.plan) << c.what;
    EXPECT_EQ(c.outOfPlace, kindOf(out.plan.get())) << c.what;
  }
}

// 4 x 6 x 8 is all direct and takes the direct class through the builders; the column-kernel
// class built for it directly gives the same description and transform.
TEST(SelectionNd, ColumnKernelBuiltDirectly) {
  auto factory = makeTestFactory();
  const Request q = packedRequest({4, 6, 8});
  auto viaBuilders = makeInplace(*factory, 3, q.dims.data(), q.batch);
  EXPECT_EQ(Kind::Direct3d, kindOf(viaBuilders.plan.get()));
  ASSERT_EQ(1, viaBuilders.factors[0]);

  TwidTable<Real> none;
  auto kernel = buildColumns<InplaceCCNdColumnKernel>(*factory, 3, q.dims.data(), q.batch,
                                                      viaBuilders.factors.data(), none);
  ASSERT_TRUE(kernel);
  EXPECT_EQ(itemsDescription(true, q.dims, 1), kernel->toString());
  EXPECT_EQ(0u, kernel->workSize());
  // The inner request: the two inner dimensions over the outermost Dim as the batch.
  auto inner = buildInplaceCC<Real>(*factory, 2, q.dims.data() + 1, q.dims[0],
                                    viaBuilders.factors.data() + 2, none);
  ASSERT_TRUE(inner);
  EXPECT_EQ(itemsDescription(true, {{6, 0, 0}, {8, 0, 0}}, 4), inner->toString());
  // An item of exactly 4·96 scalars: outer stride 96, nothing outside it touched.
  ASSERT_EQ(384u, q.in.extent());
  checkInplace(*kernel, q.in, 1, "4x6x8 column kernel");
}

// ---- where the outermost dimension's column twiddles lie ---------------------------------

TEST(SelectionNd, ColumnOffsetsFollowTheTableSizes) {
  auto factory = makeTestFactory();
  const auto offset = [&](const std::vector<std::int64_t>& lengths, std::size_t k) {
    const Request q = packedRequest(lengths);
    FactorList f;
    TwidTable<Real> twid;
    factory->prepareInplace(lengths.size(), q.dims.data(), false, f, twid);
    const std::uint64_t at =
        outerColumnOffset(lengths.size(), q.dims.data(), kInnerContiguous, f.data());
    // The sub-list of dimension k: k leading sub-lists of the outermost one's size.
    const std::int32_t* list = f.data() + k * (1 + factorCount(f[0]));
    const std::uint64_t expected =
        twidTableSize(lengths.size() - k, q.dims.data() + k, kInnerContiguous, list);
    EXPECT_EQ(expected, at) << shapeName(q.dims);
    return at;
  };
  // N0 different from N1: the whole inner part.
  offset({48, 6, 16}, 1);
  offset({17, 39, 100}, 1);
  // N0 = N1 in three dimensions: behind the innermost dimension's part.
  offset({39, 39, 100}, 2);
  // N0 = N1 != N2 in four: behind the parts of dimensions 2 and 3.
  offset({17, 17, 39, 100}, 2);
  // N0 equal to every length but the innermost: the innermost dimension's part alone.
  offset({17, 17, 17, 100}, 3);
  // Two dimensions: the inner part.
  offset({39, 100}, 1);
}

// A composite plan whose sub-plan cannot be built (no table although one is needed) is not
// built, and the table's first scalar stays negative.
TEST(SelectionNd, NoHalfBuiltPlans) {
  auto factory = makeTestFactory();
  for (const auto& lengths : std::vector<std::vector<std::int64_t>>{
           {4, 6, 1000}, {48, 6, 16}, {343, 2, 8}, {17, 6, 100}, {4, 3, 5, 1000}, {48, 3, 5, 8}}) {
    const Request q = packedRequest(lengths);
    FactorList factors;
    TwidTable<Real> none;
    ASSERT_GT(factory->prepareInplace(lengths.size(), q.dims.data(), false, factors, none), 0u);
    EXPECT_FALSE(factory->makeInplace(lengths.size(), q.dims.data(), {1, 0, 0}, false,
                                      factors.data(), none))
        << shapeName(q.dims);
    EXPECT_FALSE(factory->makeOoplace(lengths.size(), q.dims.data(), {1, 0, 0}, false,
                                      factors.data(), none))
        << shapeName(q.dims);
  }
  // The column sub-plan fails after the inner sub-plan wrote its part (a radix-8 power word,
  // which no column request accepts).
  const Dim dims[3] = {{512, 0, 0}, {6, 0, 0}, {100, 0, 0}};
  const std::int32_t factors[] = {3, 2, powerWord(8, 2), 4, 1, 6, 2, 10, 10};
  const std::uint64_t size = twidTableSize(3, dims, kInnerContiguous, factors);
  for (const bool inplace : {true, false}) {
    const TwidTable<Real> table = unwrittenTable(size);
    TwidTable<Real> twid = table;
    if (inplace) EXPECT_FALSE(buildInplaceCC<Real>(*factory, 3, dims, {1, 0, 0}, factors, twid));
    else EXPECT_FALSE(buildOoplaceCC<Real>(*factory, 3, dims, {1, 0, 0}, factors, twid));
    EXPECT_EQ(Real(-1), table[0]) << (inplace ? "in place" : "out of place");
  }
}

// Requests that still get no plan: an innermost dimension that is not contiguous or of length 1.
TEST(SelectionNd, NoPlan) {
  auto factory = makeTestFactory();
  const Dim strided[3] = {{4, 0, 0}, {8, 0, 0}, {16, 4, 4}};
  EXPECT_FALSE(makeInplace(*factory, 3, strided, {1, 0, 0}).plan);
  const Dim oddOut[4] = {{4, 0, 0}, {8, 0, 0}, {3, 0, 0}, {16, 0, 6}};
  EXPECT_FALSE(makeOoplace(*factory, 4, oddOut, {1, 0, 0}).plan);
  EXPECT_TRUE(makeInplace(*factory, 4, oddOut, {1, 0, 0}).plan);
  const Dim unit[3] = {{4, 0, 0}, {8, 0, 0}, {1, 0, 0}};
  EXPECT_FALSE(makeInplace(*factory, 3, unit, {1, 0, 0}).plan);
}

}  // namespace
}  // namespace kelo::fft::ptest

// Contiguous two-pass, three-pass and radix-16 plans, the vector-mode radix-16 plans and the
// chirp-z plans over them, end to end through the factory: every length up to 2048, a table of
// longer lengths in every placement and mode, and plans that share one table.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/TwidLayout.hpp"
#include "factory/builders.hpp"
#include "factory/requests.hpp"
#include "factory/twidTableSize.hpp"
#include "plans/complex/Bluestein.hpp"
#include "plans/complex/Direct.hpp"
#include "plans/complex/Radix16.hpp"
#include "plans/complex/ThreePass.hpp"
#include "plans/complex/TwoPass.hpp"
#include "plans/complex/VecBluestein.hpp"
#include "plans/complex/VecRadix16.hpp"
#include "plans/complex/kernelLookup.hpp"
#include "tests/plans1d/support.hpp"

namespace kelo::fft::ptest {
namespace {

bool entriesPresent(const KernelEntry* e, int count) {
  for (int v = 0; v < count; ++v)
    if (v % 2 == 0 ? e[v].inplace == nullptr : e[v].ooplace == nullptr) return false;
  return true;
}

// Whether the kernel tables hold every kernel that the plan of one dimension's factor list
// calls (some radix families are still being written). Power words stand for the radix-16
// combine passes; a contiguous list ends with a row twiddle pass, and so does a chirp-z list in
// either mode (its convolution runs packed).
bool kernelsPresent(const std::int32_t* list, bool contiguousDimension) {
  const bool contiguous = contiguousDimension || hasBluesteinFlag(list[0]);
  const unsigned c = factorCount(list[0]);
  if (contiguous && c == 1) return entriesPresent(directEntries(list[1]), 8);
  for (unsigned i = 1; i <= c; ++i) {
    if (isPowerWord(list[i])) continue;
    if (contiguous && i == c) {
      const RowTwiddlePassFn* row = rowPassEntries(list[i]);
      return row[0] != nullptr && row[1] != nullptr;
    }
    if (!entriesPresent(vectorEntries(list[i]), kVectorVariants)) return false;
  }
  return true;
}

bool chirp(const FactorList& f) { return hasBluesteinFlag(f[0]); }
bool radix16List(const FactorList& f) {
  return !chirp(f) && factorCount(f[0]) == 3 && isPowerWord(f[2]);
}

// The error bounds of a length: a chirp-z plan composes three transforms of its convolution
// length.
std::int64_t boundLength(const FactorList& f, std::int64_t n) {
  return chirp(f) ? static_cast<std::int64_t>(factorProduct(f.data())) : n;
}
long double boundFactor(const FactorList& f) { return chirp(f) ? 2 : 1; }

// The packed class that the factor list calls for.
bool packedClassMatches(const InplaceCC<Real>* p, const FactorList& f) {
  if (chirp(f)) return dynamic_cast<const InplaceCCBluestein*>(p) != nullptr;
  switch (factorCount(f[0])) {
    case 1: return dynamic_cast<const InplaceCCDirect*>(p) != nullptr;
    case 2: return dynamic_cast<const InplaceCCTwoPass*>(p) != nullptr;
    default:
      return radix16List(f) ? dynamic_cast<const InplaceCCRadix16*>(p) != nullptr
                               : dynamic_cast<const InplaceCCThreePass*>(p) != nullptr;
  }
}
bool packedClassMatches(const OoplaceCC<Real>* p, const FactorList& f) {
  if (chirp(f)) return dynamic_cast<const OoplaceCCBluestein*>(p) != nullptr;
  switch (factorCount(f[0])) {
    case 1: return dynamic_cast<const OoplaceCCDirect*>(p) != nullptr;
    case 2: return dynamic_cast<const OoplaceCCTwoPass*>(p) != nullptr;
    default:
      return radix16List(f) ? dynamic_cast<const OoplaceCCRadix16*>(p) != nullptr
                               : dynamic_cast<const OoplaceCCThreePass*>(p) != nullptr;
  }
}

std::string factorText(const FactorList& f) {
  std::string s;
  for (std::int32_t w : f) s += (s.empty() ? "[" : " ") + std::to_string(w);
  return s + "]";
}

// One in-place forward and one out-of-place backward transform of every length whose kernels
// are all there; a length whose kernels are there must get a plan of the class its list names.
TEST(MultiPassPlans, EveryLengthUpTo2048) {
  auto factory = makeTestFactory();
  std::int64_t ran = 0, waiting = 0;
  for (std::int64_t n = 1; n <= 2048; ++n) {
    const Dim dim{n, 0, 0};
    auto in = makeInplace(*factory, 1, &dim, {1, 0, 0});
    const std::string what = "n " + std::to_string(n) + " " + factorText(in.factors);
    ASSERT_EQ(kernelsPresent(in.factors.data(), true), in.plan != nullptr) << what;
    if (!in.plan) {
      ++waiting;
      continue;
    }
    ++ran;
    ASSERT_TRUE(packedClassMatches(in.plan.get(), in.factors)) << what;
    EXPECT_EQ(description(true, n, 'b', 1), in.plan->toString());
    const std::int64_t bound = boundLength(in.factors, n);
    const long double factor = boundFactor(in.factors);
    checkInplaceOps(*in.plan, {Op::Forward}, {n, 1, 2, 2 * n}, factor, what, bound);

    auto out = makeOoplace(*factory, 1, &dim, {1, 0, 0});
    ASSERT_TRUE(out.plan && packedClassMatches(out.plan.get(), out.factors)) << what;
    checkOoplaceOps(*out.plan, {Op::Backward}, {n, 1, 2, 2 * n}, {n, 1, 2, 2 * n}, factor, what,
                    bound);
  }
  std::printf("[ lengths  ] %lld of 2048 lengths ran, %lld wait for kernels\n",
              static_cast<long long>(ran), static_cast<long long>(waiting));
}

// ---- longer lengths --------------------------------------------------------------------

constexpr std::int64_t kMaxHalfLength = 4096;      // where half precision still means something
constexpr std::int64_t kMaxStridedLength = 65536;  // vector-mode scratch grows with the group
constexpr std::int64_t kMaxBatchedLength = 65536;  // above it one transform per batch

const std::int64_t kLongLengths[] = {
    4096,  8192,  16384, 32768, 65536, 131072, 262144, 524288, 1048576,  // 2^12 … 2^20
    3072,  6144,  12288, 24576, 49152, 98304,  196608, 393216,           // 3·2^k
    2500,  3200,  6400,  10000, 16000, 20000,  40000,  50000,  100000,   // 5^k·2^j
    160000, 250000, 320000, 400000,                                      //
    2081,  4099,  10007, 16381, 32749, 65521,  65537,                    // primes
};

class LongLengths : public ::testing::TestWithParam<std::int64_t> {
 protected:
  std::unique_ptr<CCFactory> factory = makeTestFactory();
};

// Packed: all four operations in place on a batch, and out of place with a gap between the
// source transforms.
TEST_P(LongLengths, Packed) {
  const std::int64_t n = GetParam();
  if (sizeof(Real) == 2 && n > kMaxHalfLength) GTEST_SKIP() << "beyond half precision";
  const std::int64_t howmany = n <= kMaxBatchedLength ? 3 : 1;
  const Dim dim{n, 0, 0};
  auto in = makeInplace(*factory, 1, &dim, {howmany, 0, 0});
  const std::string what = "n " + std::to_string(n) + " " + factorText(in.factors);
  ASSERT_EQ(kernelsPresent(in.factors.data(), true), in.plan != nullptr) << what;
  if (!in.plan) GTEST_SKIP() << what << ": kernels not built yet";
  ASSERT_TRUE(packedClassMatches(in.plan.get(), in.factors)) << what;
  if (!chirp(in.factors)) {
    EXPECT_EQ(static_cast<std::uint64_t>(2 * n), in.plan->workSize());
  }
  const std::int64_t bound = boundLength(in.factors, n);
  const long double factor = boundFactor(in.factors);
  checkInplace(*in.plan, {n, howmany, 2, 2 * n}, factor, what, bound);

  auto out = makeOoplace(*factory, 1, &dim, {howmany, 2 * n + 6, 0});
  ASSERT_TRUE(out.plan && packedClassMatches(out.plan.get(), out.factors)) << what;
  checkOoplace(*out.plan, {n, howmany, 2, 2 * n + 6}, {n, howmany, 2, 2 * n}, factor, what,
               bound);
}

// Vector mode: an interleaved batch of L + 3 in place (a full group of at least L transforms
// and a partial one, or one partial group), and out of place a strided source of spread
// transforms into packed rows (one transform per group).
TEST_P(LongLengths, Strided) {
  const std::int64_t n = GetParam();
  if (sizeof(Real) == 2 && n > kMaxHalfLength) GTEST_SKIP() << "beyond half precision";
  if (n > kMaxStridedLength) GTEST_SKIP() << "packed only";
  const std::int64_t howmany = L + 3;
  const Dim interleaved{n, 2 * howmany, 0};
  auto in = makeInplace(*factory, 1, &interleaved, {howmany, 2, 0});
  const std::string what = "n " + std::to_string(n) + " strided " + factorText(in.factors);
  ASSERT_EQ(kernelsPresent(in.factors.data(), false), in.plan != nullptr) << what;
  if (!in.plan) GTEST_SKIP() << what << ": kernels not built yet";
  if (radix16List(in.factors)) {
    EXPECT_NE(nullptr, dynamic_cast<InplaceCCVecRadix16*>(in.plan.get())) << what;
  }
  EXPECT_EQ(description(true, n, 'v', howmany), in.plan->toString());
  const std::int64_t bound = boundLength(in.factors, n);
  const long double factor = boundFactor(in.factors);
  checkInplaceOps(*in.plan, {Op::Forward, Op::BackwardScaled}, {n, howmany, 2 * howmany, 2},
                  factor, what, bound);

  const Dim spread{n, 4, 2};
  auto out = makeOoplace(*factory, 1, &spread, {2, 4 * n + 2, 0});
  ASSERT_TRUE(out.plan) << what;
  if (radix16List(out.factors)) {
    EXPECT_NE(nullptr, dynamic_cast<OoplaceCCVecRadix16*>(out.plan.get())) << what;
  }
  checkOoplaceOps(*out.plan, {Op::ForwardScaled, Op::Backward}, {n, 2, 4, 4 * n + 2},
                  {n, 2, 2, 2 * n}, factor, what, bound);
}

INSTANTIATE_TEST_SUITE_P(Table, LongLengths, ::testing::ValuesIn(kLongLengths),
                         [](const auto& param) { return "n" + std::to_string(param.param); });

// ---- one table, several plans ----------------------------------------------------------

// A second plan of the same length, with another batch and placement, gets the cached table
// from prepare, writes nothing into it (built while the table's other scalars hold a marker) and
// computes the same values as the first plan.
TEST(MultiPassPlans, PlansOfOneLengthShareTheCachedTable) {
  auto factory = makeTestFactory();
  // Two passes, three passes, radix 16 and a chirp-z length in every build.
  for (const std::int64_t n : {360, 3200, 32768, 1009}) {
    const Dim dim{n, 0, 0};
    FactorList fa, fb;
    TwidTable<Real> ta, tb;
    const std::uint64_t size = factory->prepareInplace(1, &dim, true, fa, ta);
    ASSERT_GT(size, 0u) << n;
    TwidTable<Real> table = unwrittenTable(size);
    ta = table;
    auto first = factory->makeInplace(1, &dim, {2, 0, 0}, true, fa.data(), ta);
    const std::string what = "n " + std::to_string(n) + " " + factorText(fa);
    if (!first) {
      ASSERT_FALSE(kernelsPresent(fa.data(), true)) << what;
      continue;
    }
    ASSERT_GE(table[0], Real(0)) << what;

    ASSERT_EQ(0u, factory->prepareOoplace(1, &dim, true, fb, tb)) << what;
    ASSERT_EQ(table, tb) << what;
    std::unique_ptr<OoplaceCC<Real>> second;
    EXPECT_EQ(size, firstScalarWrittenBy(table.get(), size, [&] {
      second = factory->makeOoplace(1, &dim, {1, 0, 0}, true, fb.data(), tb);
    })) << what << ": the scalar written again";
    ASSERT_TRUE(second) << what;

    std::vector<Real> x(static_cast<std::size_t>(4 * n)), y(static_cast<std::size_t>(2 * n));
    fillRandom(x.data(), {n, 2, 2, 2 * n}, 99);
    const std::vector<Real> source(x.begin() + 2 * n, x.end());
    std::vector<Real> w1(first->workSize()), w2(second->workSize());
    first->forward(x.data(), w1.data());
    second->forward(source.data(), y.data(), w2.data());
    for (std::size_t i = 0; i < y.size(); ++i)
      ASSERT_EQ(x[2 * static_cast<std::size_t>(n) + i], y[i]) << what << " scalar " << i;
  }
}

// The vector-mode radix-16 plans at n = 16·16·16 from an explicit list, so that every build runs
// them within the lengths its precision is tested at: an interleaved batch in place, spread
// transforms out of place.
TEST(MultiPassPlans, VectorModeRadix16FromAnExplicitList) {
  auto factory = makeTestFactory();
  const std::int32_t list[] = {3, 16, powerWord(16, 1), 16};
  const std::int64_t n = 4096, howmany = L + 3;
  const Dim interleaved{n, 2 * howmany, 0}, spread{n, 4, 2};
  const std::uint64_t size = twidTableSize(1, &interleaved, kInnerStrided, list);
  TwidTable<Real> t1 = unwrittenTable(size), t2 = unwrittenTable(size);
  auto in = buildInplaceCC<Real>(*factory, 1, &interleaved, {howmany, 0, 0}, list, t1);
  ASSERT_NE(nullptr, dynamic_cast<InplaceCCVecRadix16*>(in.get()));
  EXPECT_EQ(description(true, n, 'v', howmany), in->toString());
  checkInplace(*in, {n, howmany, 2 * howmany, 2}, 1, "in place");
  auto out = buildOoplaceCC<Real>(*factory, 1, &spread, {3, 4 * n + 2, 0}, list, t2);
  ASSERT_NE(nullptr, dynamic_cast<OoplaceCCVecRadix16*>(out.get()));
  checkOoplace(*out, {n, 3, 4, 4 * n + 2}, {n, 3, 2, 2 * n}, 1, "out of place");
}

// A batch of 0 transforms nothing and touches neither the data nor the scratch, in every plan
// family (direct, chirp-z, two- and three-pass, radix 16); its description prints 1 transform.
TEST(MultiPassPlans, EmptyBatchTouchesNothing) {
  auto factory = makeTestFactory();
  for (const std::int64_t n : {4, 23, 360, 3200, 32768}) {
    for (const std::int64_t stride : {0, 6}) {
      const Dim dim{n, stride, stride};
      auto in = makeInplace(*factory, 1, &dim, {0, 0, 0});
      auto out = makeOoplace(*factory, 1, &dim, {0, 0, 0});
      const std::string what = "n " + std::to_string(n) + " stride " + std::to_string(stride);
      ASSERT_TRUE(in.plan && out.plan) << what;
      EXPECT_EQ(description(true, n, stride == 0 ? 'b' : 'v', 1), in.plan->toString()) << what;
      Guarded<Real> data(static_cast<std::size_t>(3 * n)), other(static_cast<std::size_t>(3 * n));
      Guarded<Real> work(static_cast<std::size_t>(in.plan->workSize() + out.plan->workSize()));
      in.plan->forward(data.data(), work.data());
      in.plan->backwardScaled(&kScale, data.data(), work.data());
      out.plan->forward(data.data(), other.data(), work.data());
      out.plan->backwardScaled(&kScale, data.data(), other.data(), work.data());
      const auto none = [](std::size_t) { return false; };
      EXPECT_TRUE(data.gapsIntact(none) && other.gapsIntact(none) && work.gapsIntact(none))
          << what;
    }
  }
}

}  // namespace
}  // namespace kelo::fft::ptest

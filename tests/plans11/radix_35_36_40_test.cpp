// Lengths that need the vector radices 35, 36 and 40, end to end: through the factory in packed
// and strided layouts, and from explicit factor lists that put each of these radices into every
// pass a plan gives a vector kernel (the first pass plain or scaled, a middle pass twiddled in
// place, the last strided pass twiddled out of place).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/TwidLayout.hpp"
#include "factory/builders.hpp"
#include "factory/requests.hpp"
#include "factory/twidTableSize.hpp"
#include "tests/plans1d/support.hpp"

namespace kelo::fft::ptest {
namespace {

constexpr std::int64_t kMaxHalfLength = 4096;  // where half precision still means something

// The radices 35, 36 and 40 that run as vector passes in a plan of this list: every factor of a
// strided list; in a packed list all but the last, which is a row pass or a direct kernel.
std::vector<std::int32_t> newVectorRadices(const std::int32_t* list, bool strided) {
  std::vector<std::int32_t> found;
  const unsigned c = factorCount(list[0]);
  for (unsigned i = 1; i <= (strided ? c : c - 1); ++i)
    if (list[i] == 35 || list[i] == 36 || list[i] == 40) found.push_back(list[i]);
  return found;
}

std::string factorText(const std::int32_t* list) {
  std::string s = "[";
  for (unsigned i = 1; i <= factorCount(list[0]); ++i) s += (i > 1 ? " " : "") + std::to_string(list[i]);
  return s + "]";
}

// Packed: all four operations in place on a batch of 2, and out of place from a source with a
// gap between its transforms.
template <class MakeIn, class MakeOut>
void runPacked(std::int64_t n, MakeIn makeIn, MakeOut makeOut, const std::string& what) {
  auto in = makeIn();
  ASSERT_TRUE(in) << what;
  checkInplace(*in, {n, 2, 2, 2 * n}, 1, what);
  auto out = makeOut();
  ASSERT_TRUE(out) << what;
  checkOoplace(*out, {n, 2, 2, 2 * n + 6}, {n, 2, 2, 2 * n}, 1, what);
}

// Strided: an interleaved batch of L + 3 in place (full and partial column groups), and spread
// transforms out of place into packed rows.
template <class MakeIn, class MakeOut>
void runStrided(std::int64_t n, MakeIn makeIn, MakeOut makeOut, const std::string& what) {
  const std::int64_t howmany = L + 3;
  auto in = makeIn(Dim{n, 2 * howmany, 0}, Dim{howmany, 2, 0});
  ASSERT_TRUE(in) << what;
  checkInplace(*in, {n, howmany, 2 * howmany, 2}, 1, what);
  auto out = makeOut(Dim{n, 4, 2}, Dim{2, 4 * n + 2, 0});
  ASSERT_TRUE(out) << what;
  checkOoplace(*out, {n, 2, 4, 4 * n + 2}, {n, 2, 2, 2 * n}, 1, what);
}

// ---- through the factory ---------------------------------------------------------------

struct Request {
  std::int64_t n;
  bool strided;
};

// Lengths whose split takes one of the three radices as a vector pass, single, first, middle or
// last (from the split maps or the factorizers, which differ per build).
const Request kRequests[] = {
    {35, true},    {36, true},    {40, true},     {700, true},    {756, true},    {1000, true},
    {1400, true},  {4860, true},  {14000, true},  {29400, true},  {525, false},   {640, false},
    {700, false},  {756, false},  {800, false},   {864, false},   {960, false},   {2800, false},
    {6860, false}, {14000, false}, {17500, false},
};

FactorList splitOf(CCFactory& factory, const Request& r) {
  FactorList factors;
  TwidTable<Real> none;
  const Dim probe{r.n, r.strided ? 6 : 0, 0};
  factory.prepareInplace(1, &probe, false, factors, none);
  return factors;
}

// The table keeps its purpose in every build: each of the three radices runs as a vector pass
// in some packed and in some strided length of it.
TEST(FactoryLengthsTable, TakesEachRadixPackedAndStrided) {
  auto factory = makeTestFactory();
  for (const bool strided : {false, true})
    for (const std::int32_t radix : {35, 36, 40}) {
      bool found = false;
      for (const Request& r : kRequests) {
        if (r.strided != strided || (sizeof(Real) == 2 && r.n > kMaxHalfLength)) continue;
        const std::vector<std::int32_t> used = newVectorRadices(splitOf(*factory, r).data(), strided);
        found = found || std::find(used.begin(), used.end(), radix) != used.end();
      }
      EXPECT_TRUE(found) << "radix " << radix << (strided ? " strided" : " packed");
    }
}

class FactoryLengths : public ::testing::TestWithParam<Request> {
 protected:
  std::unique_ptr<CCFactory> factory = makeTestFactory();
};

TEST_P(FactoryLengths, RunThroughTheFactory) {
  const auto [n, strided] = GetParam();
  if (sizeof(Real) == 2 && n > kMaxHalfLength) GTEST_SKIP() << "beyond half precision";
  const FactorList factors = splitOf(*factory, GetParam());
  const std::string what =
      "n " + std::to_string(n) + (strided ? " strided " : " packed ") + factorText(factors.data());
  if (strided) {
    runStrided(
        n,
        [&](Dim d, Dim b) { return makeInplace(*factory, 1, &d, b).plan; },
        [&](Dim d, Dim b) { return makeOoplace(*factory, 1, &d, b).plan; }, what);
  } else {
    const Dim d{n, 0, 0};
    runPacked(
        n, [&] { return makeInplace(*factory, 1, &d, {2, 0, 0}).plan; },
        [&] { return makeOoplace(*factory, 1, &d, {2, 2 * n + 6, 0}).plan; }, what);
  }
}

std::string requestName(const ::testing::TestParamInfo<Request>& info) {
  return std::string(info.param.strided ? "strided" : "packed") + std::to_string(info.param.n);
}

INSTANTIATE_TEST_SUITE_P(Table, FactoryLengths, ::testing::ValuesIn(kRequests), requestName);

// ---- explicit factor lists -------------------------------------------------------------

struct ListCase {
  std::vector<std::int32_t> factors;  // first pass first
  bool strided;
};

// Each radix first and last in a strided two-pass plan, in the middle of a strided and of a
// packed three-pass plan, and first in a packed two-pass plan (whose last pass is a row pass).
const ListCase kLists[] = {
    {{35, 36}, true},    {{36, 40}, true},    {{40, 35}, true},    {{5, 35, 4}, true},
    {{5, 36, 7}, true},  {{3, 40, 7}, true},  {{35, 16}, false},   {{36, 16}, false},
    {{40, 16}, false},   {{3, 35, 4}, false}, {{3, 36, 5}, false}, {{3, 40, 7}, false},
};

class ExplicitLists : public ::testing::TestWithParam<ListCase> {
 protected:
  std::unique_ptr<CCFactory> factory = makeTestFactory();
};

TEST_P(ExplicitLists, RunEveryPassPosition) {
  const ListCase& c = GetParam();
  std::vector<std::int32_t> list = {static_cast<std::int32_t>(c.factors.size())};
  list.insert(list.end(), c.factors.begin(), c.factors.end());
  std::int64_t n = 1;
  for (std::int32_t r : c.factors) n *= r;
  const std::string what =
      "n " + std::to_string(n) + (c.strided ? " strided " : " packed ") + factorText(list.data());
  const std::uint8_t inner = c.strided ? kInnerStrided : kInnerContiguous;
  const auto makeIn = [&](Dim d, Dim b) {
    TwidTable<Real> t = unwrittenTable(twidTableSize(1, &d, inner, list.data()));
    return buildInplaceCC<Real>(*factory, 1, &d, b, list.data(), t);
  };
  const auto makeOut = [&](Dim d, Dim b) {
    TwidTable<Real> t = unwrittenTable(twidTableSize(1, &d, inner, list.data()));
    return buildOoplaceCC<Real>(*factory, 1, &d, b, list.data(), t);
  };
  if (c.strided) {
    runStrided(n, makeIn, makeOut, what);
  } else {
    const Dim d{n, 0, 0};
    runPacked(
        n, [&] { return makeIn(d, {2, 0, 0}); }, [&] { return makeOut(d, {2, 2 * n + 6, 0}); }, what);
  }
}

std::string listName(const ::testing::TestParamInfo<ListCase>& info) {
  std::string s = info.param.strided ? "strided" : "packed";
  for (std::int32_t r : info.param.factors) s += "_" + std::to_string(r);
  return s;
}

INSTANTIATE_TEST_SUITE_P(Table, ExplicitLists, ::testing::ValuesIn(kLists), listName);

}  // namespace
}  // namespace kelo::fft::ptest

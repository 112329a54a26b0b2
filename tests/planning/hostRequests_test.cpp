// What make accepts from a host: factor lists that describe the request (the factorizers' own or
// other splits into this build's radices), dimension counts a host can have, and batches without
// negative distances. Everything else gives no plan, before anything is locked, read past the
// request or built.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "factory/factorList.hpp"
#include "factory/radixSets.hpp"
#include "factory/requests.hpp"
#include "tests/plans1d/support.hpp"

namespace kelo::fft::ptest {
namespace {

using Words = std::vector<std::int32_t>;
constexpr std::int32_t p16(std::int32_t k) { return powerWord(16, k); }

// An unwritten table of the size the list needs; a list that does not describe the request gets
// one of 1024 scalars.
TwidTable<Real> tableFor(const CCFactory& f, const Dim& dim, bool ooplace, const Words& list) {
  const std::uint8_t kind = ooplace ? innerKindOoplace(1, &dim) : innerKindInplace(1, &dim);
  if (!factorListDescribes(1, &dim, kind, list.data())) return unwrittenTable(1024);
  return unwrittenTable(ooplace ? f.twidSizeOoplace(1, &dim, list.data())
                                : f.twidSizeInplace(1, &dim, list.data()));
}

struct Forged {
  const char* what;
  Dim dim;
  Words list;
};

std::vector<Forged> forgedLists() {
  FactorList for64;
  TwidTable<Real> none;
  const Dim d64{64, 0, 0};
  makeTestFactory()->prepareInplace(1, &d64, false, for64, none);
  return {
      {"a list prepared for 64, made with 65", {65, 0, 0}, for64},
      {"a direct list for a length without a direct kernel", {200, 0, 0}, {1, 200}},
      {"a direct length other than n", {65, 0, 0}, {1, 72}},
      {"a product other than n", {100, 0, 0}, {2, 8, 8}},
      {"four factors", {64, 0, 0}, {4, 2, 2, 4, 4}},
      {"header bits above the flag", {64, 0, 0}, {0x201, 64}},
      {"a radix the build lacks", {68, 0, 0}, {2, 17, 4}},
      {"a last radix without a row twiddle pass", {44, 0, 0}, {2, 4, 11}},
      {"radix 1 in a split", {64, 0, 0}, {2, 1, 64}},
      {"a power word of exponent 0", {16, 0, 0}, {3, 4, p16(0), 4}},
      {"a radix-8 power word", {8192, 0, 0}, {3, 8, powerWord(8, 2), 16}},
      {"a power word first", {4096, 0, 0}, {2, p16(2), 16}},
      {"a product beyond 64 bits", {4096, 0, 0}, {3, 16, p16(14), 16}},
      {"a convolution shorter than 2n - 1", {33, 0, 0}, {1 | kBluesteinFlag, 64}},
      {"a convolution length without a direct kernel", {50, 0, 0}, {1 | kBluesteinFlag, 200}},
      {"a convolution split that is not contiguous", {20, 0, 0}, {2 | kBluesteinFlag, 4, 11}},
      {"the list of an unplannable request", {64, 0, 0}, {0}},
      {"a strided length that is no vector radix", {44, 6, 6}, {1, 44}},
      {"a strided list one short", {96, 6, 6}, {2, 8, 8}},
      // Words are signed: a negative word is no header, radix, length or power word, even where
      // the signs cancel in the product.
      {"a negative header word", {64, 0, 0}, {-1, 64}},
      {"a negative header word with a valid low byte", {64, 0, 0}, {-255, 8, 8}},
      {"a negative direct length", {64, 0, 0}, {1, -64}},
      {"two negative radices", {64, 0, 0}, {2, -8, -8}},
      {"a negative last radix", {64, 0, 0}, {3, -2, 4, -8}},
      {"a negative strided radix", {64, 6, 6}, {2, -8, -8}},
      {"a power word with the sign bit", {4096, 0, 0}, {3, 16, INT32_MIN | p16(1), 16}},
      {"a negative convolution length", {33, 0, 0}, {1 | kBluesteinFlag, -72}},
  };
}

TEST(HostRequests, ForgedListsGiveNoPlan) {
  auto f = makeTestFactory();
  for (const Forged& k : forgedLists()) {
    for (const bool share : {false, true}) {
      TwidTable<Real> in = tableFor(*f, k.dim, false, k.list);
      TwidTable<Real> out = tableFor(*f, k.dim, true, k.list);
      EXPECT_EQ(f->makeInplace(1, &k.dim, {1, 0, 0}, share, k.list.data(), in), nullptr) << k.what;
      EXPECT_EQ(f->makeOoplace(1, &k.dim, {1, 0, 0}, share, k.list.data(), out), nullptr) << k.what;
    }
  }
}

// Every split of n into this build's radices that the check accepts plans and computes the
// transform, in place and out of place; the lists the factorizers write are among them.
std::vector<Words> acceptedLists(const Dim& dim, std::uint8_t innerKind) {
  std::vector<std::int32_t> words(vectorRadices.begin() + 1, vectorRadices.end());
  const std::vector<std::int32_t> powers = {p16(1), p16(2)};
  std::vector<Words> lists, candidates = {{1, std::int32_t(dim.n)}};
  for (std::int32_t a : words)
    for (std::int32_t b : words) {
      candidates.push_back({2, a, b});
      for (std::int32_t c : words) candidates.push_back({3, a, b, c});
      for (std::int32_t p : powers) candidates.push_back({3, a, p, b});
    }
  for (const Words& w : candidates)
    if (factorListDescribes(1, &dim, innerKind, w.data())) lists.push_back(w);
  return lists;
}

std::string text(const Words& w) {
  std::string s;
  for (std::int32_t x : w) s += std::to_string(x) + " ";
  return s;
}

TEST(HostRequests, EveryAcceptedSplitComputesTheTransform) {
  auto f = makeTestFactory();
  struct Case {
    Dim dim;
    std::int64_t inStride, outStride;  // effective element strides
  };
  const Case cases[] = {{{96, 0, 0}, 2, 2},
                        {{1024, 0, 0}, 2, 2},
                        {{96, 6, 4}, 6, 4},
                        {{768, 6, 4}, 6, 4},
                        {{1024, 6, 4}, 6, 4}};
  for (const Case& k : cases) {
    const std::int64_t n = k.dim.n;
    const Layout in{n, 2, k.inStride, k.inStride * n}, out{n, 2, k.outStride, k.outStride * n};
    const Dim batch{2, in.dist, out.dist};
    const std::uint8_t kind = innerKindOoplace(1, &k.dim);
    FactorList own;
    TwidTable<Real> none;
    f->prepareOoplace(1, &k.dim, false, own, none);
    const std::vector<Words> lists = acceptedLists(k.dim, kind);
    EXPECT_GT(lists.size(), 5u);
    EXPECT_NE(std::find(lists.begin(), lists.end(), Words(own.begin(), own.end())), lists.end())
        << text(own);
    for (const Words& list : lists) {
      const std::string what = "n " + std::to_string(n) + " stride " +
                               std::to_string(k.dim.istride) + " list " + text(list);
      TwidTable<Real> tin = tableFor(*f, k.dim, false, list);
      TwidTable<Real> tout = tableFor(*f, k.dim, true, list);
      auto inPlan = f->makeInplace(1, &k.dim, batch, false, list.data(), tin);
      auto outPlan = f->makeOoplace(1, &k.dim, batch, false, list.data(), tout);
      ASSERT_TRUE(inPlan && outPlan) << what;
      checkInplaceOps(*inPlan, {Op::Forward}, in, 2, what);
      checkOoplaceOps(*outPlan, {Op::BackwardScaled}, in, out, 2, what);
      if (HasFatalFailure()) return;
    }
  }
}

// A convolution list may choose any valid split of any length from 2n - 1 on. Shared tables are
// cached by lengths alone, sized for the list prepare writes: with share only that list plans.
TEST(HostRequests, OtherConvolutionSplitsComputeTheTransform) {
  auto f = makeTestFactory();
  const Dim dim{20, 0, 0};
  FactorList prepared;
  TwidTable<Real> none;
  f->prepareInplace(1, &dim, false, prepared, none);
  const Words lists[] = {{1 | kBluesteinFlag, 45}, {1 | kBluesteinFlag, 40},
                         {2 | kBluesteinFlag, 8, 8}, {3 | kBluesteinFlag, 2, 3, 7}};
  for (const Words& list : lists) {
    TwidTable<Real> t = tableFor(*f, dim, false, list);
    auto p = f->makeInplace(1, &dim, {2, 0, 0}, false, list.data(), t);
    ASSERT_TRUE(p) << text(list);
    checkInplace(*p, {20, 2, 2, 40}, 2, text(list), 64);
    TwidTable<Real> shared = tableFor(*f, dim, false, list);
    const bool isPrepared = Words(prepared.begin(), prepared.end()) == list;
    EXPECT_EQ(bool(f->makeInplace(1, &dim, {2, 0, 0}, true, list.data(), shared)), isPrepared)
        << text(list);
  }
}

// The all-ones count marks the column requests of composite plans: from a host it reads nothing
// of the one record behind the pointer and gives the list [0], size 0 and no plan.
TEST(HostRequests, TheColumnRequestCountIsRefused) {
  auto f = makeTestFactory();
  const std::uint64_t column = ~std::uint64_t{0};
  test::Guarded<Dim> start(1, test::GuardedBytes::Side::Start), end(1);
  for (test::Guarded<Dim>* g : {&start, &end}) {
    (*g)[0] = {64, 0, 0};
    const Dim* dims = g->data();
    const std::int32_t list[] = {1, 64};
    for (const bool share : {false, true}) {
      TwidTable<Real> twid = unwrittenTable(64);
      EXPECT_EQ(f->makeInplace(column, dims, {1, 0, 0}, share, list, twid), nullptr);
      EXPECT_EQ(f->makeOoplace(column, dims, {1, 0, 0}, share, list, twid), nullptr);
      FactorList a, b;
      TwidTable<Real> none;
      EXPECT_EQ(f->prepareInplace(column, dims, share, a, none), 0u);
      EXPECT_EQ(f->prepareOoplace(column, dims, share, b, none), 0u);
      EXPECT_EQ(a, Words{0});
      EXPECT_EQ(b, Words{0});
    }
    EXPECT_EQ(f->twidSizeInplace(column, dims, nullptr), 0u);
    EXPECT_EQ(f->twidSizeOoplace(column, dims, nullptr), 0u);
  }
}

// A negative batch distance on either side gives no plan, in place as well (whose output
// distance is not used otherwise) and in vector mode.
TEST(HostRequests, NegativeBatchDistancesGiveNoPlan) {
  auto f = makeTestFactory();
  for (const Dim dim : {Dim{64, 0, 0}, Dim{100, 0, 0}, Dim{23, 0, 0}, Dim{64, 6, 6}}) {
    for (const Dim batch : {Dim{3, -2 * dim.n, 0}, Dim{3, 0, -2 * dim.n}, Dim{1, -2, -2}}) {
      const std::string what = "n " + std::to_string(dim.n) + " idist " +
                               std::to_string(batch.istride) + " odist " + std::to_string(batch.ostride);
      auto in = makeInplace(*f, 1, &dim, batch);
      auto out = makeOoplace(*f, 1, &dim, batch);
      EXPECT_EQ(in.plan, nullptr) << what;
      EXPECT_EQ(out.plan, nullptr) << what;
    }
  }
  // No dimension, no distance is read: the trivial plans.
  const std::int32_t none[] = {0};
  TwidTable<Real> twid;
  EXPECT_NE(f->makeInplace(0, nullptr, {1, -2, -2}, false, none, twid), nullptr);
}

}  // namespace
}  // namespace kelo::fft::ptest

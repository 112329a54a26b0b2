// The complex factory on the host's road: construction, prepare, make, table sizes, the trivial
// plans, and requests that cannot be planned.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "core/DataCache.hpp"
#include "factory/FftSeqFactoryCC.hpp"
#include "factory/FftSeqFactoryRC.hpp"
#include "factory/makers.hpp"
#include "factory/requests.hpp"
#include "tests/planning/build_values.hpp"

namespace kelo::fft::test {
namespace {

using Complex = std::complex<Real>;
using seq::FftSeqFactoryCC;
using Words = std::vector<std::int32_t>;

std::unique_ptr<FftSeqFactoryCC<Real>> newFactory(const Configuration& config = {}) {
  return std::make_unique<FftSeqFactoryCC<Real>>(config);
}

// Value-initialises every scalar, then makes the first one negative, the mark by which a host
// hands over a table nobody has written yet. size must be at least 1, because t[0] is set
// unconditionally.
TwidTable<Real> newTable(std::uint64_t size) {
  TwidTable<Real> t(new Real[size]());
  t[0] = Real(-1);
  return t;
}

// Held as a std::string so that a string literal on its left can be joined to it with +.
const std::string bits = kBitsText;

TEST(FactoryConstruction, TakesConfiguredCacheSizesOrDetectsThem) {
  Configuration unset;
  // Zero and a negative size both count as not configured, so each falls back to the detected
  // value.
  unset.set(Parameter::L1DataCacheKiB, 0);
  unset.set(Parameter::L2DataCacheKiB, -5);
  const auto detected = newFactory(unset);
  EXPECT_EQ(detected->l1Size(), detectDataCache(1)[0]);
  EXPECT_EQ(detected->l2Size(), detectDataCache(2)[0]);
  // The modulus comes from the level 3 detection here and again below, where both cache sizes are
  // configured.
  EXPECT_EQ(detected->conflictModulus(), detectDataCache(3)[3]);

  Configuration set;
  set.set(Parameter::L1DataCacheKiB, 48);
  set.set(Parameter::L2DataCacheKiB, 2048);
  const auto configured = newFactory(set);
  EXPECT_EQ(configured->l1Size(), 48);
  EXPECT_EQ(configured->l2Size(), 2048);
  EXPECT_EQ(configured->conflictModulus(), detectDataCache(3)[3]);
}

TEST(FactoryConstruction, MakersReturnBothFactoriesAligned) {
  // The template arguments choose the factory: complex input gives the CC one, real input the RC
  // one.
  const auto cc = seq::makeFactory_avx512<Real, Complex, Complex>(Configuration{});
  const auto rc = seq::makeFactory_avx512<Real, Real, Complex>(Configuration{});
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(cc.get()) % 64, 0u);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(rc.get()) % 64, 0u);
  EXPECT_EQ(cc->toString(), "FftSeqFactoryCC<float" + bits + "_t>(avx512)");
  EXPECT_EQ(rc->toString(), "FftSeqFactoryRC<float" + bits + "_t>(avx512)");
  EXPECT_EQ(cc->constantOne(), 1);
  EXPECT_EQ(rc->constantOne(), 1);
  EXPECT_EQ(cc->complexFactory(), nullptr);
  ASSERT_NE(rc->complexFactory(), nullptr);
  // The complex factory reported is the one the real factory plans through: a table registered
  // through the real factory is handed back by the reported factory's shared prepare.
  const Dim d{100, 0, 0};
  // Eight scalars are far fewer than length 100 needs, which does no harm because only the
  // pointer's identity is compared.
  TwidTable<Real> registered = newTable(8);
  rc->lockTwidTable(1, &d, kInnerContiguous, registered).release();
  FactorList list;
  TwidTable<Real> found;
  // Size 0 tells the host to allocate nothing, since found has been filled from the cache.
  EXPECT_EQ(rc->complexFactory()->prepareInplace(1, &d, true, list, found), 0u);
  EXPECT_EQ(found, registered);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(rc->complexFactory()) % 64, 0u);
  EXPECT_EQ(rc->complexFactory()->toString(), cc->toString());
  TwidTable<Real> twid;
  // dims is null although the count is 1, so the null result must come without reading a record.
  EXPECT_EQ(cc->makeC2rPlan(1, nullptr, Dim{1, 0, 0}, nullptr, twid), nullptr);
}

TEST(FactoryPrepare, AppendsTheListAndReportsTheTableSize) {
  const auto f = newFactory();
  const Dim d{100, 0, 0};
  // The list already holds an earlier request's list, which prepare keeps and sizes nothing from.
  FactorList list = {1, 64};
  TwidTable<Real> twid;
  // byBuild takes its values in the order single, half, double precision.
  EXPECT_EQ(f->prepareInplace(1, &d, false, list, twid), byBuild<std::uint64_t>(208, 320, 152));
  // The appended part is a header holding the number of factors, then the factors themselves: 2,
  // 10, 10 for 10 * 10 = 100, or 2, 25, 4 for 25 * 4 = 100.
  ASSERT_EQ(list,
            byBuild(Words{1, 64, 2, 10, 10}, Words{1, 64, 2, 10, 10}, Words{1, 64, 2, 25, 4}));
  // The size functions read from a request's own header, so the two words of the earlier list are
  // skipped.
  EXPECT_EQ(f->twidSizeInplace(1, &d, list.data() + 2), byBuild<std::uint64_t>(208, 320, 152));

  // Input is packed and output has stride 6. This changes the table size in every build, and in
  // double precision the split as well.
  const Dim strided{100, 0, 6};
  EXPECT_EQ(f->prepareOoplace(1, &strided, false, list, twid),
            byBuild<std::uint64_t>(176, 192, 168));
  ASSERT_EQ(list, byBuild(Words{1, 64, 2, 10, 10, 2, 10, 10}, Words{1, 64, 2, 10, 10, 2, 10, 10},
                          Words{1, 64, 2, 25, 4, 2, 10, 10}));
  // Offset 5 is the two earlier words plus the three of the in-place list.
  EXPECT_EQ(f->twidSizeOoplace(1, &strided, list.data() + 5),
            byBuild<std::uint64_t>(176, 192, 168));
  EXPECT_EQ(f->twidSizeInplace(0, nullptr, nullptr), 0u);
  EXPECT_EQ(f->twidSizeOoplace(0, nullptr, nullptr), 0u);
}

TEST(FactoryPrepare, CountZeroLeavesEverythingAlone) {
  const auto f = newFactory();
  FactorList list = {};
  TwidTable<Real> twid = newTable(4);
  const Real* before = twid.get();
  EXPECT_EQ(f->prepareInplace(0, nullptr, true, list, twid), 0u);
  EXPECT_EQ(f->prepareOoplace(0, nullptr, true, list, twid), 0u);
  // An empty request leaves no words at all, unlike one that cannot be planned, which leaves a
  // single 0.
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(twid.get(), before);
}

TEST(FactoryPrepare, ATableBroughtInWithShareReportsNoSize) {
  const auto f = newFactory();
  const Dim d{100, 0, 0};
  TwidTable<Real> twid = newTable(512);
  FactorList shared, unshared;
  EXPECT_EQ(f->prepareInplace(1, &d, true, shared, twid), 0u);  // a miss, but a table is there
  // Without share the size is reported even though twid already holds a table.
  EXPECT_EQ(f->prepareInplace(1, &d, false, unshared, twid), byBuild<std::uint64_t>(208, 320, 152));
  EXPECT_EQ(shared, unshared);
}

TEST(FactoryPrepare, InvalidRequestsGiveTheListZero) {
  const auto f = newFactory();
  // make, without share, is given a list that describes the request's lengths all the same, so
  // that only its own checks of the request can refuse it: the chirp-z list of 17 (convolution
  // length 33) covers every length up to 17, 0 and -4 included, and [1][8] splits 8 whatever its
  // strides.
  struct InvalidCase {
    std::vector<Dim> dims;
    // One list per dimension, back to back. In 258 = 256 + 2 the low byte says that two factors
    // follow, 11 * 3 = 33, and the bit above it marks a convolution.
    Words describing;
  };
  const std::vector<InvalidCase> cases = {
      {{{0, 0, 0}}, {258, 11, 3}},
      {{{-4, 0, 0}}, {258, 11, 3}},
      {{{8, -2, 0}}, {1, 8}},
      {{{8, 0, -2}}, {1, 8}},
      {{{0, 2, 2}, {8, 0, 0}}, {258, 11, 3, 1, 8}},
  };
  for (const InvalidCase& c : cases) {
    const std::uint64_t count = c.dims.size();
    for (bool ooplace : {false, true}) {
      FactorList list;
      TwidTable<Real> twid;
      const Dim* dims = c.dims.data();
      const std::uint64_t size = ooplace ? f->prepareOoplace(count, dims, true, list, twid)
                                         : f->prepareInplace(count, dims, true, list, twid);
      EXPECT_EQ(size, 0u);
      // A single 0 stands for the whole request, also in the last case, where only the first of
      // two dimensions is invalid.
      EXPECT_EQ(list, Words{0});
      // With a table supplied, its absence cannot be the reason for the refusal.
      TwidTable<Real> table = newTable(4096);
      const std::int32_t* describing = c.describing.data();
      // Comparing with nullptr inside each branch gives both the type bool, as the two plan types
      // differ.
      const bool made =
          ooplace ? f->makeOoplace(count, dims, Dim{1, 0, 0}, false, describing, table) != nullptr
                  : f->makeInplace(count, dims, Dim{1, 0, 0}, false, describing, table) != nullptr;
      EXPECT_FALSE(made) << "n = " << c.dims[0].n << ", count " << count << ", ooplace " << ooplace;
    }
  }
}

TEST(FactoryMake, CountZeroGivesTheTrivialPlans) {
  const auto f = newFactory();
  const Dim d{100, 0, 0};
  TwidTable<Real> registered = newTable(8);
  f->lockTwidTable(1, &d, kInnerContiguous, registered).release();
  // The list [0] and the batch count of -5 would each be refused for a real request; with no
  // dimensions neither matters.
  const std::int32_t invalid[] = {0};
  TwidTable<Real> twid = newTable(8);
  const Real* before = twid.get();
  const auto in = f->makeInplace(0, nullptr, Dim{-5, 0, 0}, true, invalid, twid);
  const auto out = f->makeOoplace(0, nullptr, Dim{-5, 0, 0}, true, invalid, twid);
  ASSERT_NE(in, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(twid.get(), before);
  // The first scalar is still negative, so the table still counts as unwritten.
  EXPECT_EQ(twid[0], Real(-1));
  EXPECT_EQ(in->toString(), "InplaceCCNull");
  EXPECT_EQ(out->toString(), "OoplaceCCNull");
  // No scratch is needed, which is why the calls below may pass null for it.
  EXPECT_EQ(in->workSize(), 0u);
  EXPECT_EQ(out->workSize(), 0u);
  EXPECT_EQ(in->constantOne(), 1);
  EXPECT_EQ(out->constantOne(), 1);
  // Nothing is read or written, null pointers included.
  in->forward(nullptr, nullptr);
  in->backward(nullptr, nullptr);
  in->forwardScaled(nullptr, nullptr, nullptr);
  in->backwardScaled(nullptr, nullptr, nullptr);
  out->forward(nullptr, nullptr, nullptr);
  out->backward(nullptr, nullptr, nullptr);
  out->forwardScaled(nullptr, nullptr, nullptr, nullptr);
  out->backwardScaled(nullptr, nullptr, nullptr, nullptr);
  // No lock was taken and the cache's entry is left as it was: a later shared prepare still
  // receives the table registered before.
  FactorList list;
  TwidTable<Real> found;
  EXPECT_EQ(f->prepareInplace(1, &d, true, list, found), 0u);
  EXPECT_EQ(found, registered);
}

TEST(FactoryMake, RefusesForgedListsAndNegativeBatches) {
  const auto f = newFactory();
  const Dim d{64, 0, 0};
  const std::int32_t forged[] = {0};
  // This list describes length 64 by a single factor, so the last two calls turn on the batch
  // count of -1, not on the list.
  const std::int32_t good[] = {1, 64};
  TwidTable<Real> twid;
  EXPECT_EQ(f->makeInplace(1, &d, Dim{1, 0, 0}, false, forged, twid), nullptr);
  EXPECT_EQ(f->makeOoplace(1, &d, Dim{1, 0, 0}, false, forged, twid), nullptr);
  EXPECT_EQ(f->makeInplace(1, &d, Dim{-1, 0, 0}, false, good, twid), nullptr);
  EXPECT_EQ(f->makeOoplace(1, &d, Dim{-1, 0, 0}, false, good, twid), nullptr);
}

// Random requests, valid or not, run through prepare and make without harm.
TEST(FactoryFuzz, RandomRequestsNeverCrash) {
  // One factory serves all iterations, so shared requests meet whatever earlier ones left in its
  // cache.
  const auto f = newFactory();
  // The fixed seed repeats the same requests on each run, so a failing iteration can be
  // reproduced.
  std::mt19937_64 rng(20261217);
  // Both ends are included: pick(0, 9) == 0 holds once in ten draws on average.
  const auto pick = [&](std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng);
  };
  for (int iter = 0; iter < 3000; ++iter) {
    const std::uint64_t count = static_cast<std::uint64_t>(pick(0, 4));
    std::vector<Dim> dims(count);
    for (Dim& d : dims) {
      d.n = pick(0, 9) == 0 ? pick(-3, 1) : pick(1, 3000);
      // About one length in 201 lies within 5 of the largest 64-bit value, where a plain 2n - 1
      // would overflow.
      if (pick(0, 200) == 0) d.n = std::numeric_limits<std::int64_t>::max() - pick(0, 5);
      // Strides count scalars, two to a complex value, hence the even numbers; about one in ten is
      // negative and so invalid.
      d.istride = pick(0, 9) == 0 ? -2 : 2 * pick(0, 3);
      d.ostride = pick(0, 9) == 0 ? -4 : 2 * pick(0, 3);
    }
    const bool share = pick(0, 1) == 1, ooplace = pick(0, 1) == 1;
    FactorList list;
    TwidTable<Real> twid;
    const std::uint64_t size = ooplace ? f->prepareOoplace(count, dims.data(), share, list, twid)
                                       : f->prepareInplace(count, dims.data(), share, list, twid);
    if (count == 0) {
      ASSERT_TRUE(list.empty());
      ASSERT_EQ(size, 0u);
      continue;
    }
    ASSERT_FALSE(list.empty());
    if (list[0] == 0) {
      ASSERT_EQ(list.size(), 1u);
      ASSERT_EQ(size, 0u);
    } else {
      // Walks from header to header; the mask drops the convolution flag. For two dimensions with
      // [2, 10, 10, 1, 64], pos goes 0, 3, 5 and must end exactly at the list's size.
      std::size_t pos = 0;
      for (std::uint64_t i = 0; i < count; ++i) pos += 1 + (list[pos] & 0xff);
      ASSERT_EQ(pos, list.size());
    }
    // A table that prepare found in the cache is kept. From 2^24 scalars on nothing is allocated,
    // so make also meets requests whose table is missing.
    if (size > 0 && size < (1u << 24) && !twid) twid = newTable(size);
    // Negative and zero batch counts are drawn too.
    const Dim batch{pick(-2, 5), 0, 0};
    // The result is dropped, since a plan and a refusal are equally acceptable here. Requests
    // whose list is [0] reach make as well.
    if (ooplace)
      f->makeOoplace(count, dims.data(), batch, share, list.data(), twid);
    else
      f->makeInplace(count, dims.data(), batch, share, list.data(), twid);
  }
}

}  // namespace
}  // namespace kelo::fft::test

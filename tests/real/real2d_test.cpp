// Two-dimensional real transforms through the real maker's factory, end to end against the exact
// reference: innermost lengths on both sides of the paired / half-length boundary, outer lengths
// of one, two and three radices and a chirp-z length, packed and padded layouts, batches of 0, 1
// and 3, in and out of place, all four operations; the class choice, defaults and descriptions;
// and the twiddle table, written once whatever it held before.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/TwidLayout.hpp"
#include "factory/requests.hpp"
#include "plans/real/C2rStages.hpp"
#include "plans/real/RCColumns.hpp"
#include "tests/real/grid.hpp"
#include "tests/support/guarded.hpp"

namespace kelo::fft::rtest {
namespace {

using kelo::test::Guarded;

// The plans take the scale by address. Since 0.75 is exact in binary, the reference is multiplied
// by the very same number; and since it is not 1, an operation that ignored it would miss the
// reference by a third.
const Real kScale = Real(0.75);

struct Run {
  bool backward, scaled;
  const char* name;
};
const Run kRuns[] = {{false, false, "forward"},
                     {true, false, "backward"},
                     {false, true, "forwardScaled"},
                     {true, true, "backwardScaled"}};

// The references of the items of one shape: every check fills its items from the same seeds.
class References {
 public:
  References(std::int64_t n0, std::int64_t n) : n0_(n0), n_(n) {}
  // A reference is computed on first use and kept unscaled. The key holds direction and item only,
  // so `in` is ignored once an entry exists; this works because both placements fill from one
  // seed, and fillGrid draws its values in the same order whatever the strides. An empty vector
  // marks an entry not yet computed.
  const std::vector<Cx>& of(const std::vector<Cx>& in, std::int64_t item, bool backward) {
    std::vector<Cx>& ref = refs_[{backward, item}];
    if (ref.empty())
      ref = backward ? referenceBackward2d(in, n0_, n_) : referenceForward2d(in, n0_, n_);
    return ref;
  }

 private:
  std::int64_t n0_, n_;
  std::map<std::pair<bool, std::int64_t>, std::vector<Cx>> refs_;
};

struct Shape {
  std::int64_t n0, n1;
  bool padded;
  std::int64_t howmany;

  std::string text(bool inplace, const char* op) const {
    return std::to_string(n0) + "x" + std::to_string(n1) + (padded ? " padded" : " packed") +
           " b" + std::to_string(howmany) + (inplace ? " in place " : " out of place ") + op;
  }
};

// The overload for plans that work in place: one pointer is both source and destination, which is
// also what tells it apart from the overload below.
template <class Plan>
void runOn(const Plan& plan, const Run& run, Real* data, Real* work) {
  if (run.backward && run.scaled) plan.backwardScaled(&kScale, data, work);
  else if (run.backward) plan.backward(data, work);
  else if (run.scaled) plan.forwardScaled(&kScale, data, work);
  else plan.forward(data, work);
}

void runOn(const OoplaceRC<Real>& plan, const Run& run, const Real* src, Real* dst, Real* work) {
  if (run.backward && run.scaled) plan.backwardScaled(&kScale, src, dst, work);
  else if (run.backward) plan.backward(src, dst, work);
  else if (run.scaled) plan.forwardScaled(&kScale, src, dst, work);
  else plan.forward(src, dst, work);
}

// The output side is read opposite to the input: a backward run leaves real rows, a forward run
// half-spectra. The ASSERTs in expectNear leave only that helper, so the loop goes on to the next
// item and the callers have to test for a fatal failure themselves.
void expectItems(const Real* base, const Grid& g, const Shape& s, const Run& run,
                 const std::vector<std::vector<Cx>>& in, References& refs,
                 const std::string& what) {
  for (std::int64_t t = 0; t < s.howmany; ++t)
    expectNear(readGrid(base, g, t, s.n1, !run.backward),
               refs.of(in[static_cast<std::size_t>(t)], t, run.backward),
               run.scaled ? static_cast<long double>(kScale) : 1, s.n0 * s.n1,
               what + " item " + std::to_string(t));
}

// All four operations in place; returns the unscaled backward result.
std::vector<Real> checkInplace(RCFactory& f, const Shape& s, References& refs) {
  // Scalars of one half-spectrum row, n1/2 + 1 complex values: 10 for n1 = 9.
  const std::int64_t P = spectrumScalars(s.n1);
  // Both sides share one stride in place, so it has to fit the longer spectrum row. Padded 12x9
  // gives stride 10 + 2 = 12 and dist 12 * 12 + 6 = 150.
  const std::int64_t stride = s.padded ? P + 2 : P, dist = s.n0 * stride + (s.padded ? 6 : 0);
  // The packed case passes zeros, so the plan must derive by itself the same strides and distance
  // that the test computes for its grids.
  const std::vector<Dim> dims{{s.n0, s.padded ? stride : 0, 0}, {s.n1, 0, 0}};
  const auto b = makePlan<false>(f, dims, Dim{s.howmany, s.padded ? dist : 0, 0});
  // ASSERT_NE needs a function returning void, hence the soft check followed by an explicit
  // return.
  EXPECT_NE(b.plan, nullptr) << s.text(true, "");
  if (!b.plan) return {};
  const Grid real{s.howmany, dist, s.n0, stride, s.n1}, spectrum{s.howmany, dist, s.n0, stride, P};
  Guarded<Real> data(spectrum.extent()), work(b.plan->workSize() + 1);
  std::vector<Real> backward;
  for (const Run& run : kRuns) {
    const std::string what = s.text(true, run.name);
    // The buffer serves four runs, so the previous output is wiped first. For real input the
    // scalars between n1 and P of a row are not filled afterwards and keep the poison.
    data.poison();
    const auto in = fillGrid(data.data(), run.backward ? spectrum : real, s.n1, run.backward, 3);
    runOn(*b.plan, run, data.data(), work.data());
    expectItems(data.data(), run.backward ? real : spectrum, s, run, in, refs, what);
    // Without this the remaining runs would repeat the failure, and the partial backward result
    // would be compared later.
    if (::testing::Test::HasFatalFailure()) return {};
    // Ownership is that of the spectrum rows even after a backward run: the tail of a row beyond
    // n1 held input and may be left with anything.
    EXPECT_TRUE(data.gapsIntact([&](std::size_t i) { return spectrum.owns(i); })) << what;
    // Only the n1 real values of a row are kept, item by item, which removes the layout and lets
    // the out-of-place run compare with different strides.
    if (run.backward && !run.scaled)
      for (std::int64_t t = 0; t < s.howmany; ++t)
        for (std::int64_t i = 0; i < s.n0; ++i) {
          const Real* row = real.row(data.data(), t, i);
          backward.insert(backward.end(), row, row + s.n1);
        }
  }
  return backward;
}

// All four operations out of place from a read-only source; the unscaled backward result equals
// the in-place one bit for bit.
void checkOoplace(RCFactory& f, const Shape& s, References& refs,
                  const std::vector<Real>& inplaceBackward) {
  const std::int64_t P = spectrumScalars(s.n1);
  // Each side has its own padding, so a mixed-up stride or distance shows. Padded 12x9 gives
  // strides 12 and 14, and distances 12 * 12 + 5 = 149 and 12 * 14 + 7 = 175.
  const std::int64_t inStride = s.padded ? s.n1 + 3 : s.n1, outStride = s.padded ? P + 4 : P;
  const std::int64_t idist = s.n0 * inStride + (s.padded ? 5 : 0);
  const std::int64_t odist = s.n0 * outStride + (s.padded ? 7 : 0);
  // The first stride belongs to the real side and the second to the spectrum side in both
  // directions; a backward run does not swap them. Innermost, a real value takes 1 scalar and a
  // complex one 2.
  const std::vector<Dim> dims{{s.n0, s.padded ? inStride : 0, s.padded ? outStride : 0},
                              {s.n1, s.padded ? 1 : 0, s.padded ? 2 : 0}};
  const auto b = makePlan<true>(
      f, dims, Dim{s.howmany, s.padded ? idist : 0, s.padded ? odist : 0});
  ASSERT_NE(b.plan, nullptr) << s.text(false, "");
  const Grid real{s.howmany, idist, s.n0, inStride, s.n1};
  const Grid spectrum{s.howmany, odist, s.n0, outStride, P};
  Guarded<Real> work(b.plan->workSize() + 1);
  for (const Run& run : kRuns) {
    const std::string what = s.text(false, run.name);
    const Grid& from = run.backward ? spectrum : real;
    const Grid& to = run.backward ? real : spectrum;
    // Source and destination change size with the direction, so they are allocated for each run,
    // and no poisoning of an earlier result is needed.
    Guarded<Real> staging(from.extent()), dst(to.extent());
    const auto in = fillGrid(staging.data(), from, s.n1, run.backward, 3);
    const ReadOnly src(staging.data(), staging.size());
    runOn(*b.plan, run, src.data(), dst.data(), work.data());
    expectItems(dst.data(), to, s, run, in, refs, what);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_TRUE(dst.gapsIntact([&](std::size_t i) { return to.owns(i); })) << what;
    if (!run.backward || run.scaled) continue;
    std::vector<Real> rows;
    for (std::int64_t t = 0; t < s.howmany; ++t)
      for (std::int64_t i = 0; i < s.n0; ++i) {
        const Real* row = real.row(dst.data(), t, i);
        rows.insert(rows.end(), row, row + s.n1);
      }
    // Lengths are compared too; for a batch of 0 both vectors are empty and equal.
    EXPECT_TRUE(rows == inplaceBackward) << what << ": differs from the in-place backward";
  }
}

// In place goes first because it yields the rows the second check compares with; after a failure
// there these may be missing, so the second check is skipped.
void checkShape(RCFactory& f, const Shape& s) {
  References refs(s.n0, s.n1);
  const auto backward = checkInplace(f, s, refs);
  if (::testing::Test::HasFailure()) return;
  checkOoplace(f, s, refs, backward);
}

// Innermost lengths around the switch to the half-length method at 2L + 1: 2, odd, 2L, 2L + 1,
// 2L + 2 and a longer even one.
const std::int64_t kRowLengths[] = {2, 9, 2 * L, 2 * L + 1, 2 * L + 2, 4 * L + 4};

// The outer lengths by their factor list: 1 and 12 a single radix, 48 two radices, 1001 three,
// 67 a chirp-z convolution.
struct Outer {
  std::int64_t n0;
  // Expected first entry of the factor list: the number of radices, or the flag of a chirp-z
  // length.
  std::uint32_t header;
};
const Outer kOuter[] = {{1, 1}, {12, 1}, {48, 2}, {1001, 3}, {67, kBluesteinFlag}};

// Guards the premise of the other tests: if the factorization of one of these lengths changed,
// they would still pass but no longer cover the split they are meant for.
TEST(Real2d, OuterListsAreWhatTheTestsNeed) {
  auto f = makeRealFactory();
  for (const Outer& o : kOuter) {
    const std::vector<Dim> dims{{o.n0, 0, 0}, {9, 0, 0}};
    FactorList list;
    TwidTable<Real> twid;
    f->prepareInplace(2, dims.data(), false, list, twid);
    ASSERT_FALSE(list.empty());
    // Only the flag bit is tested, since the entry may hold other bits beside it; a radix count
    // has to match exactly.
    if (o.header == kBluesteinFlag) EXPECT_NE(list[0] & kBluesteinFlag, 0u) << o.n0;
    else EXPECT_EQ(list[0], o.header) << o.n0;
  }
}

TEST(Real2d, EveryRowMethodEveryOuterSplit) {
  auto f = makeRealFactory();
  for (const Outer& o : kOuter)
    for (std::int64_t n1 : kRowLengths) {
      // For 1001 rows an odd length and the even one just past the boundary remain, so both row
      // methods still meet three radices.
      if (o.n0 > 100 && n1 != 9 && n1 != 2 * L + 2) continue;  // keep the reference cheap
      for (bool padded : {false, true})
        for (std::int64_t howmany : {0, 1, 3}) {
          if (o.n0 > 100 && howmany == 3) continue;
          checkShape(*f, Shape{o.n0, n1, padded, howmany});
          if (HasFailure()) return;
        }
    }
}

// The classes and what they were handed: packed defaults, the stage of the rows, the scratch.
TEST(Real2d, ClassesAndDefaults) {
  auto f = makeRealFactory();
  const auto k = makePlan<false>(*f, {{16, 0, 0}, {30, 0, 0}}, Dim{1, 0, 0});
  const auto* kernel = dynamic_cast<const InplaceRC2dColumnKernel*>(k.plan.get());
  ASSERT_NE(kernel, nullptr);
  // 30 real values have 15 + 1 = 16 spectrum columns, all transformed within the data, and a
  // packed row is 2 * 16 = 32 scalars.
  EXPECT_EQ(kernel->columns().cols, 16);
  EXPECT_EQ(kernel->columns().rowStride, 32);
  const auto p = makePlan<false>(*f, {{100, 0, 0}, {30, 0, 0}}, Dim{1, 0, 0});
  EXPECT_NE(dynamic_cast<const InplaceRC2dColumnPlan*>(p.plan.get()), nullptr);

  // An innermost stride of 0 and an explicit 1 both mean contiguous values, so both must lead to
  // the same packed defaults.
  for (const std::int64_t inStride : {0, 1}) {
    const auto o = makePlan<true>(*f, {{64, 0, 0}, {30, inStride, 0}}, Dim{1, 0, 0});
    const auto* ok = dynamic_cast<const OoplaceRC2dColumnKernel*>(o.plan.get());
    ASSERT_NE(ok, nullptr);
    // Out of place only 15 of the 16 columns stay in the data, as a real row of 30 scalars has
    // room for no more; the last goes to lastColumn.
    EXPECT_EQ(ok->columns().h, 15);
    EXPECT_EQ(ok->columns().inStride, 30);
    EXPECT_EQ(ok->columns().outStride, 32);
    // One complex value per row, 64 * 2 = 128 scalars, rounded up to a multiple of V.
    EXPECT_EQ(ok->lastColumnSize(), (128 + V - 1) / V * V);
    const C2rPlan<Real>* stage = &ok->stage();
    // Whether 30 lies beyond the half-length boundary depends on L, so the expected stage is asked
    // for instead of fixed.
    if (innerKindReal(30) == kInnerRealHalf) {
      const auto* half = dynamic_cast<const C2rHalfLength*>(stage);
      ASSERT_NE(half, nullptr);
      EXPECT_EQ(half->halfLength(), 15);
      // The stage sees the 64 rows as a batch: 30 scalars from row to row, and one complex
      // lastColumn value, 2 scalars, for each.
      EXPECT_EQ(half->batch().howmany, 64);
      EXPECT_EQ(half->batch().idist, 30);
      EXPECT_EQ(half->batch().odist, 2);
    } else {
      ASSERT_NE(dynamic_cast<const C2rPaired*>(stage), nullptr);
    }
  }
  // An odd row: 7 values per row through the data columns, value 7 (scalar 14) to lastColumn.
  const auto op = makePlan<true>(*f, {{100, 0, 0}, {15, 0, 0}}, Dim{2, 0, 0});
  const auto* plan = dynamic_cast<const OoplaceRC2dColumnPlan*>(op.plan.get());
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->columns().lastColumnOffset, 14);
  // Both items count here: 2 * 100 * 2 = 200 scalars before rounding; a V of 16 would make it 208.
  EXPECT_EQ(plan->lastColumnSize(), (200 + V - 1) / V * V);
  // An odd length cannot be halved, so its rows are paired whatever L is.
  EXPECT_NE(dynamic_cast<const C2rPaired*>(&plan->stage()), nullptr);
}

TEST(Real2d, Descriptions) {
  auto f = makeRealFactory();
  const std::string bits = kBitsText;
  EXPECT_EQ(makePlan<true>(*f, {{12, 0, 0}, {64, 0, 0}}, Dim{3, 0, 0}).plan->toString(),
            "OoplaceRC<float" + bits + "_t>(12x64_b3)");
  // A howmany of 0 is described as b1.
  EXPECT_EQ(makePlan<false>(*f, {{100, 0, 0}, {17, 0, 0}}, Dim{0, 0, 0}).plan->toString(),
            "InplaceRC<float" + bits + "_t>(100x17_b1)");
}

TEST(Real2d, RequestsWithoutPlan) {
  auto f = makeRealFactory();
  // A batch of 0 is a valid request, a negative one is not.
  EXPECT_EQ(makePlan<false>(*f, {{12, 0, 0}, {64, 0, 0}}, Dim{-1, 0, 0}).plan, nullptr);
  EXPECT_EQ(makePlan<true>(*f, {{12, 0, 0}, {64, 0, 0}}, Dim{-1, 0, 0}).plan, nullptr);
  // Three dimensions are refused in both placements, although 12x64 on its own gets a plan.
  EXPECT_EQ(makePlan<false>(*f, {{4, 0, 0}, {12, 0, 0}, {64, 0, 0}}, Dim{1, 0, 0}).plan, nullptr);
  EXPECT_EQ(makePlan<true>(*f, {{4, 0, 0}, {12, 0, 0}, {64, 0, 0}}, Dim{1, 0, 0}).plan, nullptr);
}

// Every scalar of the table is written, each part once: two fresh tables that held different
// garbage end up equal, and a plan built on a written table leaves it alone.
TEST(Real2d, TableWrittenOnce) {
  auto f = makeRealFactory();
  for (const Outer& o : kOuter)
    for (std::int64_t n1 : {9, 2 * L + 2}) {
      const std::vector<Dim> dims{{o.n0, 0, 0}, {n1, 0, 0}};
      FactorList list;
      TwidTable<Real> none;
      const std::uint64_t size = f->prepareOoplace(2, dims.data(), false, list, none);
      // Such a shape needs no table, so there is nothing to compare.
      if (size == 0) continue;
      std::vector<std::vector<Real>> written;
      // A scalar the plan skipped would keep 7 in one table and -3 in the other, which the
      // comparison after the loop detects.
      for (const Real garbage : {Real(7), Real(-3)}) {
        TwidTable<Real> table(new Real[size]);
        std::fill(table.get(), table.get() + size, garbage);
        // Set after the fill, which would overwrite it: a first scalar of -1 goes with a table
        // that is still to be written.
        table[0] = Real(-1);
        // The maker gets its own reference, so `table` still reaches the scalars whatever happens
        // to `handle`; it is set anew before the second build.
        TwidTable<Real> handle = table;
        auto plan = f->makeOoplace(2, dims.data(), Dim{1, 0, 0}, false, list.data(), handle);
        ASSERT_NE(plan, nullptr) << o.n0 << "x" << n1;
        std::vector<Real> before(table.get(), table.get() + size);
        handle = table;
        // The second plan is in place on the list prepared for the out-of-place one: both
        // placements share list and table.
        auto again = f->makeInplace(2, dims.data(), Dim{1, 0, 0}, false, list.data(), handle);
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(std::vector<Real>(table.get(), table.get() + size) == before)
            << o.n0 << "x" << n1 << ": a written table was written again";
        written.push_back(before);
      }
      EXPECT_TRUE(written[0] == written[1]) << o.n0 << "x" << n1 << ": a scalar left unwritten";
    }
}

}  // namespace
}  // namespace kelo::fft::rtest

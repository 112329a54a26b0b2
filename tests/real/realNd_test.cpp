// Real transforms of two and more dimensions through the real maker's factory, end to end against
// the exact reference: innermost lengths on both sides of the paired / half-length boundary, outer
// and middle lengths of one, two and three radices and chirp-z lengths, packed, padded and
// strided layouts, batches of 0, 1 and 3, in and out of place, all four operations; the class
// choice, defaults, stages and descriptions; and the twiddle table, written once whatever it held
// before.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/TwidLayout.hpp"
#include "factory/factorizers.hpp"
#include "factory/requests.hpp"
#include "plans/real/C2rStages.hpp"
#include "plans/real/RCColumns.hpp"
#include "tests/real/grid.hpp"
#include "tests/support/guarded.hpp"

namespace kelo::fft::rtest {
namespace {

using kelo::test::Guarded;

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
  References(std::vector<std::int64_t> outer, std::int64_t n) : outer_(std::move(outer)), n_(n) {}
  const std::vector<Cx>& of(const std::vector<Cx>& in, std::int64_t item, bool backward) {
    std::vector<Cx>& ref = refs_[{backward, item}];
    if (ref.empty())
      ref = backward ? referenceBackwardNd(in, outer_, n_) : referenceForwardNd(in, outer_, n_);
    return ref;
  }

 private:
  std::vector<std::int64_t> outer_;
  std::int64_t n_;
  std::map<std::pair<bool, std::int64_t>, std::vector<Cx>> refs_;
};

// Packed: every stride and distance 0. Outer: the outer stride and the distances leave gaps, the
// middle strides are given at their packed values. Padded: gaps after every row and block.
enum class Pad { Packed, Outer, Padded };

struct Shape {
  std::vector<std::int64_t> lengths;  // outermost first, the real one last
  Pad pad;
  std::int64_t howmany;

  std::int64_t n() const { return lengths.back(); }
  std::vector<std::int64_t> outer() const { return {lengths.begin(), lengths.end() - 1}; }
  std::int64_t size() const {
    std::int64_t s = 1;
    for (std::int64_t len : lengths) s *= len;
    return s;
  }
  std::string text(bool inplace, const char* op) const {
    std::string t;
    for (std::int64_t len : lengths) t += (t.empty() ? "" : "x") + std::to_string(len);
    const char* pads[] = {" packed", " outer padded", " padded"};
    return t + pads[static_cast<int>(pad)] + " b" + std::to_string(howmany) +
           (inplace ? " in place " : " out of place ") + op;
  }
  // The axes of one side (rows of `row` scalars), each stride `gap` scalars beyond the block
  // inside it where padded (the outer one only, with Pad::Outer).
  std::vector<Axis> axes(std::int64_t row, std::int64_t gap) const {
    std::vector<Axis> a(lengths.size() - 1);
    std::int64_t inside = row;
    for (std::size_t k = a.size(); k-- > 0;) {
      const bool padded = pad == Pad::Padded || (pad == Pad::Outer && k == 0);
      a[k] = Axis{lengths[k], inside + (padded ? gap : 0)};
      inside = a[k].n * a[k].stride;
    }
    return a;
  }
  // A request stride: 0 when packed, else the axis' stride.
  std::int64_t given(const Axis& a) const { return pad == Pad::Packed ? 0 : a.stride; }
};

// The host's factor list: prepare's, or prepare's changed by `relist`, with a table of the size
// the factory gives for the changed list.
using Relist = std::function<void(FactorList&)>;

template <bool Ooplace>
auto makePlanWith(RCFactory& f, const std::vector<Dim>& dims, const Dim& batch,
                  const Relist& relist) {
  if (!relist) return makePlan<Ooplace>(f, dims, batch);
  Built<std::conditional_t<Ooplace, OoplaceRC<Real>, InplaceRC<Real>>> b;
  const std::uint64_t count = dims.size();
  TwidTable<Real> none;
  if constexpr (Ooplace) f.prepareOoplace(count, dims.data(), false, b.factors, none);
  else f.prepareInplace(count, dims.data(), false, b.factors, none);
  relist(b.factors);
  b.table = unwrittenTable(Ooplace ? f.twidSizeOoplace(count, dims.data(), b.factors.data())
                                   : f.twidSizeInplace(count, dims.data(), b.factors.data()));
  TwidTable<Real> twid = b.table;
  if constexpr (Ooplace)
    b.plan = f.makeOoplace(count, dims.data(), batch, false, b.factors.data(), twid);
  else b.plan = f.makeInplace(count, dims.data(), batch, false, b.factors.data(), twid);
  return b;
}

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

void expectItems(const Real* base, const Grid& g, const Shape& s, const Run& run,
                 const std::vector<std::vector<Cx>>& in, References& refs,
                 const std::string& what) {
  for (std::int64_t t = 0; t < s.howmany; ++t)
    expectNear(readGrid(base, g, t, s.n(), !run.backward),
               refs.of(in[static_cast<std::size_t>(t)], t, run.backward),
               run.scaled ? static_cast<long double>(kScale) : 1, s.size(),
               what + " item " + std::to_string(t));
}

std::vector<Real> realRows(const Real* base, const Grid& g) {
  std::vector<Real> rows;
  for (std::int64_t t = 0; t < g.items; ++t)
    for (std::int64_t r = 0; r < g.rows(); ++r) {
      const Real* row = base + t * g.dist + g.offset(r);
      rows.insert(rows.end(), row, row + g.width);
    }
  return rows;
}

// All four operations in place; returns the unscaled backward result.
std::vector<Real> checkInplace(RCFactory& f, const Shape& s, References& refs,
                               const Relist& relist) {
  const std::int64_t P = spectrumScalars(s.n());
  const std::vector<Axis> axes = s.axes(P, 2);
  const std::int64_t dist = axes[0].n * axes[0].stride + (s.pad == Pad::Packed ? 0 : 6);
  std::vector<Dim> dims;
  for (const Axis& a : axes) dims.push_back(Dim{a.n, s.given(a), 0});
  dims.push_back(Dim{s.n(), 0, 0});
  const auto b =
      makePlanWith<false>(f, dims, Dim{s.howmany, s.pad == Pad::Packed ? 0 : dist, 0}, relist);
  EXPECT_NE(b.plan, nullptr) << s.text(true, "");
  if (!b.plan) return {};
  const Grid real{s.howmany, dist, axes, s.n()}, spectrum{s.howmany, dist, axes, P};
  Guarded<Real> data(spectrum.extent()), work(b.plan->workSize() + 1);
  std::vector<Real> backward;
  for (const Run& run : kRuns) {
    const std::string what = s.text(true, run.name);
    data.poison();
    const auto in = fillGrid(data.data(), run.backward ? spectrum : real, s.n(), run.backward, 3);
    runOn(*b.plan, run, data.data(), work.data());
    expectItems(data.data(), run.backward ? real : spectrum, s, run, in, refs, what);
    if (::testing::Test::HasFatalFailure()) return {};
    EXPECT_TRUE(data.gapsIntact([&](std::size_t i) { return spectrum.owns(i); })) << what;
    if (run.backward && !run.scaled) backward = realRows(data.data(), real);
  }
  return backward;
}

// All four operations out of place from a read-only source; the unscaled backward result equals
// the in-place one bit for bit.
void checkOoplace(RCFactory& f, const Shape& s, References& refs,
                  const std::vector<Real>& inplaceBackward, const Relist& relist) {
  const std::int64_t P = spectrumScalars(s.n());
  const bool packed = s.pad == Pad::Packed;
  const std::vector<Axis> in = s.axes(s.n(), 3), out = s.axes(P, 4);
  const std::int64_t idist = in[0].n * in[0].stride + (packed ? 0 : 5);
  const std::int64_t odist = out[0].n * out[0].stride + (packed ? 0 : 7);
  std::vector<Dim> dims;
  for (std::size_t k = 0; k < in.size(); ++k)
    dims.push_back(Dim{in[k].n, s.given(in[k]), s.given(out[k])});
  dims.push_back(Dim{s.n(), packed ? 0 : 1, packed ? 0 : 2});
  const auto b = makePlanWith<true>(
      f, dims, Dim{s.howmany, packed ? 0 : idist, packed ? 0 : odist}, relist);
  ASSERT_NE(b.plan, nullptr) << s.text(false, "");
  const Grid real{s.howmany, idist, in, s.n()}, spectrum{s.howmany, odist, out, P};
  Guarded<Real> work(b.plan->workSize() + 1);
  for (const Run& run : kRuns) {
    const std::string what = s.text(false, run.name);
    const Grid& from = run.backward ? spectrum : real;
    const Grid& to = run.backward ? real : spectrum;
    Guarded<Real> staging(from.extent()), dst(to.extent());
    const auto items = fillGrid(staging.data(), from, s.n(), run.backward, 3);
    const ReadOnly src(staging.data(), staging.size());
    runOn(*b.plan, run, src.data(), dst.data(), work.data());
    expectItems(dst.data(), to, s, run, items, refs, what);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_TRUE(dst.gapsIntact([&](std::size_t i) { return to.owns(i); })) << what;
    if (run.backward && !run.scaled) {
      EXPECT_TRUE(realRows(dst.data(), real) == inplaceBackward)
          << what << ": differs from the in-place backward";
    }
  }
}

void checkShape(RCFactory& f, const Shape& s, References& refs, const Relist& relist = {}) {
  const auto backward = checkInplace(f, s, refs, relist);
  if (::testing::Test::HasFailure()) return;
  checkOoplace(f, s, refs, backward, relist);
}

// Innermost lengths around the switch to the half-length method at 2L + 1: 2, odd, 2L, 2L + 1,
// 2L + 2 and a longer even one.
const std::int64_t kRowLengths[] = {2, 9, 2 * L, 2 * L + 1, 2 * L + 2, 4 * L + 4};

// The outer and middle lengths by their factor list: 1, 3 and 12 a single radix, 48 two radices,
// 1001 three, 67 a chirp-z convolution.
struct Outer {
  std::int64_t n0;
  std::int32_t header;
};
const Outer kOuter[] = {{1, 1}, {3, 1}, {12, 1}, {48, 2}, {1001, 3}, {67, kBluesteinFlag}};

TEST(RealNd, OuterListsAreWhatTheTestsNeed) {
  auto f = makeRealFactory();
  for (const Outer& o : kOuter) {
    const std::vector<Dim> dims{{o.n0, 0, 0}, {9, 0, 0}};
    FactorList list;
    TwidTable<Real> twid;
    f->prepareInplace(2, dims.data(), false, list, twid);
    ASSERT_FALSE(list.empty());
    if (o.header == kBluesteinFlag) EXPECT_NE(list[0] & kBluesteinFlag, 0) << o.n0;
    else EXPECT_EQ(list[0], o.header) << o.n0;
  }
}

// Every shape in every layout and batch count; the long outer lengths with fewer of them, to
// keep the reference cheap. Pad::Outer differs from Pad::Padded only with middle dimensions.
void checkLengths(const std::vector<std::int64_t>& lengths, bool cheap = true) {
  auto f = makeRealFactory();
  References refs({lengths.begin(), lengths.end() - 1}, lengths.back());
  for (Pad pad : {Pad::Packed, Pad::Outer, Pad::Padded}) {
    if (pad == Pad::Outer && lengths.size() == 2) continue;
    for (std::int64_t howmany : {0, 1, 3}) {
      if (!cheap && howmany == 3) continue;
      checkShape(*f, Shape{lengths, pad, howmany}, refs);
      if (::testing::Test::HasFailure()) return;
    }
  }
}

TEST(RealNd, TwoDimensions) {
  for (const Outer& o : kOuter)
    for (std::int64_t n : kRowLengths) {
      if (o.n0 > 100 && n != 9 && n != 2 * L + 2) continue;
      checkLengths({o.n0, n}, o.n0 < 100);
      if (HasFailure()) return;
    }
}

// The outer dimension of every split over a short middle one, a chirp-z middle dimension, and
// equal outer and middle lengths, which share one column table.
TEST(RealNd, ThreeDimensions) {
  for (const Outer& o : kOuter)
    for (std::int64_t n : kRowLengths) {
      if ((o.n0 > 12 && n != 9 && n != 2 * L + 2) || (o.n0 > 100 && n != 9)) continue;
      checkLengths({o.n0, o.n0 > 100 ? 2 : 3, n}, o.n0 < 100);
      if (HasFailure()) return;
    }
  for (const std::vector<std::int64_t>& lengths :
       std::vector<std::vector<std::int64_t>>{{3, 67, 9}, {12, 12, 2 * L + 2}, {48, 48, 9}}) {
    checkLengths(lengths, false);
    if (HasFailure()) return;
  }
}

// Outer lengths of one, two and three radices (four dimensions) and a chirp-z one over short
// middle dimensions, middle dimensions of two radices and chirp-z, equal lengths.
TEST(RealNd, FourAndFiveDimensions) {
  const std::vector<std::vector<std::int64_t>> outer = {
      {2, 3, 4},    {12, 3, 12},  {48, 2, 3},     {1001, 2, 2},   {67, 2, 2},    {2, 67, 2},
      {3, 48, 48},  {2, 2, 3, 2}, {12, 2, 3, 2},  {48, 2, 2, 2},  {67, 2, 2, 2}, {2, 48, 2, 3}};
  for (const auto& o : outer) {
    std::int64_t blocks = 1;
    for (std::int64_t len : o) blocks *= len;
    for (const std::int64_t n : std::vector<std::int64_t>{2, 9, 2 * L + 2}) {
      if (blocks > 200 && n != 9) continue;
      std::vector<std::int64_t> lengths = o;
      lengths.push_back(n);
      checkLengths(lengths, blocks < 100);
      if (HasFailure()) return;
    }
  }
}

// Dimension k's sub-list replaced by a chirp-z convolution of its length n: the Bluestein flag
// over the contiguous split of the first accepted length from 2n - 1 on. A list that describes
// the request as well as prepare's does.
Relist chirpAt(std::size_t k, std::int64_t n) {
  return [k, n](FactorList& list) {
    auto at = list.begin();
    for (std::size_t i = 0; i < k; ++i) at += 1 + factorCount(static_cast<std::uint32_t>(*at));
    FactorList chirp;
    factorizeContiguous(nextContiguousLength(2 * n - 1), &chirp);
    chirp[0] |= kBluesteinFlag;
    at = list.erase(at, at + 1 + factorCount(static_cast<std::uint32_t>(*at)));
    list.insert(at, chirp.begin(), chirp.end());
  };
}

// Equal outer and middle lengths whose sub-lists differ (one of them a chirp-z list where prepare
// writes a split) have a column part each; only dimensions equal in length and sub-list share
// one: chirp-z middle and outer lists, in three and four dimensions.
TEST(RealNd, EqualLengthsWithOtherLists) {
  auto f = makeRealFactory();
  struct Case {
    std::vector<std::int64_t> lengths;
    std::size_t chirp;  // the dimension whose list is replaced
  };
  const Case cases[] = {{{100, 100, 30}, 1},
                        {{48, 48, 2 * L + 2}, 0},
                        {{48, 48, 9}, 1},
                        {{48, 48, 3, 2 * L + 2}, 1},
                        {{3, 48, 48, 9}, 2}};
  for (const Case& c : cases) {
    References refs({c.lengths.begin(), c.lengths.end() - 1}, c.lengths.back());
    for (Pad pad : {Pad::Packed, Pad::Padded}) {
      checkShape(*f, Shape{c.lengths, pad, 1}, refs, chirpAt(c.chirp, c.lengths[c.chirp]));
      if (HasFailure()) return;
    }
  }
}

// Requests of kMaxDimensions dimensions, most of them of length 1, plan and compute. More
// dimensions get the list [0], size 0 and no plan or stage, also with a list that describes
// them, and nothing of their table is written.
TEST(RealNd, DimensionCountsUpToTheMaximum) {
  auto f = makeRealFactory();
  const std::size_t r = kMaxDimensions;
  std::vector<std::int64_t> inner(r, 1), outer(r, 1);
  inner[r - 2] = 4;
  inner[r - 1] = 2 * L + 2;
  outer[0] = 48;
  outer[r - 1] = 9;
  for (const std::vector<std::int64_t>& lengths : {inner, outer}) {
    References refs({lengths.begin(), lengths.end() - 1}, lengths.back());
    for (Pad pad : {Pad::Packed, Pad::Padded}) {
      checkShape(*f, Shape{lengths, pad, 1}, refs);
      if (HasFailure()) return;
    }
  }

  // The stage records of the same requests, packed: lastColumn strides 2 and 1.
  expectNothingBeyondTheMaximum(
      *f, {{1, 0, 0}, {4, 0, 0}, {2 * L + 2, 0, 0}},
      [&](std::uint64_t rank, const std::vector<Dim>& dims, const FactorList& list,
          TwidTable<Real>& twid) {
        std::vector<Dim> stage = dims;
        stage[rank - 2].ostride = 2;
        stage[rank - 1] = Dim{2 * L + 2, 1, 1};
        EXPECT_EQ(f->makeC2rPlan(rank, stage.data(), {1, 0, 0}, list.data(), twid), nullptr)
            << rank << " dimensions";
      });
}

// The classes of two dimensions and what they were handed: packed defaults, the stage of the
// rows, the scratch.
TEST(RealNd, TwoDimensionalClasses) {
  auto f = makeRealFactory();
  const auto k = makePlan<false>(*f, {{16, 0, 0}, {30, 0, 0}}, Dim{1, 0, 0});
  const auto* kernel = dynamic_cast<const InplaceRC2dColumnKernel*>(k.plan.get());
  ASSERT_NE(kernel, nullptr);
  EXPECT_EQ(kernel->columns().cols, 16);
  EXPECT_EQ(kernel->columns().rowStride, 32);
  const auto p = makePlan<false>(*f, {{100, 0, 0}, {30, 0, 0}}, Dim{1, 0, 0});
  EXPECT_NE(dynamic_cast<const InplaceRC2dColumnPlan*>(p.plan.get()), nullptr);

  for (const std::int64_t inStride : {0, 1}) {
    const auto o = makePlan<true>(*f, {{64, 0, 0}, {30, inStride, 0}}, Dim{1, 0, 0});
    const auto* ok = dynamic_cast<const OoplaceRC2dColumnKernel*>(o.plan.get());
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->columns().h, 15);
    EXPECT_EQ(ok->columns().inStride, 30);
    EXPECT_EQ(ok->columns().outStride, 32);
    EXPECT_EQ(ok->lastColumnSize(), (128 + V - 1) / V * V);
    const C2rPlan<Real>* stage = &ok->stage();
    if (innerKindReal(30) == kInnerRealHalf) {
      const auto* half = dynamic_cast<const C2rHalfLength*>(stage);
      ASSERT_NE(half, nullptr);
      EXPECT_EQ(half->halfLength(), 15);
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
  EXPECT_EQ(plan->lastColumnSize(), (200 + V - 1) / V * V);
  EXPECT_NE(dynamic_cast<const C2rPaired*>(&plan->stage()), nullptr);
}

// In place, three dimensions: a middle istride of 0 or (n | 1) + 1 is packed whatever the outer
// stride, and the whole plane is one run of columns; a gap in the middle stride, or any middle
// ostride, makes the request strided, walked one row at a time.
TEST(RealNd, InplaceClasses) {
  auto f = makeRealFactory();
  const std::int64_t n = 30, P = 32;
  for (const std::int64_t outer : std::vector<std::int64_t>{0, 5 * P + 6})
    for (const std::int64_t mid : {std::int64_t{0}, P}) {
      const auto k = makePlan<false>(*f, {{16, outer, 0}, {5, mid, 0}, {n, 0, 0}}, Dim{1, 0, 0});
      const auto* kernel = dynamic_cast<const InplaceRCNdColumnKernel*>(k.plan.get());
      ASSERT_NE(kernel, nullptr) << outer << " " << mid;
      EXPECT_EQ(kernel->columns().cols, 5 * 16);
      EXPECT_EQ(kernel->columns().rowStride, outer != 0 ? outer : 2 * 5 * 16);
      EXPECT_NE(dynamic_cast<const InplaceRC2dColumnKernel*>(&kernel->inner()), nullptr);
      const auto p = makePlan<false>(*f, {{100, outer, 0}, {5, mid, 0}, {n, 0, 0}}, Dim{1, 0, 0});
      EXPECT_NE(dynamic_cast<const InplaceRCNdColumnPlan*>(p.plan.get()), nullptr);
    }
  for (const Dim mid : {Dim{5, P + 2, 0}, Dim{5, 0, 4}}) {
    const auto k = makePlan<false>(*f, {{16, 0, 0}, mid, {n, 0, 0}}, Dim{1, 0, 0});
    const auto* kernel = dynamic_cast<const InplaceRC3dColumnKernelStrided*>(k.plan.get());
    ASSERT_NE(kernel, nullptr) << mid.istride << " " << mid.ostride;
    const std::int64_t midStride = mid.istride != 0 ? mid.istride : P;
    ASSERT_EQ(kernel->columns().middle.size(), 1u);
    EXPECT_EQ(kernel->columns().middle[0].n, 5);
    EXPECT_EQ(kernel->columns().middle[0].istride, midStride);
    EXPECT_EQ(kernel->columns().step.cols, 16);
    EXPECT_EQ(kernel->columns().step.rowStride, 5 * midStride);
    const auto p = makePlan<false>(*f, {{100, 0, 0}, mid, {n, 0, 0}}, Dim{1, 0, 0});
    EXPECT_NE(dynamic_cast<const InplaceRC3dColumnPlanStrided*>(p.plan.get()), nullptr);
  }
  // Four dimensions: packed when every middle stride is, strided with a gap in any of them; the
  // middle records' strides resolved from the innermost outward.
  const auto packed = makePlan<false>(*f, {{3, 0, 0}, {4, 5 * P, 0}, {5, 0, 0}, {n, 0, 0}},
                                      Dim{1, 0, 0});
  const auto* all = dynamic_cast<const InplaceRCNdColumnKernel*>(packed.plan.get());
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->columns().cols, 4 * 5 * 16);
  const auto gap = makePlan<false>(*f, {{3, 0, 0}, {4, 5 * P + 2, 0}, {5, 0, 0}, {n, 0, 0}},
                                   Dim{1, 0, 0});
  const auto* walked = dynamic_cast<const InplaceRCNdColumnKernelStrided*>(gap.plan.get());
  ASSERT_NE(walked, nullptr);
  ASSERT_EQ(walked->columns().middle.size(), 2u);
  EXPECT_EQ(walked->columns().middle[0].istride, 5 * P + 2);
  EXPECT_EQ(walked->columns().middle[1].istride, P);
  EXPECT_EQ(walked->columns().step.rowStride, 4 * (5 * P + 2));
  const auto plan = makePlan<false>(*f, {{48, 0, 0}, {4, 0, 0}, {5, 0, 6}, {n, 0, 0}},
                                    Dim{1, 0, 0});
  EXPECT_NE(dynamic_cast<const InplaceRCNdColumnPlanStrided*>(plan.plan.get()), nullptr);
}

// Out of place: every layout walked; the lastColumn reserve holds one value per row; the stage
// of the inner dimensions reads the destination by the real-side strides and lastColumn with the
// outer index fastest.
TEST(RealNd, OoplaceClassesAndStages) {
  auto f = makeRealFactory();
  const std::int64_t n = 30, h = 15;
  const auto k = makePlan<true>(*f, {{16, 0, 0}, {5, 0, 0}, {n, 0, 0}}, Dim{1, 0, 0});
  const auto* kernel = dynamic_cast<const OoplaceRC3dColumnKernel*>(k.plan.get());
  ASSERT_NE(kernel, nullptr);
  EXPECT_EQ(kernel->lastColumnSize(), (2 * 16 * 5 + V - 1) / V * V);
  EXPECT_EQ(kernel->columns().n0, 16);
  ASSERT_EQ(kernel->columns().middle.size(), 1u);
  EXPECT_EQ(kernel->columns().middle[0].istride, n);
  EXPECT_EQ(kernel->columns().middle[0].ostride, 2 * (h + 1));
  EXPECT_EQ(kernel->columns().step.h, h);
  EXPECT_EQ(kernel->columns().step.inStride, 5 * n);
  EXPECT_EQ(kernel->columns().step.outStride, 5 * 2 * (h + 1));
  EXPECT_NE(dynamic_cast<const OoplaceRC2dColumnKernel*>(&kernel->inner()), nullptr);
  // A one-factor middle length: the stage's outer dimension is one kernel over the h data
  // columns of a row and the 16 interleaved lastColumn columns.
  const auto* stage = dynamic_cast<const C2r2dColumnKernel*>(&kernel->stage());
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->columns().cols, h);
  EXPECT_EQ(stage->columns().stride, n);
  EXPECT_EQ(stage->columns().lastColumnCols, 16);
  EXPECT_EQ(stage->columns().lastColumnStride, 32);
  EXPECT_EQ(stage->batch().howmany, 16);
  EXPECT_EQ(stage->batch().idist, 5 * n);
  EXPECT_EQ(stage->batch().odist, 2);

  // Equal two-factor lengths outside: the column plans; the stage's too.
  const auto p = makePlan<true>(*f, {{48, 0, 0}, {48, 0, 0}, {9, 0, 0}}, Dim{1, 0, 0});
  const auto* plan = dynamic_cast<const OoplaceRC3dColumnPlan*>(p.plan.get());
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->columns().step.lastColumnOffset, 8);
  EXPECT_EQ(plan->lastColumnSize(), (2 * 48 * 48 + V - 1) / V * V);
  EXPECT_NE(dynamic_cast<const C2r2dColumnPlan*>(&plan->stage()), nullptr);

  // Four dimensions: stage records {N1, .., 2·N0·N2}, {N2, .., 2·N0} and {n, 1, N0}.
  const auto four = makePlan<true>(*f, {{12, 0, 0}, {3, 0, 0}, {5, 0, 0}, {n, 0, 0}},
                                   Dim{1, 0, 0});
  const auto* nd = dynamic_cast<const OoplaceRCNdColumnKernel*>(four.plan.get());
  ASSERT_NE(nd, nullptr);
  EXPECT_EQ(nd->lastColumnSize(), (2 * 12 * 3 * 5 + V - 1) / V * V);
  ASSERT_EQ(nd->columns().middle.size(), 2u);
  EXPECT_EQ(nd->columns().middle[0].istride, 5 * n);
  EXPECT_EQ(nd->columns().middle[1].ostride, 2 * (h + 1));
  const auto* ndStage = dynamic_cast<const C2rNdColumnKernel*>(&nd->stage());
  ASSERT_NE(ndStage, nullptr);
  ASSERT_EQ(ndStage->middle().size(), 1u);
  EXPECT_EQ(ndStage->middle()[0].n, 5);
  EXPECT_EQ(ndStage->middle()[0].istride, n);
  EXPECT_EQ(ndStage->middle()[0].ostride, 2 * 12);
  EXPECT_EQ(ndStage->columns().lastColumnCols, 12 * 5);
  EXPECT_EQ(ndStage->columns().stride, 5 * n);
  EXPECT_EQ(ndStage->batch().idist, 3 * 5 * n);
  const auto* child = dynamic_cast<const C2r2dColumnKernel*>(&ndStage->child());
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->columns().lastColumnCols, 12);
  EXPECT_EQ(child->columns().lastColumnStride, 2 * 12);
  EXPECT_EQ(child->batch().odist, 2 * 12 * 5);
  const auto fourPlan = makePlan<true>(*f, {{48, 0, 0}, {3, 0, 0}, {5, 0, 0}, {n, 0, 0}},
                                       Dim{1, 0, 0});
  EXPECT_NE(dynamic_cast<const OoplaceRCNdColumnPlan*>(fourPlan.plan.get()), nullptr);
}

TEST(RealNd, Descriptions) {
  auto f = makeRealFactory();
  const std::string bits = kBitsText;
  EXPECT_EQ(makePlan<true>(*f, {{12, 0, 0}, {64, 0, 0}}, Dim{3, 0, 0}).plan->toString(),
            "OoplaceRC<float" + bits + "_t>(12x64_b3)");
  EXPECT_EQ(makePlan<false>(*f, {{100, 0, 0}, {17, 0, 0}}, Dim{0, 0, 0}).plan->toString(),
            "InplaceRC<float" + bits + "_t>(100x17_b1)");
  EXPECT_EQ(
      makePlan<true>(*f, {{4, 0, 0}, {6, 0, 0}, {10, 0, 0}}, Dim{1, 0, 0}).plan->toString(),
      "OoplaceRC<float" + bits + "_t>(4x6x10_b1)");
  EXPECT_EQ(makePlan<false>(*f, {{2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {8, 0, 0}}, Dim{5, 0, 0})
                .plan->toString(),
            "InplaceRC<float" + bits + "_t>(2x3x4x8_b5)");
  EXPECT_EQ(makePlan<false>(*f, {{2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {8, 0, 0}},
                            Dim{0, 0, 0})
                .plan->toString(),
            "InplaceRC<float" + bits + "_t>(2x3x4x5x8_b1)");
}

TEST(RealNd, RequestsWithoutPlan) {
  auto f = makeRealFactory();
  const std::vector<std::vector<Dim>> requests = {{{12, 0, 0}, {64, 0, 0}},
                                                  {{4, 0, 0}, {12, 0, 0}, {64, 0, 0}},
                                                  {{4, 0, 0}, {48, 0, 0}, {2, 0, 0}, {9, 0, 0}}};
  for (const auto& dims : requests) {
    EXPECT_EQ(makePlan<false>(*f, dims, Dim{-1, 0, 0}).plan, nullptr) << dims.size();
    EXPECT_EQ(makePlan<true>(*f, dims, Dim{-1, 0, 0}).plan, nullptr) << dims.size();
  }
}

// Every scalar of the table is written, each part once: two fresh tables that held different
// garbage end up equal, and a plan built on a written table (its other scalars holding a marker
// meanwhile) leaves it alone. Equal outer and middle lengths share their column part, which the
// table's size counts once: nothing is written behind its end.
TEST(RealNd, TableWrittenOnce) {
  auto f = makeRealFactory();
  std::vector<std::vector<std::int64_t>> shapes;
  for (const Outer& o : kOuter)
    for (const std::int64_t n : std::vector<std::int64_t>{9, 2 * L + 2})
      shapes.push_back({o.n0, n});
  for (const std::int64_t n : std::vector<std::int64_t>{9, 2 * L + 2})
    for (const std::vector<std::int64_t>& outer : std::vector<std::vector<std::int64_t>>{
             {48, 48}, {67, 67}, {48, 12}, {12, 48, 48}, {48, 48, 48}, {2, 67, 3, 67}}) {
      shapes.push_back(outer);
      shapes.back().push_back(n);
    }
  for (const auto& lengths : shapes) {
    std::vector<Dim> dims;
    std::string what;
    for (std::int64_t len : lengths) {
      dims.push_back(Dim{len, 0, 0});
      what += std::to_string(len) + " ";
    }
    const std::uint64_t count = dims.size();
    FactorList list;
    TwidTable<Real> none;
    const std::uint64_t size = f->prepareOoplace(count, dims.data(), false, list, none);
    if (size == 0) continue;
    std::vector<std::vector<Real>> written;
    for (const Real garbage : {Real(7), Real(-3)}) {
      Guarded<Real> storage(size);  // a part placed behind the table's end faults
      const TwidTable<Real> table(storage.data(), [](Real*) {});
      std::fill(table.get(), table.get() + size, garbage);
      table[0] = Real(-1);
      TwidTable<Real> handle = table;
      auto plan = f->makeOoplace(count, dims.data(), Dim{1, 0, 0}, false, list.data(), handle);
      ASSERT_NE(plan, nullptr) << what;
      handle = table;
      std::unique_ptr<InplaceRC<Real>> again;
      EXPECT_EQ(size, ptest::firstScalarWrittenBy(table.get(), size, [&] {
        again = f->makeInplace(count, dims.data(), Dim{1, 0, 0}, false, list.data(), handle);
      })) << what << ": the scalar of a written table written again";
      ASSERT_NE(again, nullptr);
      written.emplace_back(table.get(), table.get() + size);
    }
    EXPECT_TRUE(written[0] == written[1]) << what << ": a scalar left unwritten";
  }
}

}  // namespace
}  // namespace kelo::fft::rtest

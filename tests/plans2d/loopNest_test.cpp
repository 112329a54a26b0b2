// The walks over middle dimensions: which offsets their leaves see, in which order, and which
// stride each member steps.
#include "plans/complex/loopNest.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelo::fft {
namespace {

// The size has to exceed the farthest offset a walk steps to, because forming a pointer beyond an
// array is undefined even if nothing is read. The farthest leaf is in LastColumnCursor, at 10000 +
// 2 * 100 + 4 * 20 = 10280 scalars.
Real arena[16384];  // the leaves only see addresses in it
Real* const base = arena;

// Counts scalars, not bytes or complex elements. The pointer must lie in the arena, as a
// difference across arrays is undefined.
std::int64_t offsetOf(const Real* p) { return p - base; }

// Returns the leaf offsets in call order, so comparing vectors checks order, completeness and
// duplicates at once.
std::vector<std::int64_t> visits(const std::vector<Dim>& dims, Stepped s) {
  std::vector<std::int64_t> seen;
  const auto leaf = [&](Real* p) { seen.push_back(offsetOf(p)); };
  // The stepped member is a template argument, so the runtime value has to pick between two
  // instantiations.
  if (s == Stepped::In)
    loopNest<Stepped::In>(dims.data(), dims.data() + dims.size(), base, leaf);
  else
    loopNest<Stepped::Out>(dims.data(), dims.data() + dims.size(), base, leaf);
  return seen;
}

// Expected offsets of a single record: arithmetic(4, 3) gives 0, 3, 6, 9.
std::vector<std::int64_t> arithmetic(std::int64_t n, std::int64_t step) {
  std::vector<std::int64_t> v;
  for (std::int64_t j = 0; j < n; ++j) v.push_back(j * step);
  return v;
}

// The first record is the outermost and varies slowest: {3, 100} over {2, 10} finishes 0, 10
// before it moves on to 100.
TEST(LoopNest, VisitingOrder) {
  using V = std::vector<std::int64_t>;
  EXPECT_EQ(V({0, 7, 14, 21, 28}), visits({{5, 7, 0}}, Stepped::In));
  EXPECT_EQ(V({0, 10, 100, 110, 200, 210}), visits({{3, 100, 0}, {2, 10, 0}}, Stepped::In));
  // Lengths 8, 9 and 17 lie on or one past a multiple of eight, where a walk in groups would lose
  // or repeat its remainder.
  EXPECT_EQ(arithmetic(8, 3), visits({{8, 3, 0}}, Stepped::In));
  EXPECT_EQ(arithmetic(9, 3), visits({{9, 3, 0}}, Stepped::In));
  EXPECT_EQ(arithmetic(17, 2), visits({{17, 2, 0}}, Stepped::In));
  // Ten outer records of nine inner ones: the unrolled groups at both levels, each offset once.
  V nested;
  for (std::int64_t i = 0; i < 10; ++i)
    for (std::int64_t j = 0; j < 9; ++j) nested.push_back(1000 * i + 3 * j);
  EXPECT_EQ(nested, visits({{10, 1000, 0}, {9, 3, 0}}, Stepped::In));
  V three;
  for (std::int64_t i = 0; i < 2; ++i)
    for (std::int64_t j = 0; j < 3; ++j)
      for (std::int64_t k = 0; k < 2; ++k) three.push_back(500 * i + 40 * j + 2 * k);
  EXPECT_EQ(three, visits({{2, 500, 0}, {3, 40, 0}, {2, 2, 0}}, Stepped::In));
}

// A zero or negative count at any depth empties the whole walk. Outer records with a positive
// count must not call the leaf on their own, as in {3, ...} over {0, ...}.
TEST(LoopNest, EmptyRecordsVisitNothing) {
  EXPECT_TRUE(visits({{0, 7, 7}}, Stepped::In).empty());
  EXPECT_TRUE(visits({{3, 7, 7}, {0, 1, 1}}, Stepped::In).empty());
  EXPECT_TRUE(visits({{-2, 7, 7}, {4, 1, 1}}, Stepped::Out).empty());
  EXPECT_TRUE(visits({{2, 7, 7}, {3, 1, 1}, {0, 1, 1}}, Stepped::Out).empty());
}

TEST(LoopNest, InStepsIstrideOutStepsOstride) {
  using V = std::vector<std::int64_t>;
  // The ostrides are ten times the istrides, so using the wrong member changes the offsets: the
  // last leaf is 100 + 2 * 2 = 104 for In and 1000 + 2 * 20 = 1040 for Out.
  const std::vector<Dim> dims = {{2, 100, 1000}, {3, 2, 20}};
  EXPECT_EQ(V({0, 2, 4, 100, 102, 104}), visits(dims, Stepped::In));
  EXPECT_EQ(V({0, 20, 40, 1000, 1020, 1040}), visits(dims, Stepped::Out));
}

// ---- kernel and sub-plan leaves
// --------------------------------------------------------------------

struct KernelCall {
  std::int64_t count, dist;
  const Real* scale;
  std::int64_t offset;
};
// recordKernel is a plain function without captures, so it logs here. Clear the log before each
// walk.
std::vector<KernelCall> kernelCalls;
void recordKernel(std::int64_t count, std::int64_t dist, const Real* scale, Real* data) {
  kernelCalls.push_back({count, dist, scale, offsetOf(data)});
}

TEST(LoopNest, KernelLeavesPassTheirArguments) {
  const std::vector<Dim> dims = {{2, 100, 1000}, {2, 2, 20}};
  const Real scale = Real(2);
  // Scales are compared by address: null has to arrive as null, and a given scale as the same
  // pointer.
  for (const Real* s : {static_cast<const Real*>(nullptr), &scale}) {
    kernelCalls.clear();
    // Count 5 and distance 64 match nothing in dims, so finding them in the log shows they were
    // handed through and not derived from the records.
    loopNestKernel<Stepped::In>(dims.data(), dims.data() + 2, recordKernel, 5, 64, s, base);
    ASSERT_EQ(4u, kernelCalls.size());
    const std::int64_t offsets[] = {0, 2, 100, 102};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(5, kernelCalls[i].count);
      EXPECT_EQ(64, kernelCalls[i].dist);
      EXPECT_EQ(s, kernelCalls[i].scale);
      EXPECT_EQ(offsets[i], kernelCalls[i].offset);
    }
  }
  // Without this the four calls of the last loop pass would remain and the count below would be
  // eight.
  kernelCalls.clear();
  loopNestKernel<Stepped::Out>(dims.data(), dims.data() + 2, recordKernel, 3, 8, nullptr, base);
  ASSERT_EQ(4u, kernelCalls.size());
  EXPECT_EQ(nullptr, kernelCalls[0].scale);
  EXPECT_EQ(1020, kernelCalls[3].offset);
}

// An in-place plan that records its calls.
class Recorder final : public InplaceCC<Real> {
 public:
  // Mutable because the transform methods of the interface are const but have to log.
  mutable std::vector<std::string> calls;

  void forward(Real* d, Real* w) const override { note("f", nullptr, d, w); }
  void backward(Real* d, Real* w) const override { note("b", nullptr, d, w); }
  void forwardScaled(const Real* s, Real* d, Real* w) const override { note("fs", s, d, w); }
  void backwardScaled(const Real* s, Real* d, Real* w) const override { note("bs", s, d, w); }
  std::uint64_t workSize() const override { return 0; }
  std::int32_t constantOne() const override { return 1; }
  std::string toString() const override { return "Recorder"; }

 private:
  // Encodes a call as text, such as "bs*@102": the method, a star for a non-null scale, then the
  // data offset. A work pointer other than base + 1 appends "!work", which no expected string
  // contains. A scaled method called with a null scale would log "fs@0" and so differ from "f@0".
  void note(const char* op, const Real* s, Real* d, Real* w) const {
    calls.push_back(std::string(op) + (s ? "*" : "") + "@" + std::to_string(offsetOf(d)) +
                    (w == base + 1 ? "" : "!work"));
  }
};

TEST(LoopNest, PlanLeaves) {
  using Walk = void (*)(const Dim*, const Dim*, const InplaceCC<Real>&, const Real*, Real*, Real*);
  using S = std::vector<std::string>;
  const Real scale = Real(3);
  struct Case {
    Walk walk;
    const Real* scale;
    S calls;
  };
  // The second template argument selects backward, and a null scale selects the unscaled methods.
  const Case cases[] = {
      {loopNestPlan<Stepped::In, false>, nullptr, {"f@0", "f@2", "f@100", "f@102"}},
      {loopNestPlan<Stepped::Out, false>, nullptr, {"f@0", "f@20", "f@1000", "f@1020"}},
      {loopNestPlan<Stepped::In, true>, nullptr, {"b@0", "b@2", "b@100", "b@102"}},
      {loopNestPlan<Stepped::Out, true>, nullptr, {"b@0", "b@20", "b@1000", "b@1020"}},
      {loopNestPlan<Stepped::In, true>, &scale, {"bs*@0", "bs*@2", "bs*@100", "bs*@102"}},
      {loopNestPlan<Stepped::Out, false>, &scale, {"fs*@0", "fs*@20", "fs*@1000", "fs*@1020"}},
  };
  const std::vector<Dim> dims = {{2, 100, 1000}, {2, 2, 20}};
  for (const Case& c : cases) {
    // A new recorder for each case, since its calls accumulate.
    Recorder r;
    // base + 1 is only a marker for the work pointer; the recorder compares it and does not write
    // to it.
    c.walk(dims.data(), dims.data() + 2, r, c.scale, base, base + 1);
    EXPECT_EQ(c.calls, r.calls);
  }
}

// Two pointers (source on ostride, destination on istride) and a cursor that every leaf advances.
TEST(LoopNest, LastColumnCursor) {
  for (const std::vector<Dim>& dims :
       {std::vector<Dim>{{3, 10, 100}, {5, 2, 20}},
        std::vector<Dim>{{2, 1000, 10000}, {3, 10, 100}, {5, 2, 20}}}) {
    std::vector<std::int64_t> src, dst, cursors, expectSrc, expectDst;
    // Each leaf advances the cursor by 14 scalars, independent of both strides. Its start at 3
    // sets it apart from the data pointers, which start at 0.
    const std::int64_t step = 2 * 7;
    const Real* end = loopNestLastColumn(dims.data(), dims.data() + dims.size(), base, base,
                                         base + 3, step, [&](const Real* s, Real* d, Real* c) {
                                           src.push_back(offsetOf(s));
                                           dst.push_back(offsetOf(d));
                                           cursors.push_back(offsetOf(c));
                                         });
    std::int64_t runs = 1;
    for (const Dim& d : dims) runs *= d.n;
    ASSERT_EQ(static_cast<std::size_t>(runs), cursors.size());
    // The returned pointer is one step past the last leaf's cursor: 15 leaves in the first case
    // end at 3 + 15 * 14 = 213.
    EXPECT_EQ(3 + runs * step, offsetOf(end));
    for (std::int64_t i = 0; i < runs; ++i) {
      EXPECT_EQ(3 + i * step, cursors[static_cast<std::size_t>(i)]);
      // Splits the leaf number into one index per record, innermost first. In the first case leaf
      // 7 gives 7 % 5 = 2 and then 1, so the source is at 2 * 20 + 1 * 100 = 140 and the
      // destination at 2 * 2 + 1 * 10 = 14.
      std::int64_t rest = i, o = 0, in = 0;
      // The test comes before the decrement, so the unsigned index stops at 0 without wrapping
      // into the loop body.
      for (std::size_t k = dims.size(); k-- > 0;) {
        const std::int64_t j = rest % dims[k].n;
        rest /= dims[k].n;
        o += j * dims[k].ostride;
        in += j * dims[k].istride;
      }
      EXPECT_EQ(o, src[static_cast<std::size_t>(i)]);
      EXPECT_EQ(in, dst[static_cast<std::size_t>(i)]);
    }
  }
}

}  // namespace
}  // namespace kelo::fft

// Transforms of three to five dimensions through the factory against the exact reference, on
// guarded buffers: every class of the three-dimensional and higher-rank tables, packed, with gaps
// between the outer blocks only, and with padded rows and strided middle dimensions; batches 0, 1
// and 3; in and out of place; all four operations; and each twiddle-table part written once.
#include <gtest/gtest.h>

#include "factory/requests.hpp"
#include "plans/complex/itemPlan.hpp"
#include "tests/plans3d/support.hpp"

namespace kelo::fft::ptest {
namespace {

struct Shape {
  std::vector<std::int64_t> lengths;
  long double factor;  // wider bounds where a chirp-z convolution takes part
};

// Outer lengths of one radix (1 included), two and three radices and chirp-z lengths; inner
// lengths direct and multi-pass; runs of equal lengths whose column twiddles are shared.
const Shape kShapes[] = {
    {{4, 8, 16}, 1},     {{1, 6, 100}, 1},     {{4, 3, 500}, 1},     {{48, 3, 16}, 1},
    {{39, 39, 2}, 1},    {{343, 2, 4}, 1},     {{17, 6, 16}, 2},     {{17, 17, 4}, 2},
    {{12, 17, 8}, 2},    {{4, 3, 5, 8}, 1},    {{48, 3, 2, 4}, 1},   {{17, 17, 2, 4}, 2},
    {{343, 2, 2, 4}, 1}, {{2, 3, 4, 5, 8}, 1}, {{17, 17, 2, 2, 4}, 2}, {{39, 2, 3, 2, 4}, 1},
};

// Pads per dimension: the outer blocks only (the packed classes), or every dimension but the
// innermost (padded rows, strided middle dimensions: the strided classes).
std::vector<std::int64_t> outerPad(std::size_t rank, std::int64_t pad) {
  std::vector<std::int64_t> p(rank, 0);
  p[0] = pad;
  return p;
}
std::vector<std::int64_t> everyPad(std::size_t rank, std::int64_t pad) {
  std::vector<std::int64_t> p(rank, pad);
  p[rank - 1] = 0;
  return p;
}

std::vector<std::pair<Request, const char*>> requests(const Shape& s) {
  const std::size_t r = s.lengths.size();
  return {{packedRequest(s.lengths), "packed"},
          {paddedRequest(s.lengths, outerPad(r, 6), outerPad(r, 2), 3), "outer gaps"},
          {paddedRequest(s.lengths, everyPad(r, 6), everyPad(r, 4), 3), "strided"}};
}

void checkBoth(CCFactory& factory, const Request& q, long double factor, const std::string& what) {
  auto in = makeInplace(factory, q.dims.size(), q.dims.data(), q.batch);
  ASSERT_TRUE(in.plan) << what;
  EXPECT_EQ(itemsDescription(true, q.dims, q.batch.n), in.plan->toString()) << what;
  checkInplace(*in.plan, q.in, factor, what + " in place");
  auto out = makeOoplace(factory, q.dims.size(), q.dims.data(), q.batch);
  ASSERT_TRUE(out.plan) << what;
  checkOoplace(*out.plan, q.in, q.out, factor, what + " out of place");
}

TEST(TransformNd, AgainstTheReference) {
  auto factory = makeTestFactory();
  for (const Shape& s : kShapes)
    for (const auto& [q, layout] : requests(s))
      checkBoth(*factory, q, s.factor, shapeName(q.dims) + " " + layout);
}

// A batch of 0 reads and writes nothing (guarded, poisoned buffers).
TEST(TransformNd, EmptyBatch) {
  auto factory = makeTestFactory();
  for (const Shape& s : {kShapes[0], kShapes[3], kShapes[6], kShapes[9], kShapes[11]}) {
    const std::size_t r = s.lengths.size();
    Request q = paddedRequest(s.lengths, everyPad(r, 6), everyPad(r, 4), 0);
    checkBoth(*factory, q, 1, shapeName(q.dims) + " empty");
  }
}

// ---- the walks over the middle dimensions ------------------------------------------------

// Rank 4, Dims (n, istride) {N0, 0}, {3, 0}, {5, 100}, {8, 0}: the middle dimensions resolve to
// {3, 500} and {5, 100}, the outermost stride to 1500 and the item distance to 1500·N0; the
// outermost dimension runs once per innermost row, at offsets 0, 100, ..., 1400. The rows are 16
// scalars of every 100, so a column step anywhere else would write into the guarded gaps.
TEST(TransformNd, QuotedStridedWalk) {
  auto factory = makeTestFactory();
  for (const std::int64_t n0 : {4, 48, 17}) {
    const std::vector<Dim> dims = {{n0, 0, 0}, {3, 0, 0}, {5, 100, 100}, {8, 0, 0}};
    const ItemLayout g(4, dims.data(), {1, 0, 0});
    ASSERT_EQ(2u, g.in.middle.size());
    EXPECT_EQ(3, g.in.middle[0].n);
    EXPECT_EQ(500, g.in.middle[0].istride);
    EXPECT_EQ(5, g.in.middle[1].n);
    EXPECT_EQ(100, g.in.middle[1].istride);
    EXPECT_EQ(1500, g.in.outer);
    EXPECT_EQ(1500 * n0, g.idist);

    Request q{dims, {1, 0, 0}, {}, {}};
    q.in = q.out = blockLayout(q.dims, {1500, 500, 100, 2}, 1, 1500 * n0);
    checkBoth(*factory, q, n0 == 17 ? 2 : 1, "quoted walk, N0 = " + std::to_string(n0));
  }
}

// A middle stride given explicitly stays, and the zero strides outside it are resolved from it;
// out of place each side resolves its own strides.
TEST(TransformNd, ZeroStridesResolveFromTheNextInner) {
  const Dim dims[4] = {{2, 0, 0}, {3, 0, 0}, {5, 100, 0}, {8, 0, 4}};
  const ItemLayout g(4, dims, {1, 0, 7});
  EXPECT_EQ(1500, g.in.outer);
  EXPECT_EQ(500, g.in.middle[0].istride);
  EXPECT_EQ(100, g.in.middle[1].istride);
  EXPECT_EQ(3 * 5 * 8 * 4, g.out.outer);
  EXPECT_EQ(5 * 8 * 4, g.out.middle[0].istride);
  EXPECT_EQ(8 * 4, g.out.middle[1].istride);
  EXPECT_EQ(3000, g.idist);
  EXPECT_EQ(7, g.odist);
}

// ---- many dimensions ------------------------------------------------------------------------

// Requests of kMaxDimensions dimensions, most of them of length 1, plan and compute. More
// dimensions get the list [0], size 0 and no plan, also with a list that describes them, and
// nothing of their table is written: their inner lengths 48 and 100 split, so that the same
// lengths in three dimensions have a table.
TEST(TransformNd, DimensionCountsUpToTheMaximum) {
  auto factory = makeTestFactory();
  const std::size_t r = kMaxDimensions;
  std::vector<std::int64_t> inner(r, 1), outer(r, 1);
  inner[r - 2] = 4;
  inner[r - 1] = outer[r - 1] = 8;
  outer[0] = 48;
  for (const std::vector<std::int64_t>& lengths : {inner, outer})
    for (const auto& [q, layout] : requests(Shape{lengths, 1}))
      checkBoth(*factory, q, 1, std::to_string(r) + " dimensions, " + layout);

  expectNothingBeyondTheMaximum(*factory, {{1, 0, 0}, {48, 0, 0}, {100, 0, 0}},
                                [](std::uint64_t, const std::vector<Dim>&, const FactorList&,
                                   TwidTable<Real>&) {});
}

// ---- the table written once ---------------------------------------------------------------

// Plans built one after the other on the factory's shared table: the first (packed, in place)
// writes every part of it, the second (strided, out of place, another batch) writes nothing, and
// both compute the bits that plans on tables of their own compute. Equal leading lengths share
// one column part.
TEST(TransformNd, SharedTableWrittenOnce) {
  const std::vector<std::vector<std::int64_t>> shapes = {
      {39, 39, 8},    {48, 6, 16},     {343, 2, 8},        {17, 17, 8},
      {17, 17, 6, 8}, {17, 17, 17, 8}, {48, 3, 5, 8},      {17, 17, 3, 2, 8},
      {39, 39, 4, 8}, {12, 39, 39, 8}, {39, 2, 3, 2, 8}};
  for (const auto& lengths : shapes) {
    const std::size_t r = lengths.size();
    const Request a = packedRequest(lengths);
    const Request b = paddedRequest(lengths, everyPad(r, 6), everyPad(r, 4), 2);

    expectTableWrittenOnce(a, b, shapeName(a.dims));
  }
}

}  // namespace
}  // namespace kelo::fft::ptest

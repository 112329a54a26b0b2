// Two-dimensional transforms through the factory against the exact reference, on guarded
// buffers: every class of the two-dimensional table, packed and with row gaps, batched, in place
// and out of place, all four operations; and the twiddle table written once.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/plans2d/support.hpp"

namespace kelo::fft::ptest {
namespace {

struct Shape {
  std::int64_t n0, n1;
  long double factor;  // wider bounds where a chirp-z convolution takes part
};

// Outer lengths of one, two and three radices and chirp-z lengths, over inner lengths with a
// direct kernel, of several passes and chirp-z lengths.
const Shape kShapes[] = {
    {8, 16, 1},   {1, 100, 1},  {8, 100, 1},   {5, 1000, 1}, {12, 17, 2},  {48, 16, 1},
    {39, 100, 1}, {100, 23, 2}, {1000, 20, 1}, {343, 12, 1}, {4096, 8, 1}, {125, 12, 1},
    {17, 16, 2},  {19, 100, 2}, {23, 60, 2},   {29, 17, 2},
};

// One packed item; then three items with row gaps on both sides (other gaps in the output)
// and padded distances.
struct Layouts {
  Dim dims[2];
  Dim batch;
  Layout in, out;
};

Layouts packed(const Shape& s) {
  return {{{s.n0, 0, 0}, {s.n1, 0, 0}},
          {1, 0, 0},
          grid(s.n0, s.n1, 2 * s.n1, 1, 2 * s.n0 * s.n1),
          grid(s.n0, s.n1, 2 * s.n1, 1, 2 * s.n0 * s.n1)};
}

Layouts gapped(const Shape& s) {
  const std::int64_t rowIn = 2 * s.n1 + 6, rowOut = 2 * s.n1 + 2;
  const std::int64_t distIn = s.n0 * rowIn + 10, distOut = s.n0 * rowOut + 4;
  return {{{s.n0, rowIn, rowOut}, {s.n1, 0, 2}},
          {3, distIn, distOut},
          grid(s.n0, s.n1, rowIn, 3, distIn),
          grid(s.n0, s.n1, rowOut, 3, distOut)};
}

std::string name(const Shape& s, const char* layout) {
  return std::to_string(s.n0) + "x" + std::to_string(s.n1) + " " + layout;
}

TEST(Transform2d, AgainstTheReference) {
  auto factory = makeTestFactory();
  for (const Shape& s : kShapes) {
    for (const auto& [layout, what] : {std::pair{packed(s), "packed"}, {gapped(s), "gapped"}}) {
      auto in = makeInplace(*factory, 2, layout.dims, layout.batch);
      ASSERT_TRUE(in.plan) << name(s, what);
      checkInplace(*in.plan, layout.in, s.factor, name(s, what) + " in place");
      auto out = makeOoplace(*factory, 2, layout.dims, layout.batch);
      ASSERT_TRUE(out.plan) << name(s, what);
      checkOoplace(*out.plan, layout.in, layout.out, s.factor, name(s, what) + " out of place");
    }
  }
}

// A batch of 0 reads and writes nothing (guarded, poisoned buffers), work and scale untouched.
TEST(Transform2d, EmptyBatch) {
  auto factory = makeTestFactory();
  for (const Shape& s : {kShapes[0], kShapes[2], kShapes[6], kShapes[9], kShapes[12]}) {
    Layouts l = gapped(s);
    l.batch.n = 0;
    l.in.howmany = l.out.howmany = 0;
    auto in = makeInplace(*factory, 2, l.dims, l.batch);
    ASSERT_TRUE(in.plan);
    checkInplace(*in.plan, l.in, 1, name(s, "empty") + " in place");
    auto out = makeOoplace(*factory, 2, l.dims, l.batch);
    ASSERT_TRUE(out.plan);
    checkOoplace(*out.plan, l.in, l.out, 1, name(s, "empty") + " out of place");
  }
}

// ---- the table written once ---------------------------------------------------------------

std::vector<Real> forwardOnce(const InplaceCC<Real>& plan, const Layout& lay) {
  std::vector<Real> data(lay.extent()), work(plan.workSize());
  fillRandom(data.data(), lay, 5);
  plan.forward(data.data(), work.data());
  return data;
}
std::vector<Real> forwardOnce(const OoplaceCC<Real>& plan, const Layout& in, const Layout& out) {
  std::vector<Real> src(in.extent()), dst(out.extent()), work(plan.workSize());
  fillRandom(src.data(), in, 5);
  plan.forward(src.data(), dst.data(), work.data());
  return dst;
}

bool sameBits(const Real* a, const Real* b, std::size_t n) {
  return std::memcmp(a, b, n * sizeof(Real)) == 0;
}

// Plans built one after the other on the factory's shared table: the first writes every part of
// it, the second (another batch, out of place) writes nothing, and both compute the bits that
// plans on tables of their own compute.
TEST(Transform2d, SharedTableWrittenOnce) {
  for (const Shape& s : {Shape{8, 100, 1}, Shape{48, 100, 1}, Shape{343, 12, 1}, Shape{17, 100, 2},
                         Shape{39, 17, 2}}) {
    const std::string what = name(s, "shared");
    const Layouts a = packed(s), b = gapped(s);

    auto own = makeTestFactory();
    auto freshIn = makeInplace(*own, 2, a.dims, a.batch);
    auto freshOut = makeOoplace(*own, 2, b.dims, b.batch);
    ASSERT_TRUE(freshIn.plan && freshOut.plan) << what;
    const std::size_t size = own->twidSizeInplace(2, a.dims, freshIn.factors.data());
    ASSERT_GT(size, 0u) << what;

    auto shared = makeTestFactory();
    FactorList fa;
    TwidTable<Real> twid;
    ASSERT_EQ(size, shared->prepareInplace(2, a.dims, true, fa, twid));
    const TwidTable<Real> table = unwrittenTable(size);
    twid = table;
    auto first = shared->makeInplace(2, a.dims, a.batch, true, fa.data(), twid);
    ASSERT_TRUE(first) << what;
    EXPECT_TRUE(sameBits(freshIn.table.get(), table.get(), size)) << what << ": table parts";

    const std::vector<Real> written(table.get(), table.get() + size);
    FactorList fb;
    TwidTable<Real> cached;
    ASSERT_EQ(0u, shared->prepareOoplace(2, b.dims, true, fb, cached)) << what;
    ASSERT_EQ(table.get(), cached.get()) << what;
    auto second = shared->makeOoplace(2, b.dims, b.batch, true, fb.data(), cached);
    ASSERT_TRUE(second) << what;
    EXPECT_TRUE(sameBits(written.data(), table.get(), size)) << what << ": written again";

    const std::vector<Real> x = forwardOnce(*first, a.in), y = forwardOnce(*freshIn.plan, a.in);
    EXPECT_TRUE(sameBits(x.data(), y.data(), x.size())) << what << " in place";
    const std::vector<Real> u = forwardOnce(*second, b.in, b.out);
    const std::vector<Real> v = forwardOnce(*freshOut.plan, b.in, b.out);
    EXPECT_TRUE(sameBits(u.data(), v.data(), u.size())) << what << " out of place";
  }
}

}  // namespace
}  // namespace kelo::fft::ptest

// Two-dimensional transforms through the factory against the exact reference, on guarded
// buffers: every class of the two-dimensional table, packed and with row gaps, batched, in place
// and out of place, all four operations; and the twiddle table written once.
#include <gtest/gtest.h>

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

Request request(const Layouts& l) { return {{l.dims[0], l.dims[1]}, l.batch, l.in, l.out}; }

// A packed plan on an unwritten shared table, then a gapped one of the same lengths.
TEST(Transform2d, SharedTableWrittenOnce) {
  for (const Shape& s : {Shape{8, 100, 1}, Shape{48, 100, 1}, Shape{343, 12, 1}, Shape{17, 100, 2},
                         Shape{39, 17, 2}})
    expectTableWrittenOnce(request(packed(s)), request(gapped(s)), name(s, ""));
}

}  // namespace
}  // namespace kelo::fft::ptest

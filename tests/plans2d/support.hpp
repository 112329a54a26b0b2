#pragma once
// Shared pieces of the two-dimensional plan tests: the layout of a batch of N0 x N1 items on one
// side, on top of the one-dimensional plan tests' support.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/plans1d/support.hpp"

namespace kelo::fft::ptest {

// howmany items of n0 rows of n1 contiguous values, rows rowStride scalars apart, items dist
// apart.
inline Layout grid(std::int64_t n0, std::int64_t n1, std::int64_t rowStride, std::int64_t howmany,
                   std::int64_t dist) {
  return {n1, howmany, 2, dist, 0, n0, rowStride};
}

// The description of a plan over n0 x n1 items.
inline std::string gridDescription(bool inplace, std::int64_t n0, std::int64_t n1,
                                   std::int64_t howmany) {
  return std::string(inplace ? "InplaceCC" : "OoplaceCC") + "<float" + kBitsText + "_t>(" +
         std::to_string(n0) + "x" + std::to_string(n1) + "_b" + std::to_string(howmany) + ")";
}

// A request with the layout of each side.
struct Request {
  std::vector<Dim> dims;
  Dim batch;
  Layout in, out;
};

inline std::vector<Real> forwardOnce(const InplaceCC<Real>& plan, const Layout& lay) {
  std::vector<Real> data(lay.extent()), work(plan.workSize());
  fillRandom(data.data(), lay, 5);
  plan.forward(data.data(), work.data());
  return data;
}
inline std::vector<Real> forwardOnce(const OoplaceCC<Real>& plan, const Layout& in, const Layout& out) {
  std::vector<Real> src(in.extent()), dst(out.extent()), work(plan.workSize());
  fillRandom(src.data(), in, 5);
  plan.forward(src.data(), dst.data(), work.data());
  return dst;
}

inline bool sameBits(const Real* a, const Real* b, std::size_t n) {
  return std::memcmp(a, b, n * sizeof(Real)) == 0;
}

// Plans built one after the other on the factory's shared table: the first (request a, in
// place) writes every part of it, the second (request b, the same lengths, out of place) writes
// nothing into it (built while the table's other scalars hold a marker), and both compute the
// bits that plans on tables of their own compute.
inline void expectTableWrittenOnce(const Request& a, const Request& b, const std::string& name) {
  const std::string what = name + " shared";
  const std::size_t r = a.dims.size();
  auto own = makeTestFactory();
  auto freshIn = makeInplace(*own, r, a.dims.data(), a.batch);
  auto freshOut = makeOoplace(*own, r, b.dims.data(), b.batch);
  ASSERT_TRUE(freshIn.plan && freshOut.plan) << what;
  const std::size_t size = own->twidSizeInplace(r, a.dims.data(), freshIn.factors.data());
  ASSERT_GT(size, 0u) << what;

  auto shared = makeTestFactory();
  FactorList fa;
  TwidTable<Real> twid;
  ASSERT_EQ(size, shared->prepareInplace(r, a.dims.data(), true, fa, twid));
  const TwidTable<Real> table = unwrittenTable(size);
  twid = table;
  auto first = shared->makeInplace(r, a.dims.data(), a.batch, true, fa.data(), twid);
  ASSERT_TRUE(first) << what;
  EXPECT_TRUE(sameBits(freshIn.table.get(), table.get(), size)) << what << ": table parts";

  FactorList fb;
  TwidTable<Real> cached;
  ASSERT_EQ(0u, shared->prepareOoplace(r, b.dims.data(), true, fb, cached)) << what;
  ASSERT_EQ(table.get(), cached.get()) << what;
  std::unique_ptr<OoplaceCC<Real>> second;
  EXPECT_EQ(size, firstScalarWrittenBy(table.get(), size, [&] {
    second = shared->makeOoplace(r, b.dims.data(), b.batch, true, fb.data(), cached);
  })) << what << ": the scalar written again";
  ASSERT_TRUE(second) << what;

  const std::vector<Real> x = forwardOnce(*first, a.in), y = forwardOnce(*freshIn.plan, a.in);
  EXPECT_TRUE(sameBits(x.data(), y.data(), x.size())) << what << " in place";
  const std::vector<Real> u = forwardOnce(*second, b.in, b.out);
  const std::vector<Real> v = forwardOnce(*freshOut.plan, b.in, b.out);
  EXPECT_TRUE(sameBits(u.data(), v.data(), u.size())) << what << " out of place";
}

}  // namespace kelo::fft::ptest

// The length-1 kernels: the identity, a copy, or a multiplication by s, and nothing else.
#include <gtest/gtest.h>

#include "tests/direct/direct_call.hpp"
#include "tests/support/guarded.hpp"

namespace kelo::test {
namespace {

constexpr std::int64_t kCount = 4, kDist = 6;  // one element every three, gaps between

// Unscaled in place: returns at once, so even data in a protected page are never touched.
TEST(DirectLengthOne, UnscaledInPlaceTouchesNothing) {
  Guarded<Real> none(0);
  for (int v : {0, 4}) runDirect(1, {v}, kCount, kDist, kDist, nullptr, nullptr, none.data());
}

// Out of place: copies each element; scaled variants write s·x (out of place) or multiply in
// place; the gaps stay untouched either way.
TEST(DirectLengthOne, CopiesOrScalesEachElement) {
  const Real s = static_cast<Real>(-2.5);
  for (int v : {1, 2, 3, 5, 6, 7}) {
    const Variant var{v};
    Guarded<Real> in((kCount - 1) * kDist + 2), out((kCount - 1) * kDist + 2);
    Guarded<Real>& data = var.ooplace() ? in : out;
    for (std::int64_t t = 0; t < kCount; ++t) {
      data[t * kDist] = static_cast<Real>(t + 1);
      data[t * kDist + 1] = static_cast<Real>(-0.5 * static_cast<double>(t));
    }
    runDirect(1, var, kCount, kDist, kDist, var.scaled() ? &s : nullptr, in.data(), out.data());
    const double f = var.scaled() ? -2.5 : 1.0;
    for (std::int64_t t = 0; t < kCount; ++t) {
      EXPECT_EQ(static_cast<double>(out[t * kDist]), f * static_cast<double>(t + 1)) << variantName(v);
      EXPECT_EQ(static_cast<double>(out[t * kDist + 1]), f * -0.5 * static_cast<double>(t)) << variantName(v);
    }
    auto owned = [](std::size_t i) { return i % kDist < 2; };
    EXPECT_TRUE(out.gapsIntact(owned)) << variantName(v);
    if (var.ooplace()) {
      EXPECT_TRUE(in.gapsIntact(owned)) << variantName(v);
      EXPECT_EQ(static_cast<double>(in[kDist]), 2.0) << "input written by " << variantName(v);
    }
  }
}

}  // namespace
}  // namespace kelo::test

// Raising lengths to the nearest ones that plan without Bluestein's method.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "core/TwidLayout.hpp"
#include "factory/adjustSizes.hpp"
#include "factory/factorList.hpp"
#include "factory/requests.hpp"

namespace kelo::fft::test {
namespace {

struct AdjustCase {
  std::vector<Dim> dims;
  std::vector<std::int64_t> inplace, ooplace;
  bool changed;
};

TEST(AdjustSizes, RaisesComplexLengths) {
  const std::vector<AdjustCase> cases = {
      {{{17, 0, 0}}, {18}, {18}, true},
      {{{17, 4, 4}}, {18}, {18}, true},
      {{{127, 0, 0}}, {128}, {128}, true},
      {{{4097, 0, 0}}, {4116}, {4116}, true},
      {{{100000, 0, 0}}, {100800}, {100800}, true},
      {{{262145, 0, 0}}, {294912}, {294912}, true},
      {{{0, 0, 0}}, {1}, {1}, true},
      {{{-5, 0, 0}}, {1}, {1}, true},
      {{{17, 0, 0}, {64, 0, 0}}, {18, 64}, {18, 64}, true},
      {{{17, 0, 0}, {1, 0, 0}}, {18, 1}, {18, 1}, true},
      {{{64, 0, 0}}, {64}, {64}, false},
      // The output stride makes the out-of-place request strided: above 262144 the strided
      // radix-16 forms (here 33 x 16^2 x 32) come first.
      {{{262145, 0, 4}}, {294912}, {270336}, true},
  };
  for (const AdjustCase& c : cases) {
    for (bool ooplace : {false, true}) {
      std::vector<Dim> dims = c.dims;
      EXPECT_EQ(adjustSizesComplex(dims.size(), dims.data(), ooplace), c.changed);
      for (std::size_t i = 0; i < dims.size(); ++i)
        EXPECT_EQ(dims[i].n, (ooplace ? c.ooplace : c.inplace)[i]) << c.dims[0].n;
    }
  }
}

TEST(AdjustSizes, AdjustedRequestsNeedNoBluestein) {
  for (std::int64_t n = 1; n < 5000; n += 37) {
    std::vector<Dim> dims = {{n + 3, 0, 0}, {n, 0, 0}};
    adjustSizesComplex(dims.size(), dims.data(), false);
    FactorList list;
    buildFactorList(dims.size(), dims.data(), innerKindInplace(2, dims.data()), list);
    // Every header counts factors and has no Bluestein flag; the list [0] of a request that
    // cannot be planned fails here too.
    for (std::size_t i = 0; i < list.size(); i += 1 + factorCount(list[i]))
      EXPECT_TRUE(factorCount(list[i]) != 0 && !hasBluesteinFlag(list[i])) << n << ": " << list[i];
  }
}

TEST(AdjustSizes, LeavesCountZeroAndUnreachableLengthsAlone) {
  EXPECT_FALSE(adjustSizesComplex(0, nullptr, false));
  Dim huge{std::numeric_limits<std::int64_t>::max(), 0, 0};
  EXPECT_FALSE(adjustSizesComplex(1, &huge, false));
  EXPECT_EQ(huge.n, std::numeric_limits<std::int64_t>::max());
  EXPECT_FALSE(adjustSizesComplex(1, &huge, true));
}

}  // namespace
}  // namespace kelo::fft::test

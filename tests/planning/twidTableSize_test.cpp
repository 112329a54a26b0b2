// Twiddle-table sizes of whole requests, in scalars of the build's element type.
#include <gtest/gtest.h>

#include <vector>

#include "factory/factorList.hpp"
#include "factory/requests.hpp"
#include "factory/twidTableSize.hpp"
#include "kernels/row/radices.hpp"
#include "tests/planning/build_values.hpp"

namespace kelo::fft::test {
namespace {

struct SizeCase {
  std::vector<std::int64_t> lengths;
  std::uint8_t innerKind;
  std::uint64_t single, half, dbl;
};

std::uint64_t sizeOf(const std::vector<std::int64_t>& lengths, std::uint8_t innerKind) {
  std::vector<Dim> dims;
  for (std::int64_t n : lengths) dims.push_back({n, 0, 0});
  FactorList list;
  buildFactorList(dims.size(), dims.data(), innerKind, list);
  return twidTableSize(dims.size(), dims.data(), innerKind, list.data());
}

TEST(TwidTableSize, SizesWholeRequests) {
  const std::vector<SizeCase> cases = {
      {{64}, 1, 0, 0, 0},
      {{100}, 1, 208, 320, 152},
      {{100}, 0, 176, 192, 168},
      {{1000}, 1, 1952, 2048, 1976},
      {{17}, 1, 192, 256, 168},
      {{17}, 0, 192, 256, 168},
      {{1000}, 2, 1472, 1696, 1456},
      {{12288}, 1, 24512, 24512, 24504},
      {{100, 100, 64}, 1, 176, 192, 168},
      {{100, 100}, 0, 176, 192, 168},
      {{4099, 4100, 8}, 1, 82144, 82304, 82064},
      // 16 x 16^2 x 16: the radix-16 levels (4050 entries), then 4096 rows of 15 twiddles.
      {{65536}, 1, 8112 + 122880, 8128 + 122880, 8104 + 122880},
      // The last dimension of a contiguous request never shares its table.
      {{100, 100}, 1, 176 + byBuild<std::uint64_t>(208, 320, 152),
       192 + byBuild<std::uint64_t>(208, 320, 152), 168 + byBuild<std::uint64_t>(208, 320, 152)},
  };
  for (const SizeCase& c : cases) {
    EXPECT_EQ(sizeOf(c.lengths, c.innerKind), byBuild(c.single, c.half, c.dbl))
        << "first n = " << c.lengths[0] << ", innerKind " << int(c.innerKind);
  }
}

TEST(TwidTableSize, CountsTheMiddlePartOfEveryThreeFactorList) {
  // 11 x 16^2 x 16: the middle part holds 11 * 256 - 11 - 30 = 2775 entries, rounded up to whole
  // vectors, before 2816 rows of 15 twiddles.
  const std::vector<std::int32_t> list = {3, 11, p16(2), 16};
  const Dim d{45056, 0, 0};
  const std::uint64_t middle = (2775 + L - 1) / L * L;
  EXPECT_EQ(twidTableSize(1, &d, kInnerContiguous, list.data()), 2 * (middle + 15 * 2816));
}

TEST(TwidTableSize, IsZeroForUnplannableAndEmptyLists) {
  const std::int32_t invalid[] = {0};
  const Dim d{100, 0, 0};
  EXPECT_EQ(twidTableSize(1, &d, kInnerContiguous, invalid), 0u);
  const Dim dims[] = {{8, 0, 0}, {16, 0, 0}};
  const std::int32_t oneFactorEach[] = {1, 8, 1, 16};
  EXPECT_EQ(twidTableSize(2, dims, kInnerContiguous, oneFactorEach), 0u);
}

// A host's list is sized as it stands, but words no factorizer writes end in 0, without reading
// past the list or looping: a negative header ends it, a negative factor word or a size beyond
// 64 bits (here a last factor 6^25 > 2^64) has no size.
TEST(TwidTableSize, IsZeroForNegativeWordsAndSizesBeyond64Bits) {
  const Dim d{64, 0, 0};
  const std::vector<std::int32_t> lists[] = {
      {-1},
      {2, -8, -8},
      {3, -2, 4, -8},
      {3, 2, INT32_MIN | p16(1), 2},
      {2 | kBluesteinFlag, 16, -8},
      {2, 2, powerWord(6, 25)},
  };
  for (const auto& list : lists)
    for (const std::uint8_t kind : {kInnerStrided, kInnerContiguous, kInnerRealHalf})
      EXPECT_EQ(twidTableSize(1, &d, kind, list.data()), 0u)
          << "first factor " << list[1 % list.size()] << ", innerKind " << int(kind);
}

TEST(TwidTableSize, TailRowWidthsOfEveryRowRadix) {
  const std::vector<std::uint64_t> single = {2,  4,  4,  8,  8,  8,  8,  8,  16, 16,
                                             16, 16, 16, 24, 24, 24, 24, 32, 64};
  const std::vector<std::uint64_t> half = {2,  4,  4,  8,  8,  8,  8,  16, 16, 16,
                                           16, 16, 16, 32, 32, 32, 32, 32, 64};
  const std::vector<std::uint64_t> dbl = {2,  4,  4,  4,  8,  8,  8,  8,  12, 12,
                                          16, 16, 16, 20, 20, 20, 24, 32, 64};
  const std::vector<std::uint64_t>& want = byBuild(single, half, dbl);
  for (std::size_t i = 0; i < rowTwiddlePassRadices.size(); ++i)
    EXPECT_EQ(tailRowWidth(rowTwiddlePassRadices[i], L), want[i]) << rowTwiddlePassRadices[i];
}

}  // namespace
}  // namespace kelo::fft::test

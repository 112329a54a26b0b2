// Lengths whose plans run vector passes of radix 42, 45 or 64, end to end through the factory
// against the exact transform: strided lengths in vector mode (an interleaved batch in place,
// spread transforms out of place), contiguous ones packed, their last pass a row twiddle pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/TwidLayout.hpp"
#include "plans/complex/kernelLookup.hpp"
#include "tests/plans1d/support.hpp"

namespace kelo::fft::ptest {
namespace {

struct Case {
  std::int64_t n;
  bool strided;
  int bits;   // the build the length is meant for; 0 for every build
  int radix;  // the vector radix its split must hold
};

const Case kCases[] = {
    {42, true, 0, 42},       {45, true, 0, 45},        {64, true, 0, 64},       {1536, true, 0, 64},
    {336, false, 32, 42},    {675, true, 32, 45},      {1008, false, 32, 42},   {4096, true, 16, 64},
    {61440, false, 16, 64},  {262144, false, 16, 64},  {61440, false, 64, 64},
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << "n " << c.n << (c.strided ? " strided" : " contiguous") << ", radix " << c.radix;
}

int buildBits() { return static_cast<int>(8 * sizeof(Real)); }

std::string factorText(const FactorList& f) {
  std::string s;
  for (std::int32_t w : f) s += (s.empty() ? "[" : " ") + std::to_string(w);
  return s + "]";
}

// The radices of the vector passes of a one-dimensional split (the last factor of a contiguous
// split is a row twiddle pass, power words are radix-16 combine passes).
std::vector<int> vectorPassRadices(const FactorList& f, bool contiguous) {
  std::vector<int> radices;
  const unsigned c = factorCount(f[0]);
  for (unsigned i = 1; i <= c; ++i) {
    if (isPowerWord(f[i]) || (contiguous && i == c)) continue;
    radices.push_back(static_cast<int>(f[i]));
  }
  return radices;
}

// The vector radices of the split whose kernels this build does not hold yet.
std::string missingKernels(const FactorList& f, bool contiguous) {
  std::string missing;
  for (int r : vectorPassRadices(f, contiguous)) {
    const KernelEntry* e = vectorEntries(r);
    for (int v = 0; v < kVectorVariants; ++v)
      if (v % 2 == 0 ? e[v].inplace == nullptr : e[v].ooplace == nullptr) {
        missing += " " + std::to_string(r);
        break;
      }
  }
  return missing;
}

class WideRadixLengths : public ::testing::TestWithParam<Case> {
 protected:
  std::unique_ptr<CCFactory> factory = makeTestFactory();
};

TEST_P(WideRadixLengths, MatchTheExactTransform) {
  const auto [n, strided, bits, radix] = GetParam();
  if (bits != 0 && bits != buildBits()) GTEST_SKIP() << "a length of the " << bits << "-bit build";
  const std::int64_t howmany = strided ? L + 3 : (n <= 65536 ? 3 : 1);
  const Dim dim = strided ? Dim{n, 2 * howmany, 0} : Dim{n, 0, 0};
  const Dim batch = strided ? Dim{howmany, 2, 0} : Dim{howmany, 0, 0};
  auto in = makeInplace(*factory, 1, &dim, batch);
  const std::string what = "n " + std::to_string(n) + (strided ? " strided " : " ") + factorText(in.factors);
  const std::vector<int> radices = vectorPassRadices(in.factors, !strided);
  ASSERT_NE(std::find(radices.begin(), radices.end(), radix), radices.end()) << what << ": no radix " << radix;
  if (!in.plan) {
    const std::string missing = missingKernels(in.factors, !strided);
    ASSERT_FALSE(missing.empty()) << what << ": no plan";
    GTEST_SKIP() << what << ": no vector kernels of radix" << missing << " in this build yet";
  }
  EXPECT_EQ(description(true, n, strided ? 'v' : 'b', howmany), in.plan->toString());

  if (strided) {
    checkInplace(*in.plan, {n, howmany, 2 * howmany, 2}, 1, what);
    const Dim spread{n, 4, 2};
    auto out = makeOoplace(*factory, 1, &spread, {2, 4 * n + 2, 0});
    ASSERT_TRUE(out.plan) << what;
    checkOoplace(*out.plan, {n, 2, 4, 4 * n + 2}, {n, 2, 2, 2 * n}, 1, what);
  } else {
    checkInplace(*in.plan, {n, howmany, 2, 2 * n}, 1, what);
    auto out = makeOoplace(*factory, 1, &dim, {howmany, 2 * n + 6, 0});
    ASSERT_TRUE(out.plan) << what;
    checkOoplace(*out.plan, {n, howmany, 2, 2 * n + 6}, {n, howmany, 2, 2 * n}, 1, what);
  }
}

std::string caseName(const ::testing::TestParamInfo<Case>& param) {
  const Case& c = param.param;
  return "n" + std::to_string(c.n) + (c.strided ? "_strided" : "_contiguous") +
         (c.bits != 0 ? "_fp" + std::to_string(c.bits) : "");
}

INSTANTIATE_TEST_SUITE_P(Table, WideRadixLengths, ::testing::ValuesIn(kCases), caseName);

}  // namespace
}  // namespace kelo::fft::ptest

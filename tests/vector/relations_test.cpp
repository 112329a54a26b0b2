// Relations between the entries of one radix that hold value for value: the scale 1 and unit
// twiddles against the plain kernel, in place against out of place, masked against full
// columns, forward against the conjugated backward transform; and exact known outputs.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "tests/vector/support.hpp"

namespace kelo::fft::vtest {
namespace {

constexpr int kVariant(bool forward, VecKind kind, bool ooplace) { return vectorVariant(forward, kind, ooplace); }

using Param = std::tuple<int, std::int64_t>;  // radix, column count

class VectorKernelRelations : public ::testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
    std::tie(r, n) = GetParam();
    rng.seed(static_cast<std::uint64_t>(r * 1000 + n));
    x = Rows(r, n, 2 * n + 6);
    fillRandom(x, rng);
  }
  std::int64_t ostride() const { return 2 * n + 2; }
  int r = 0;
  std::int64_t n = 0;
  std::mt19937_64 rng;
  Rows x{1, 0, 0};
};

TEST_P(VectorKernelRelations, ScaleOneGivesThePlainResult) {
  const Real one = 1;
  for (bool forward : {false, true})
    for (bool ooplace : {false, true}) {
      Rows plain = apply(r, kVariant(forward, VecPlain, ooplace), x, ostride(), nullptr);
      Rows scaled = apply(r, kVariant(forward, VecScaled, ooplace), x, ostride(), &one);
      expectSameValues(scaled, plain, "scale 1");
    }
}

// The scale multiplies every path from an input row to an output row exactly once, and a product
// by a power of two is exact, so such a scale gives the plain result times the scale exactly.
TEST_P(VectorKernelRelations, PowerOfTwoScalesScaleThePlainResultExactly) {
  for (const Real s : {Real(2), Real(0.5), Real(-1)})
    for (bool forward : {false, true}) {
      Rows plain = apply(r, kVariant(forward, VecPlain, true), x, ostride(), nullptr);
      for (int k = 0; k < r; ++k)
        for (std::int64_t c = 0; c < n; ++c) {
          plain.re(k, c) = static_cast<Real>(s * plain.re(k, c));
          plain.im(k, c) = static_cast<Real>(s * plain.im(k, c));
        }
      Rows scaled = apply(r, kVariant(forward, VecScaled, true), x, ostride(), &s);
      expectSameValues(scaled, plain, "power-of-two scale");
    }
}

TEST_P(VectorKernelRelations, UnitTwiddlesGiveThePlainResult) {
  std::vector<Real> ones;
  for (int j = 1; j < r; ++j) ones.insert(ones.end(), {Real(1), Real(0)});
  for (bool forward : {false, true})
    for (bool ooplace : {false, true}) {
      Rows plain = apply(r, kVariant(forward, VecPlain, ooplace), x, ostride(), nullptr);
      Rows twiddled = apply(r, kVariant(forward, VecTwiddled, ooplace), x, ostride(), ones.data());
      expectSameValues(twiddled, plain, "unit twiddles");
    }
}

// Arguments of a kind: none, a scale that is not a power of two, or random twiddles.
std::vector<Real> argumentFor(VecKind kind, int r, std::mt19937_64& rng) {
  if (kind == VecScaled) return {Real(0.7)};
  if (kind == VecTwiddled) return randomTwiddles(r, rng);
  return {};
}

TEST_P(VectorKernelRelations, InPlaceEqualsOutOfPlaceAndAliasedOutOfPlace) {
  for (bool forward : {false, true})
    for (VecKind kind : {VecPlain, VecScaled, VecTwiddled}) {
      const std::vector<Real> a = argumentFor(kind, r, rng);
      const Real* arg = a.empty() ? nullptr : a.data();
      Rows inplace = apply(r, kVariant(forward, kind, false), x, 0, arg);
      Rows ooplace = apply(r, kVariant(forward, kind, true), x, ostride(), arg);
      expectSameValues(inplace, ooplace, "in place against out of place");
      Rows aliased = x;
      call(r, kVariant(forward, kind, true), n, x.stride, x.stride, arg, aliased.row0(), aliased.row0());
      expectSameValues(inplace, aliased, "out of place with out = in");
    }
}

// At least two columns: with one, the batch call would be the single-column call itself.
TEST_P(VectorKernelRelations, EveryColumnGetsTheResultOfASingleColumnCall) {
  Rows cols = x;
  if (n == 1) {
    cols = Rows(r, 2, x.stride);
    fillRandom(cols, rng);
  }
  for (int variant = 0; variant < kVectorVariants; ++variant) {
    const std::vector<Real> a = argumentFor(decode(variant).kind, r, rng);
    const Real* arg = a.empty() ? nullptr : a.data();
    Rows all = apply(r, variant, cols, 2 * cols.count + 2, arg);
    for (std::int64_t c = 0; c < cols.count; ++c) {
      Rows one(r, 1, x.stride);
      for (int j = 0; j < r; ++j) one.set(j, 0, cols.at(j, c));
      Rows single = apply(r, variant, one, 2, arg);
      for (int k = 0; k < r; ++k)
        ASSERT_TRUE(single.re(k, 0) == all.re(k, c) && single.im(k, 0) == all.im(k, c))
            << "variant " << variant << " row " << k << " column " << c;
    }
  }
}

TEST_P(VectorKernelRelations, ForwardIsTheConjugateOfBackwardOnConjugatedInput) {
  Rows conjugated = x;
  for (int j = 0; j < r; ++j)
    for (std::int64_t c = 0; c < n; ++c) conjugated.im(j, c) = -conjugated.im(j, c);
  for (VecKind kind : {VecPlain, VecScaled, VecTwiddled}) {
    const std::vector<Real> a = argumentFor(kind, r, rng);
    const Real* arg = a.empty() ? nullptr : a.data();
    for (bool ooplace : {false, true}) {
      Rows fwd = apply(r, kVariant(true, kind, ooplace), x, ostride(), arg);
      Rows bwd = apply(r, kVariant(false, kind, ooplace), conjugated, ostride(), arg);
      for (int k = 0; k < r; ++k)
        for (std::int64_t c = 0; c < n; ++c) bwd.im(k, c) = -bwd.im(k, c);
      expectSameValues(fwd, bwd, "forward against conjugated backward");
    }
  }
}

// The scale 3 against the exact transform times 3, output for output: an output that misses the
// scale or takes it twice is off by a third or three times its size, far beyond rounding (the
// scale 1 above cannot show either).
TEST_P(VectorKernelRelations, ScaleThreeTriplesEveryOutput) {
  const Real three = 3;
  for (bool forward : {false, true})
    for (bool ooplace : {false, true}) {
      Rows y = apply(r, kVariant(forward, VecScaled, ooplace), x, ostride(), &three);
      for (std::int64_t c = 0; c < n; ++c) {
        std::vector<Cx> col, got;
        for (int j = 0; j < r; ++j) col.push_back(x.at(j, c));
        std::vector<Cx> ref = test::referenceDft(col, forward ? -1 : +1);
        for (Cx& z : ref) z *= 3;
        for (int k = 0; k < r; ++k) got.push_back(y.at(k, c));
        const test::Error e = test::compare(got, ref);
        EXPECT_LE(e.max, test::maxBound<Real>(r)) << "forward " << forward << " ooplace " << ooplace << " column " << c;
      }
    }
}

std::string name(const ::testing::TestParamInfo<Param>& info) {
  return "r" + std::to_string(std::get<0>(info.param)) + "_n" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(AllRadices, VectorKernelRelations,
                         ::testing::Combine(::testing::ValuesIn(kRadices),
                                            ::testing::Values(std::int64_t{1}, std::int64_t{L + 1},
                                                              std::int64_t{2 * L + 3})),
                         name);

// Radix 1 copies or scales row 0 and nothing else.
TEST(VectorKernelRadix1, CopiesOrScalesTheFirstRowOnly) {
  const std::int64_t n = 2 * L + 3;
  for (bool forward : {false, true}) {
    // The twiddled entries hold the plain kernels.
    EXPECT_EQ(entry(1, kVariant(forward, VecTwiddled, false)).inplace,
              entry(1, kVariant(forward, VecPlain, false)).inplace);
    EXPECT_EQ(entry(1, kVariant(forward, VecTwiddled, true)).ooplace,
              entry(1, kVariant(forward, VecPlain, true)).ooplace);

    std::mt19937_64 rng(forward);
    std::vector<Real> in(2 * n + 4), out(2 * n + 4, Real(-3));
    for (Real& v : in) v = randomReal(rng);
    const std::vector<Real> original = in;

    // In place plain: nothing changes; the strides are not looked at.
    entry(1, kVariant(forward, VecPlain, false)).inplace(n, -12345, nullptr, in.data());
    EXPECT_EQ(in, original);

    // Out of place plain: exactly 2n scalars copied, whatever the strides.
    entry(1, kVariant(forward, VecPlain, true)).ooplace(n, 999, -999, nullptr, in.data(), out.data());
    for (std::size_t i = 0; i < out.size(); ++i)
      EXPECT_EQ(out[i], i < std::size_t(2 * n) ? in[i] : Real(-3)) << i;

    // Scaled: each scalar one rounded product, in place and out of place.
    const Real s = Real(0.375) + Real(1) / Real(3);
    std::fill(out.begin(), out.end(), Real(-3));
    entry(1, kVariant(forward, VecScaled, true)).ooplace(n, 999, -999, &s, in.data(), out.data());
    std::vector<Real> data = in;
    entry(1, kVariant(forward, VecScaled, false)).inplace(n, 7, &s, data.data());
    for (std::size_t i = 0; i < out.size(); ++i) {
      const Real expected = i < std::size_t(2 * n) ? static_cast<Real>(s * in[i]) : Real(-3);
      EXPECT_EQ(out[i], expected) << i;
      EXPECT_EQ(data[i], i < std::size_t(2 * n) ? expected : in[i]) << i;
    }
  }
}

}  // namespace
}  // namespace kelo::fft::vtest

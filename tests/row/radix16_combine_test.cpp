// Radix-16 combine passes: one level of the radix-16 recursion, in place, against the exact
// combination of sixteen twiddled sub-results, for the block counts and column widths the
// radix-16 plans use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "core/TwidLayout.hpp"
#include "core/TwiddleWriters.hpp"
#include "kernels/row/row.hpp"
#include "simd/precision.hpp"
#include "tests/support/guarded.hpp"
#include "tests/support/reference.hpp"

namespace kelo::test {
namespace {

using fft::L;
using fft::Real;

struct CombineCase {
  std::int64_t blocks;
  std::int64_t cols;
  std::int64_t extraStride;  // scalars between the sub-results beyond 2·blocks·cols
};

class Radix16Combine : public ::testing::TestWithParam<CombineCase> {};

// Sixteen sub-results of `blocks` blocks of `cols` columns, a twiddle section of
// exp(+2πi·j·b/(16·blocks)) rounded to Real, all guarded.
struct CombineRun {
  std::int64_t blocks, cols, stride;
  Guarded<Real> data, tw;
  std::vector<Real> original;

  explicit CombineRun(const CombineCase& c)
      : blocks(c.blocks),
        cols(c.cols),
        stride(2 * c.blocks * c.cols + c.extraStride),
        data(static_cast<std::size_t>(15 * stride + 2 * c.blocks * c.cols)),
        tw(static_cast<std::size_t>(30 * (c.blocks - 1))) {
    std::mt19937_64 rng(static_cast<std::uint64_t>(97 * blocks + cols));
    std::uniform_real_distribution<double> u(-1, 1);
    for (int j = 0; j < 16; ++j)
      for (std::int64_t i = 0; i < 2 * blocks * cols; ++i) data[at(j, 0) + static_cast<std::size_t>(i)] = static_cast<Real>(u(rng));
    for (std::int64_t b = 1; b < blocks; ++b)
      for (int j = 1; j < 16; ++j) {
        const Cx w = unitRoot(j * b, 16 * blocks, +1);
        const auto i = static_cast<std::size_t>(2 * (15 * (b - 1) + j - 1));
        tw[i] = static_cast<Real>(w.real());
        tw[i + 1] = static_cast<Real>(w.imag());
      }
    original.assign(data.data(), data.data() + data.size());
  }

  std::size_t at(int j, std::int64_t b, std::int64_t c = 0) const {
    return static_cast<std::size_t>(j * stride + 2 * cols * b + 2 * c);
  }
  Cx value(const Real* p, int j, std::int64_t b, std::int64_t c) const {
    const std::size_t i = at(j, b, c);
    return {static_cast<long double>(p[i]), static_cast<long double>(p[i + 1])};
  }

  // Outputs and expected outputs, (k, b, c) in order.
  std::pair<std::vector<Cx>, std::vector<Cx>> compareWith(bool backward) {
    std::vector<Cx> got, want;
    for (std::int64_t b = 0; b < blocks; ++b)
      for (std::int64_t c = 0; c < cols; ++c) {
        std::vector<Cx> y(16);
        for (int j = 0; j < 16; ++j) {
          Cx t = 1;
          if (b > 0 && j > 0) {
            const auto i = static_cast<std::size_t>(2 * (15 * (b - 1) + j - 1));
            t = Cx(static_cast<long double>(tw[i]), static_cast<long double>(tw[i + 1]));
          }
          y[static_cast<std::size_t>(j)] = value(original.data(), j, b, c) * (backward ? t : std::conj(t));
        }
        const auto ref = referenceDft(y, backward ? +1 : -1);
        for (int k = 0; k < 16; ++k) {
          got.push_back(value(data.data(), k, b, c));
          want.push_back(ref[static_cast<std::size_t>(k)]);
        }
      }
    return {got, want};
  }

  bool gapsUntouched() {
    for (std::size_t i = 0; i < original.size(); ++i) {
      const auto inBlock = static_cast<std::int64_t>(i) % stride < 2 * blocks * cols;
      if (!inBlock && std::memcmp(&original[i], &data[i], sizeof(Real)) != 0) return false;
    }
    return true;
  }
};

TEST_P(Radix16Combine, MatchesTheExactCombination) {
  for (const bool backward : {true, false}) {
    SCOPED_TRACE(backward ? "backward" : "forward");
    CombineRun run(GetParam());
    const auto pass = backward ? fft::radix16TwiddlePassBwd : fft::radix16TwiddlePassFwd;
    const Real* next = pass(run.blocks, run.cols, run.stride, run.tw.data(), run.data.data());
    EXPECT_EQ(next, run.tw.data() + 30 * (run.blocks - 1));
    const auto [got, want] = run.compareWith(backward);
    const Error e = compare(got, want);
    EXPECT_LE(e.rms, rmsBound<Real>(16));
    EXPECT_LE(e.max, maxBound<Real>(16));
    EXPECT_TRUE(run.gapsUntouched());
  }
}

// forward(x) = conj(backward(conj(x))) value for value, where the build promises it.
TEST_P(Radix16Combine, ForwardMirrorsBackward) {
  if constexpr (sizeof(Real) == 2) {
    GTEST_SKIP() << "half precision rounds the conjugating multiply on its own";
  } else {
    CombineRun forward(GetParam()), backward(GetParam());
    for (std::size_t i = 1; i < backward.data.size(); i += 2) backward.data[i] = -backward.data[i];
    fft::radix16TwiddlePassFwd(forward.blocks, forward.cols, forward.stride, forward.tw.data(), forward.data.data());
    fft::radix16TwiddlePassBwd(backward.blocks, backward.cols, backward.stride, backward.tw.data(),
                               backward.data.data());
    bool same = true;
    for (int j = 0; j < 16; ++j)
      for (std::size_t i = forward.at(j, 0); i < forward.at(j, forward.blocks); i += 2)
        same = same && forward.data[i] == backward.data[i] && forward.data[i + 1] == -backward.data[i + 1];
    EXPECT_TRUE(same);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, Radix16Combine,
                         ::testing::Values(CombineCase{1, L, 0}, CombineCase{2, L, 0}, CombineCase{3, 3 * L, 0},
                                           CombineCase{5, 2 * L, 0}, CombineCase{16, L, 0},
                                           CombineCase{48, 2 * L, 0}, CombineCase{4, L, 2 * L + 6}));

// The sections as a radix-16 plan gets them: the core's writer for [3][r1][16^2][r3] lays out the
// sections of both levels back to back (blocks r1, then 16·r1) ahead of the row table. Each level
// reads its own section, holding exp(+2πi·j·b/(16·blocks)), and returns where the next begins.
TEST(Radix16CombineLevels, ReadTheWritersSectionsInTurn) {
  for (const std::int32_t r1 : {3, 5, 16}) {
    const std::int32_t list[] = {3, r1, fft::powerWord(16, 2), 16};
    const std::size_t sections = 30 * (r1 - 1) + 30 * (16 * r1 - 1);
    std::vector<Real> table(sections + 2 * 16 * 16 * r1 * 16 + 4 * L);  // row table and padding behind
    fft::writeRowTwidTable<L, Real>(false, 0, list, table.data());
    const Real* section = table.data();
    for (const std::int64_t blocks : {std::int64_t{r1}, std::int64_t{16 * r1}}) {
      SCOPED_TRACE(::testing::Message() << "r1 " << r1 << ", blocks " << blocks);
      CombineRun run(CombineCase{blocks, L, 0});
      std::copy_n(section, run.tw.size(), run.tw.data());
      bool exact = true;
      for (std::int64_t b = 1; b < blocks; ++b)
        for (int j = 1; j < 16; ++j) {
          const Cx w = unitRoot(j * b, 16 * blocks, +1);
          const auto i = static_cast<std::size_t>(2 * (15 * (b - 1) + j - 1));
          exact = exact && std::abs(static_cast<long double>(run.tw[i]) - w.real()) <= 2 * unitRoundoff<Real>() &&
                  std::abs(static_cast<long double>(run.tw[i + 1]) - w.imag()) <= 2 * unitRoundoff<Real>();
        }
      EXPECT_TRUE(exact) << "the section does not hold this level's twiddles";
      const Real* next = fft::radix16TwiddlePassBwd(run.blocks, run.cols, run.stride, run.tw.data(), run.data.data());
      EXPECT_EQ(next, run.tw.data() + run.tw.size());
      const auto [got, want] = run.compareWith(true);
      const Error e = compare(got, want);
      EXPECT_LE(e.rms, rmsBound<Real>(16));
      EXPECT_LE(e.max, maxBound<Real>(16));
      section += run.tw.size();
    }
  }
}

// Fewer columns than one register: nothing is read or written, the section is still skipped.
// No block at all: nothing is read or written either.
TEST(Radix16CombineEmpty, DoesNothingButAdvance) {
  constexpr std::int64_t blocks = 7;
  Guarded<Real> section(30 * (blocks - 1));
  Guarded<Real> data(static_cast<std::size_t>(32 * blocks * L));
  for (const std::int64_t cols : {std::int64_t{0}, std::int64_t{-3}, std::int64_t{L - 1}}) {
    for (const auto pass : {fft::radix16TwiddlePassBwd, fft::radix16TwiddlePassFwd}) {
      EXPECT_EQ(pass(blocks, cols, 2 * blocks * L, section.data(), data.data()), section.data() + section.size());
      EXPECT_TRUE(data.gapsIntact([](std::size_t) { return false; })) << "cols " << cols;
    }
  }
  // No block at all: nothing to transform and no section to skip.
  for (const auto pass : {fft::radix16TwiddlePassBwd, fft::radix16TwiddlePassFwd}) {
    EXPECT_EQ(pass(0, L, 0, section.data(), data.data()), section.data());
    EXPECT_TRUE(data.gapsIntact([](std::size_t) { return false; }));
  }
}

}  // namespace
}  // namespace kelo::test

// The twiddle product of the row twiddle passes, single and double precision: with the radix-2
// pass, whose outputs are x0 ± w·x1 (forward x0 ± conj(w)·x1), every output equals, bit for bit,
// the complex product formed as every product of the passes is: im(w)·x̃ rounded (x̃ = x with its
// parts exchanged), then re(w)·x minus and plus it in one fused step, the sum and difference with
// x0 rounded once each. Random values, full blocks and every tail size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/TwiddleWriters.hpp"
#include "kernels/row/row.hpp"
#include "simd/precision.hpp"

namespace kelo::test {
namespace {

using fft::L;
using fft::Real;

#if KELO_FP != 16

// x·w backward, x·conj(w) forward, rounded as the passes round it.
void product(bool backward, Real a, Real b, Real c, Real d, Real& re, Real& im) {
  const Real s = backward ? d : -d;
  const Real pRe = b * s, pIm = a * s;  // im(w)·x̃
  re = std::fma(a, c, -pRe);
  im = std::fma(b, c, pIm);
}

class TwiddleProduct : public ::testing::TestWithParam<std::int64_t> {};

TEST_P(TwiddleProduct, RadixTwoOutputsAreTheRoundedProductBitForBit) {
  const std::int64_t rows = GetParam();
  std::mt19937_64 rng(static_cast<std::uint64_t>(rows));
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::vector<Real> in(static_cast<std::size_t>(4 * rows));
  for (Real& v : in) v = static_cast<Real>(value(rng));
  // The table as plans get it, padded for the writer's whole vectors.
  std::vector<Real> twid(static_cast<std::size_t>(4 * rows + 4 * L));
  const std::int32_t list[] = {2, static_cast<std::int32_t>(rows), 2};
  fft::writeRowTwidTable<L, Real>(false, 0, list, twid.data());
  const std::int64_t blocks = rows / L;
  const auto twiddleAt = [&](std::int64_t k) {  // scalar index of row k's twiddle of element 1
    return k < blocks * L ? 2 * k : 2 * (blocks * L + (k - blocks * L) * 2 + 1);
  };
  for (const bool backward : {true, false}) {
    SCOPED_TRACE(backward ? "backward" : "forward");
    std::vector<Real> out(static_cast<std::size_t>(4 * rows));
    fft::rowTwiddlePassKernels[backward ? 0 : 1](rows, 2 * rows, twid.data(), in.data(), out.data());
    for (std::int64_t k = 0; k < rows; ++k) {
      const Real* x = &in[static_cast<std::size_t>(4 * k)];
      const Real* w = &twid[static_cast<std::size_t>(twiddleAt(k))];
      Real re, im;
      product(backward, x[2], x[3], w[0], w[1], re, im);
      const auto at = [&](std::int64_t j) { return static_cast<std::size_t>(2 * k + 2 * rows * j); };
      EXPECT_EQ(out[at(0)], x[0] + re) << "row " << k;
      EXPECT_EQ(out[at(0) + 1], x[1] + im) << "row " << k;
      EXPECT_EQ(out[at(1)], x[0] - re) << "row " << k;
      EXPECT_EQ(out[at(1) + 1], x[1] - im) << "row " << k;
    }
  }
}

std::vector<std::int64_t> rowCounts() {
  std::vector<std::int64_t> r;
  for (std::int64_t t = 0; t < L; ++t) r.push_back(2 * L + t);
  return r;
}

INSTANTIATE_TEST_SUITE_P(BlocksAndTails, TwiddleProduct, ::testing::ValuesIn(rowCounts()));

#endif

}  // namespace
}  // namespace kelo::test

// Every entry of every vector radix against the exact transform, over column counts that take
// every path of the column loop, with rows in guarded memory: nothing outside the 2·count scalars
// of a row may be read or written.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "tests/support/guarded.hpp"
#include "tests/vector/support.hpp"

namespace kelo::fft::vtest {
namespace {

using test::Guarded;
using test::GuardedBytes;

// Row layout: the gap after each row of input and output, and the direction of the rows. Rows
// running upward are placed against the page after the buffer (so the last row's end is
// guarded), rows running downward against the page before it (so the start of the last row
// is guarded).
struct Layout {
  int gapIn, gapOut, sign;
};
const Layout kLayouts[] = {{6, 10, +1}, {0, 0, +1}, {4, 2, -1}};

// count rows of `rows` rows in guarded memory.
class GuardedRows {
 public:
  GuardedRows(int rows, std::int64_t count, std::int64_t stride)
      : rows_(rows), count_(count), stride_(stride),
        buf_(static_cast<std::size_t>(std::max<std::int64_t>(1, (rows - 1) * std::abs(stride) + 2 * count)),
             stride < 0 ? GuardedBytes::Side::Start : GuardedBytes::Side::End) {}
  Real* row0() { return buf_.data() + (stride_ < 0 ? (rows_ - 1) * -stride_ : 0); }
  Real* at(int j, std::int64_t c) { return row0() + j * stride_ + 2 * c; }
  Cx value(int j, std::int64_t c) {
    return {static_cast<long double>(at(j, c)[0]), static_cast<long double>(at(j, c)[1])};
  }
  // Scalars outside the rows' columns still hold the poison.
  bool gapsIntact() {
    const Real* base = buf_.data();
    return buf_.gapsIntact([&](std::size_t i) {
      for (int j = 0; j < rows_; ++j) {
        const std::int64_t first = at(j, 0) - base;
        const auto s = static_cast<std::int64_t>(i);
        if (s >= first && s < first + 2 * count_) return true;
      }
      return false;
    });
  }

 private:
  int rows_;
  std::int64_t count_, stride_;
  Guarded<Real> buf_;
};

using Param = std::tuple<int, int, int, int>;  // radix, variant, column count, layout

std::int64_t columnCount(int which) {
  const std::int64_t counts[] = {0, 1, L - 1, L, L + 1, 2 * L + 3, 6 * L + 5};
  return counts[which];
}

class VectorKernelAccuracy : public ::testing::TestWithParam<Param> {};

TEST_P(VectorKernelAccuracy, MatchesTheExactTransformAndStaysInItsColumns) {
  const auto [r, variant, countIndex, layoutIndex] = GetParam();
  const std::int64_t n = columnCount(countIndex);
  const Layout layout = kLayouts[layoutIndex];
  const Variant v = decode(variant);
  const std::int64_t is = layout.sign * (2 * n + layout.gapIn);
  const std::int64_t os = v.ooplace ? layout.sign * (2 * n + layout.gapOut) : is;
  std::mt19937_64 rng(static_cast<std::uint64_t>(((r * 12 + variant) * 16 + countIndex) * 4 + layoutIndex));

  GuardedRows in(r, n, is);
  GuardedRows out(r, n, os);
  for (int j = 0; j < r; ++j)
    for (std::int64_t c = 0; c < n; ++c) {
      in.at(j, c)[0] = randomReal(rng);
      in.at(j, c)[1] = randomReal(rng);
    }
  std::vector<std::vector<Cx>> x(static_cast<std::size_t>(n), std::vector<Cx>(static_cast<std::size_t>(r)));
  for (std::int64_t c = 0; c < n; ++c)
    for (int j = 0; j < r; ++j) x[c][j] = in.value(j, c);

  // The argument sits against a guarded page too, so reading past it faults. An empty call gets
  // a null argument whatever its kind: it must not read it.
  const std::size_t argScalars = v.kind == VecScaled ? 1 : v.kind == VecTwiddled ? 2 * std::size_t(r - 1) : 0;
  Guarded<Real> arg(std::max<std::size_t>(1, argScalars));
  long double scale = 1;
  if (v.kind == VecScaled) {
    arg[0] = static_cast<Real>(std::uniform_real_distribution<double>(0.5, 2)(rng));
    scale = static_cast<long double>(arg[0]);
  } else if (v.kind == VecTwiddled && r > 1) {
    const std::vector<Real> w = randomTwiddles(r, rng);
    std::copy(w.begin(), w.end(), arg.data());
  }
  const Real* argPtr = (n == 0 || v.kind == VecPlain) ? nullptr : arg.data();

  if (v.ooplace) {
    call(r, variant, n, is, os, argPtr, in.row0(), out.row0());
  } else {
    // In place: the input rows are the output rows.
    call(r, variant, n, is, os, argPtr, nullptr, in.row0());
  }
  GuardedRows& y = v.ooplace ? out : in;

  const int sign = v.forward ? -1 : +1;
  // Radix 1 has no twiddled kernels: its twiddled entries are the plain ones.
  const bool twiddled = v.kind == VecTwiddled && r > 1;
  for (std::int64_t c = 0; c < n; ++c) {
    std::vector<Cx> col = x[c];
    if (twiddled)
      for (int j = 1; j < r; ++j) {
        const Cx w(static_cast<long double>(arg[2 * j - 2]), static_cast<long double>(arg[2 * j - 1]));
        col[j] *= v.forward ? std::conj(w) : w;
      }
    std::vector<Cx> ref = test::referenceDft(col, sign);
    for (Cx& z : ref) z *= scale;
    std::vector<Cx> got(static_cast<std::size_t>(r));
    for (int k = 0; k < r; ++k) got[k] = y.value(k, c);
    const test::Error e = test::compare(got, ref);
    const long double factor = twiddled ? 2 : 1;
    EXPECT_LE(e.rms, test::rmsBound<Real>(r, factor)) << "column " << c;
    EXPECT_LE(e.max, test::maxBound<Real>(r, factor)) << "column " << c;
  }
  EXPECT_TRUE(in.gapsIntact()) << "input gaps written";
  EXPECT_TRUE(out.gapsIntact()) << "output gaps written";
  if (v.ooplace) {
    for (std::int64_t c = 0; c < n; ++c)
      for (int j = 0; j < r; ++j) ASSERT_EQ(in.value(j, c), x[c][j]) << "input written";
  }
}

std::string name(const ::testing::TestParamInfo<Param>& info) {
  const auto [r, variant, countIndex, layoutIndex] = info.param;
  const char* kinds[] = {"Plain", "Scaled", "Twiddled"};
  const Variant v = decode(variant);
  return "r" + std::to_string(r) + (v.forward ? "Fwd" : "Bwd") + kinds[v.kind] +
         (v.ooplace ? "Ooplace" : "Inplace") + "_n" + std::to_string(columnCount(countIndex)) + "_layout" +
         std::to_string(layoutIndex);
}

INSTANTIATE_TEST_SUITE_P(AllEntries, VectorKernelAccuracy,
                         ::testing::Combine(::testing::ValuesIn(kRadices), ::testing::Range(0, kVectorVariants),
                                            ::testing::Range(0, 7), ::testing::Range(0, 3)),
                         name);

}  // namespace
}  // namespace kelo::fft::vtest

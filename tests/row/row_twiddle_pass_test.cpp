// Row twiddle passes: every radix of the table, both directions, against an exact "twiddle, DFT
// across the row, transposed store" reference, over row counts that exercise full blocks and every
// tail size, with the table as the core's writer lays it out and input, table and output against
// protected pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "core/TwiddleWriters.hpp"
#include "kernels/row/row.hpp"
#include "simd/precision.hpp"
#include "tests/support/guarded.hpp"
#include "tests/support/reference.hpp"

namespace kelo::test {
namespace {

using fft::L;
using fft::Real;

// The row twiddle table layout, worked out here from its definition: per full block of L rows,
// r - 1 vectors of L twiddles (vector m - 1 = element m, lane = row); then one row of `tailWidth`
// slots per remaining row.
bool tailShifted(int r) { return r > L && r % L == 1; }  // slot s holds element s + 1
int tailWidth(int r) {
  if (tailShifted(r)) return r - 1;
  int u = r;
  while ((u & (u - 1)) != 0 && u % L != 0) ++u;
  return u;
}
std::size_t tableScalars(int r, std::int64_t rows) {
  return static_cast<std::size_t>(2 * ((rows / L) * L * (r - 1) + (rows % L) * tailWidth(r)));
}

// Where the twiddle of element m of row k sits (scalar index of its real part), or -1 for an
// element without a slot.
std::int64_t twiddleIndex(int r, std::int64_t rows, std::int64_t k, int m) {
  const std::int64_t blocks = rows / L;
  if (k < blocks * L) {
    if (m == 0) return -1;
    return 2 * (((k / L) * (r - 1) + (m - 1)) * L + k % L);
  }
  const int slot = tailShifted(r) ? m - 1 : m;
  if (slot < 0) return -1;
  return 2 * (blocks * L * (r - 1) + (k - blocks * L) * tailWidth(r) + slot);
}

// The table of a pass of radix r over `rows` rows as a plan gets it: the core's writer for the
// factor list [2][rows][r], whose row part is the whole table, copied into a guarded buffer of
// exactly the table's size (the writer pads to whole vectors). The filler slots then hold NaN.
void writeTable(Guarded<Real>& tw, int r, std::int64_t rows) {
  std::vector<Real> padded(tw.size() + 2 * L);
  const std::int32_t list[] = {2, static_cast<std::int32_t>(rows), static_cast<std::int32_t>(r)};
  fft::writeRowTwidTable<L, Real>(false, 0, list, padded.data());
  std::copy_n(padded.data(), tw.size(), tw.data());
  const std::int64_t tailStart = (rows / L) * L * (r - 1);
  for (std::int64_t u = 0; u < rows % L; ++u)
    for (int s = 0; s < tailWidth(r); ++s)
      if ((tailShifted(r) ? s + 1 : s) >= r) {
        const auto i = static_cast<std::size_t>(2 * (tailStart + u * tailWidth(r) + s));
        tw[i] = tw[i + 1] = static_cast<Real>(std::numeric_limits<float>::quiet_NaN());
      }
}

// Whether every twiddle sits where the layout above puts it: exp(+2πi·k·m/(rows·r)), rounded.
bool tableHoldsTheTwiddles(const Real* tw, int r, std::int64_t rows) {
  const long double tolerance = 2 * unitRoundoff<Real>();
  for (std::int64_t k = 0; k < rows; ++k)
    for (int m = 0; m < r; ++m) {
      const std::int64_t i = twiddleIndex(r, rows, k, m);
      if (i < 0) continue;
      const Cx w = unitRoot(k * m, rows * r, +1);
      if (std::abs(static_cast<long double>(tw[i]) - w.real()) > tolerance ||
          std::abs(static_cast<long double>(tw[i + 1]) - w.imag()) > tolerance)
        return false;
    }
  return true;
}

// The outputs the pass must write, from the input and the table as they are (rounded twiddles
// included), computed exactly: out[k + j·outStride/2] for every row k and output j.
std::vector<Cx> expected(int r, std::int64_t rows, const Real* tw, const Real* in, bool backward) {
  std::vector<Cx> y(static_cast<std::size_t>(rows * r));
  for (std::int64_t k = 0; k < rows; ++k) {
    std::vector<Cx> x = gather(in + 2 * r * k, r);
    for (int m = 0; m < r; ++m) {
      const std::int64_t i = twiddleIndex(r, rows, k, m);
      if (i < 0) continue;
      const Cx w(static_cast<long double>(tw[i]), static_cast<long double>(tw[i + 1]));
      x[static_cast<std::size_t>(m)] *= backward ? w : std::conj(w);
    }
    const std::vector<Cx> z = referenceDft(x, backward ? +1 : -1);
    for (int j = 0; j < r; ++j) y[static_cast<std::size_t>(j * rows + k)] = z[static_cast<std::size_t>(j)];
  }
  return y;
}

fft::RowTwiddlePassFn kernel(int r, bool backward) {
  const auto& radices = fft::rowTwiddlePassRadices;
  const auto i = std::lower_bound(radices.begin(), radices.end(), r) - radices.begin();
  return fft::rowTwiddlePassKernels[static_cast<std::size_t>(2 * i + (backward ? 0 : 1))];
}

void fillRandom(Real* p, std::size_t n, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> u(-1, 1);
  for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<Real>(u(rng));
}

// One pass into an output whose runs are `gap` scalars apart beyond 2·rows, everything guarded.
struct PassRun {
  int r;
  std::int64_t rows;
  std::int64_t outStride;
  Guarded<Real> in, tw, out;

  PassRun(int radix, std::int64_t n, std::int64_t gap)
      : r(radix),
        rows(n),
        outStride(2 * n + gap),
        in(static_cast<std::size_t>(2 * n * radix)),
        tw(tableScalars(radix, n)),
        out(static_cast<std::size_t>((radix - 1) * outStride + 2 * n)) {
    fillRandom(in.data(), in.size(), static_cast<std::uint64_t>(1000 * radix + n));
    writeTable(tw, r, rows);
  }

  std::vector<Cx> run(bool backward) {
    out.poison();
    kernel(r, backward)(rows, outStride, tw.data(), in.data(), out.data());
    std::vector<Cx> y(static_cast<std::size_t>(rows * r));
    for (int j = 0; j < r; ++j)
      for (std::int64_t k = 0; k < rows; ++k) {
        const Real* p = out.data() + j * outStride + 2 * k;
        y[static_cast<std::size_t>(j * rows + k)] = Cx(static_cast<long double>(p[0]), static_cast<long double>(p[1]));
      }
    return y;
  }

  bool gapsIntact() {
    return out.gapsIntact([&](std::size_t i) {
      return static_cast<std::int64_t>(i) % outStride < 2 * rows;
    });
  }
};

class RowTwiddlePass : public ::testing::TestWithParam<int> {};

// Every row count up to two blocks (each tail size, alone and after blocks), then longer ones.
std::vector<std::int64_t> rowCounts() {
  std::vector<std::int64_t> n;
  for (std::int64_t k = 1; k <= 2 * L + 1; ++k) n.push_back(k);
  for (std::int64_t k : {2 * L + 3, 2 * L + L / 2 + 1, 3 * L - 1, 4 * L, 7 * L + 5}) n.push_back(k);
  return n;
}

TEST_P(RowTwiddlePass, MatchesTheExactRowTransform) {
  const int r = GetParam();
  for (const std::int64_t rows : rowCounts()) {
    for (const std::int64_t gap : {std::int64_t{0}, std::int64_t{6}}) {
      PassRun p(r, rows, gap);
      EXPECT_TRUE(tableHoldsTheTwiddles(p.tw.data(), r, rows)) << "radix " << r << ", rows " << rows;
      for (const bool backward : {true, false}) {
        SCOPED_TRACE(::testing::Message() << "radix " << r << ", rows " << rows << ", gap " << gap
                                          << (backward ? ", backward" : ", forward"));
        const auto y = p.run(backward);
        const auto ref = expected(r, rows, p.tw.data(), p.in.data(), backward);
        const Error e = compare(y, ref);
        EXPECT_LE(e.rms, rmsBound<Real>(r)) << "max " << static_cast<double>(e.max);
        EXPECT_LE(e.max, maxBound<Real>(r));
        EXPECT_TRUE(p.gapsIntact()) << "wrote outside its outputs";
      }
    }
  }
}

// Element 0 of a tail row is multiplied by slot 0 where the tail row has one.
TEST_P(RowTwiddlePass, TailSlotZeroScalesElementZero) {
  const int r = GetParam();
  if (tailShifted(r)) GTEST_SKIP() << "the tail rows of this radix have no slot for element 0";
  const std::int64_t rows = L + L / 2 + 1;
  PassRun p(r, rows, 0);
  for (std::int64_t k = rows / L * L; k < rows; ++k) {
    const std::int64_t i = twiddleIndex(r, rows, k, 0);
    p.tw[static_cast<std::size_t>(i)] = Real(-2);
    p.tw[static_cast<std::size_t>(i + 1)] = Real(0);
  }
  for (const bool backward : {true, false}) {
    const Error e = compare(p.run(backward), expected(r, rows, p.tw.data(), p.in.data(), backward));
    EXPECT_LE(e.rms, rmsBound<Real>(r)) << (backward ? "backward" : "forward");
  }
}

// forward(x) = conj(backward(conj(x))) value for value, where the build promises it.
TEST_P(RowTwiddlePass, ForwardMirrorsBackward) {
  if constexpr (sizeof(Real) == 2) {
    GTEST_SKIP() << "half precision rounds the conjugating multiply on its own";
  } else {
    const int r = GetParam();
    // Every tail size alone (each has a path of its own in single precision), then blocks with
    // and without a tail.
    std::vector<std::int64_t> counts;
    for (std::int64_t t = 1; t < L; ++t) counts.push_back(t);
    for (const std::int64_t rows : {std::int64_t{L}, std::int64_t{L + 1}, std::int64_t{3 * L - 1}})
      counts.push_back(rows);
    for (const std::int64_t rows : counts) {
      SCOPED_TRACE(::testing::Message() << "radix " << r << ", rows " << rows);
      PassRun p(r, rows, 0);
      const auto forward = p.run(false);
      for (std::size_t i = 1; i < p.in.size(); i += 2) p.in[i] = -p.in[i];
      const auto backward = p.run(true);
      bool same = true;
      for (std::size_t i = 0; i < forward.size(); ++i) same = same && forward[i] == std::conj(backward[i]);
      EXPECT_TRUE(same);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllRadices, RowTwiddlePass, ::testing::ValuesIn(fft::rowTwiddlePassRadices),
                         [](const auto& param) { return "radix" + std::to_string(param.param); });

// No rows: nothing is read or written, so null pointers are never touched.
TEST(RowTwiddlePassEmpty, ReturnsBeforeReadingAnything) {
  for (const fft::RowTwiddlePassFn f : fft::rowTwiddlePassKernels) {
    f(0, 0, nullptr, nullptr, nullptr);
    f(-5, 2, nullptr, nullptr, nullptr);
  }
}

}  // namespace
}  // namespace kelo::test

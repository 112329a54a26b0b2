// Exact outputs that follow from the structure of each butterfly: unit rows, the direction
// mirror, the prime-factor maps and the halves of the even prime-factor radices.
#include <gtest/gtest.h>

#include <string>

#include "tests/vector/support.hpp"

namespace kelo::fft::vtest {
namespace {

constexpr std::int64_t kColumns = L + 1;  // a full group and one masked column

// count columns, every one holding the same column values.
Rows uniformColumns(const std::vector<Cx>& column) {
  const int r = static_cast<int>(column.size());
  Rows x(r, kColumns, 2 * kColumns + 4);
  for (int j = 0; j < r; ++j)
    for (std::int64_t c = 0; c < kColumns; ++c) x.set(j, c, column[j]);
  return x;
}

std::vector<Cx> unitRow(int r, int j) {
  std::vector<Cx> v(static_cast<std::size_t>(r), Cx(0, 0));
  v[j] = Cx(1, 0);
  return v;
}

std::string radixName(const ::testing::TestParamInfo<int>& info) { return "r" + std::to_string(info.param); }

// A unit value in row j gives exactly the rounded roots of unity exp(±2πi·jk/r) in row k where
// every output is one stored constant times 1 plus exact zeros.
class VectorKernelUnitRows : public ::testing::TestWithParam<int> {};

TEST_P(VectorKernelUnitRows, GiveTheRoundedRootsOfUnity) {
  const int r = GetParam();
  for (bool forward : {false, true})
    for (int j = 0; j < r; ++j) {
      Rows x = uniformColumns(unitRow(r, j));
      Rows y = apply(r, vectorVariant(forward, VecPlain, true), x, x.stride, nullptr);
      for (int k = 0; k < r; ++k) {
        const Cx w = test::unitRoot(std::int64_t{j} * k, r, forward ? -1 : +1);
        for (std::int64_t c = 0; c < kColumns; ++c) {
          ASSERT_EQ(y.re(k, c), static_cast<Real>(w.real())) << "row " << j << " -> " << k << " fwd " << forward;
          ASSERT_EQ(y.im(k, c), static_cast<Real>(w.imag())) << "row " << j << " -> " << k << " fwd " << forward;
        }
      }
    }
}

INSTANTIATE_TEST_SUITE_P(ExactRadices, VectorKernelUnitRows,
                         ::testing::Values(2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 22, 26), radixName);

// Every radix: row 0 alone gives its value in every row, times s rounded once when scaled.
class VectorKernelStructure : public ::testing::TestWithParam<int> {};

TEST_P(VectorKernelStructure, RowZeroReachesEveryRowUnchanged) {
  const int r = GetParam();
  const Cx value(0.625L, -0.375L);
  std::vector<Cx> column(static_cast<std::size_t>(r), Cx(0, 0));
  column[0] = value;
  const Real s = Real(1) / Real(3);
  for (bool forward : {false, true})
    for (VecKind kind : {VecPlain, VecScaled}) {
      Rows x = uniformColumns(column);
      Rows y = apply(r, vectorVariant(forward, kind, false), x, x.stride, kind == VecScaled ? &s : nullptr);
      const Real re = kind == VecScaled ? static_cast<Real>(s * Real(0.625)) : Real(0.625);
      const Real im = kind == VecScaled ? static_cast<Real>(s * Real(-0.375)) : Real(-0.375);
      for (int k = 0; k < r; ++k)
        for (std::int64_t c = 0; c < kColumns; ++c) {
          ASSERT_EQ(y.re(k, c), re) << "row " << k << " kind " << kind;
          ASSERT_EQ(y.im(k, c), im) << "row " << k << " kind " << kind;
        }
    }
}

// The radices 2^k: a column of ones meets no rounding, since every product and sum of the
// first stage beyond the ones' own sums is of exact zeros; it gives exactly r in row 0 (r·s when
// scaled by a power of two) and exact zeros elsewhere.
class VectorKernelPowerOfTwo : public ::testing::TestWithParam<int> {};

TEST_P(VectorKernelPowerOfTwo, ColumnOfOnesGivesExactlyTheRadixInRowZero) {
  const int r = GetParam();
  const Real s = Real(4);
  for (bool forward : {false, true})
    for (VecKind kind : {VecPlain, VecScaled}) {
      Rows x = uniformColumns(std::vector<Cx>(static_cast<std::size_t>(r), Cx(1, 0)));
      Rows y = apply(r, vectorVariant(forward, kind, true), x, x.stride, kind == VecScaled ? &s : nullptr);
      const Real first = kind == VecScaled ? Real(4 * r) : Real(r);
      for (int k = 0; k < r; ++k)
        for (std::int64_t c = 0; c < kColumns; ++c) {
          ASSERT_EQ(y.re(k, c), k == 0 ? first : Real(0)) << "row " << k << " kind " << kind;
          ASSERT_EQ(y.im(k, c), Real(0)) << "row " << k << " kind " << kind;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PowersOfTwo, VectorKernelPowerOfTwo, ::testing::Values(2, 4, 8, 16, 32, 64), radixName);

// An even radix: a unit in row r/2 gives +1 in the even rows and -1 in the odd ones.
class VectorKernelEvenRadix : public ::testing::TestWithParam<int> {};

TEST_P(VectorKernelEvenRadix, MiddleRowAlternatesInSign) {
  const int r = GetParam();
  for (bool forward : {false, true}) {
    Rows x = uniformColumns(unitRow(r, r / 2));
    Rows y = apply(r, vectorVariant(forward, VecPlain, true), x, x.stride, nullptr);
    for (int k = 0; k < r; ++k)
      for (std::int64_t c = 0; c < kColumns; ++c) {
        ASSERT_EQ(y.re(k, c), k % 2 == 0 ? Real(1) : Real(-1)) << "row " << k;
        ASSERT_EQ(y.im(k, c), Real(0)) << "row " << k;
      }
  }
}

// Radices whose first stage is the 8-point butterfly: a column holding one value c in every row
// gives each 8-point butterfly equal pair sums and zero pair differences, so its outputs 1 .. 7
// cancel exactly and every row whose number is not a multiple of 8 is an exact zero; row 0
// holds r·c, a sum of exact terms.
class VectorKernelEightFirst : public ::testing::TestWithParam<int> {};

TEST_P(VectorKernelEightFirst, ConstantColumnCancelsOutsideTheMultiplesOfEight) {
  const int r = GetParam();
  const Cx value(0.625L, -0.375L);
  for (bool forward : {false, true}) {
    Rows x = uniformColumns(std::vector<Cx>(static_cast<std::size_t>(r), value));
    Rows y = apply(r, vectorVariant(forward, VecPlain, true), x, x.stride, nullptr);
    for (std::int64_t c = 0; c < kColumns; ++c) {
      ASSERT_EQ(y.re(0, c), static_cast<Real>(0.625L * r)) << "column " << c;
      ASSERT_EQ(y.im(0, c), static_cast<Real>(-0.375L * r)) << "column " << c;
      for (int k = 1; k < r; ++k) {
        if (k % 8 == 0) continue;
        ASSERT_TRUE(y.re(k, c) == 0 && y.im(k, c) == 0) << "row " << k << " column " << c << " fwd " << forward;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EightPointFirstStage, VectorKernelEightFirst, ::testing::Values(8, 24, 40), radixName);

// A forward kernel performs the backward kernel's operations with the sign of every ±i turned,
// so it writes to row k what the backward kernel writes to row (r - k) mod r. Radix 16 folds
// its eighth-turn rotations differently in the two directions, so there only the even rows
// mirror; radix 32 turns and joins its cosets in different forms for row k and row 32 - k
// unless k is a multiple of 4; the Cooley-Tukey radices 25 = 5 × 5, 27 = 9 × 3 and 64 = 8 × 8
// turn the first-stage outputs by twiddles that do not mirror, so only the rows that take no
// twiddle, the multiples of 5, 9 and 8, mirror there.
int mirroredRowStep(int r) {
  return r == 16 ? 2 : r == 32 ? 4 : r == 25 ? 5 : r == 27 ? 9 : r == 64 ? 8 : 1;
}

TEST_P(VectorKernelStructure, ForwardRowsMirrorBackwardRows) {
  const int r = GetParam();
  const int step = mirroredRowStep(r);
  std::mt19937_64 rng(static_cast<std::uint64_t>(r));
  Rows x(r, 2 * L + 3, 2 * (2 * L + 3));
  fillRandom(x, rng);
  const Real s = Real(0.7);
  for (VecKind kind : {VecPlain, VecScaled})
    for (bool ooplace : {false, true}) {
      const Real* arg = kind == VecScaled ? &s : nullptr;
      Rows fwd = apply(r, vectorVariant(true, kind, ooplace), x, x.stride, arg);
      Rows bwd = apply(r, vectorVariant(false, kind, ooplace), x, x.stride, arg);
      for (int k = 0; k < r; ++k) {
        if (k % step != 0) continue;
        const int m = (r - k) % r;
        for (std::int64_t c = 0; c < x.count; ++c)
          ASSERT_TRUE(fwd.re(k, c) == bwd.re(m, c) && fwd.im(k, c) == bwd.im(m, c))
              << "kind " << kind << " row " << k << " column " << c;
      }
    }
}

INSTANTIATE_TEST_SUITE_P(EvenRadices, VectorKernelEvenRadix,
                         ::testing::Values(2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 36,
                                           40, 42, 64),
                         radixName);

INSTANTIATE_TEST_SUITE_P(AllRadices, VectorKernelStructure,
                         ::testing::Values(2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 21, 22,
                                           24, 25, 26, 27, 28, 30, 32, 33, 35, 36, 40, 42, 45, 64),
                         radixName);

// The prime-factor radices: a column holding the rounded exp(-2πi·j·k0/r) transforms backward to
// about r in row k0 and about 0 elsewhere, so every output lands in its natural row.
class VectorKernelPrimeFactor : public ::testing::TestWithParam<int> {};

TEST_P(VectorKernelPrimeFactor, PlaneWaveLandsInItsRow) {
  const int r = GetParam();
  const long double tolerance = 8 * r * test::unitRoundoff<Real>();
  for (int k0 = 0; k0 < r; ++k0) {
    std::vector<Cx> column;
    for (int j = 0; j < r; ++j) column.push_back(test::unitRoot(std::int64_t{j} * k0, r, -1));
    Rows x = uniformColumns(column);
    Rows y = apply(r, vectorVariant(false, VecPlain, true), x, x.stride, nullptr);
    for (int k = 0; k < r; ++k)
      for (std::int64_t c = 0; c < kColumns; ++c)
        ASSERT_LE(std::abs(y.at(k, c) - Cx(k == k0 ? r : 0, 0)), tolerance) << "k0 " << k0 << " row " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(GoodThomas, VectorKernelPrimeFactor,
                         ::testing::Values(10, 12, 14, 15, 18, 20, 21, 22, 24, 26, 28, 30, 33, 35, 36, 40,
                                           42, 45),
                         radixName);
INSTANTIATE_TEST_SUITE_P(CooleyTukey, VectorKernelPrimeFactor, ::testing::Values(25, 27, 64), radixName);

// A prime-factor radix r = p·(r/p) with coprime factors: a unit value in a row j that is a
// multiple of r/p meets only the p-point stage (every other stage sees a single nonzero input at
// its position 0), so it gives exactly the rounded roots exp(±2πi·jk/r) in row k, in every
// row the index maps send it to.
using FactorParam = std::pair<int, int>;  // radix, coprime factor
class VectorKernelSingleStage : public ::testing::TestWithParam<FactorParam> {};

TEST_P(VectorKernelSingleStage, RowsOfOneStageGiveTheRoundedRoots) {
  const auto [r, p] = GetParam();
  for (bool forward : {false, true})
    for (int j = r / p; j < r; j += r / p) {
      Rows x = uniformColumns(unitRow(r, j));
      Rows y = apply(r, vectorVariant(forward, VecPlain, true), x, x.stride, nullptr);
      for (int k = 0; k < r; ++k) {
        const Cx w = test::unitRoot(std::int64_t{j} * k, r, forward ? -1 : +1);
        for (std::int64_t c = 0; c < kColumns; ++c)
          ASSERT_TRUE(y.re(k, c) == static_cast<Real>(w.real()) && y.im(k, c) == static_cast<Real>(w.imag()))
              << "radix " << r << " row " << j << " -> " << k << " fwd " << forward << ": (" << double(y.re(k, c))
              << ", " << double(y.im(k, c)) << ")";
      }
    }
}

INSTANTIATE_TEST_SUITE_P(GoodThomas, VectorKernelSingleStage,
                         ::testing::Values(FactorParam{10, 2}, FactorParam{10, 5}, FactorParam{12, 4},
                                           FactorParam{12, 3}, FactorParam{14, 2}, FactorParam{14, 7},
                                           FactorParam{15, 5}, FactorParam{15, 3}, FactorParam{18, 2},
                                           FactorParam{18, 9}, FactorParam{20, 5}, FactorParam{20, 4},
                                           FactorParam{28, 7}, FactorParam{28, 4}, FactorParam{30, 2},
                                           FactorParam{30, 5}, FactorParam{30, 3}, FactorParam{33, 11},
                                           FactorParam{33, 3}, FactorParam{35, 7}, FactorParam{35, 5},
                                           FactorParam{36, 9}, FactorParam{36, 4}, FactorParam{40, 8},
                                           FactorParam{40, 5}, FactorParam{42, 2}, FactorParam{42, 7},
                                           FactorParam{42, 3}, FactorParam{45, 9}, FactorParam{45, 5}));

// Radices 2q that split into 2 × q: with every odd row zero, the 2-point stage passes the even
// rows through exactly, so both halves of the output are the q-point kernel's result on the
// even rows, row k holding its row k mod q, in the plain and scaled kinds alike. For radices 30
// and 42 this is the 15- and 21-point prime-factor kernel: the three stages nest.
class VectorKernelHalves : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(VectorKernelHalves, EvenRowsAloneGiveTheHalfRadixTransform) {
  const auto [r, q] = GetParam();
  std::mt19937_64 rng(static_cast<std::uint64_t>(r));
  const std::int64_t n = 2 * L + 3;
  Rows x(r, n, 2 * n), half(q, n, 2 * n);
  for (int j = 0; j < r; ++j)
    for (std::int64_t c = 0; c < n; ++c) {
      const Cx v = j % 2 == 0 ? Cx(randomReal(rng), randomReal(rng)) : Cx(0, 0);
      x.set(j, c, v);
      if (j % 2 == 0) half.set(j / 2, c, v);
    }
  const Real s = Real(1.3);
  for (bool forward : {false, true})
    for (VecKind kind : {VecPlain, VecScaled}) {
      const Real* arg = kind == VecScaled ? &s : nullptr;
      Rows y = apply(r, vectorVariant(forward, kind, true), x, x.stride, arg);
      Rows z = apply(q, vectorVariant(forward, kind, true), half, half.stride, arg);
      for (int k = 0; k < r; ++k)
        for (std::int64_t c = 0; c < n; ++c)
          ASSERT_TRUE(y.re(k, c) == z.re(k % q, c) && y.im(k, c) == z.im(k % q, c))
              << "radix " << r << " row " << k << " column " << c << " kind " << kind << " fwd " << forward;
    }
}

INSTANTIATE_TEST_SUITE_P(TwoByOdd, VectorKernelHalves,
                         ::testing::Values(std::pair{10, 5}, std::pair{14, 7}, std::pair{18, 9}, std::pair{22, 11},
                                           std::pair{26, 13}, std::pair{30, 15}, std::pair{42, 21}));

// The multi-stage radices r = q·p: a column whose only non-zero rows are the multiples of r/q
// feeds one q-point butterfly, and the other stages pass its outputs through unchanged, so row k
// holds what the q-point kernel gives in its row k mod q when row (r/q)·m becomes its row m.
// When that butterfly carries the scale as the q-point kernel does (the first stage, or the
// 7-point stage of radix 42), the scaled kernels agree too; the twiddled kernels agree when row
// (r/q)·m has the q-point kernel's twiddle of row m. Radix 64 scales its first 8-point stage at
// other points than the radix-8 kernel, so only its plain and twiddled kinds are compared.
struct SubRadix {
  int r, q;
  bool scaledStage;
};

std::string subRadixName(const ::testing::TestParamInfo<SubRadix>& info) {
  return "r" + std::to_string(info.param.r) + "_q" + std::to_string(info.param.q);
}

class VectorKernelSubRadix : public ::testing::TestWithParam<SubRadix> {};

TEST_P(VectorKernelSubRadix, MultiplesOfTheCofactorGiveTheSmallerTransform) {
  const auto [r, q, scaledStage] = GetParam();
  const int step = r / q;
  std::mt19937_64 rng(static_cast<std::uint64_t>(r * 100 + q));
  const std::int64_t n = 2 * L + 3;
  Rows x(r, n, 2 * n + 2), small(q, n, 2 * n);
  for (int j = 0; j < r; ++j)
    for (std::int64_t c = 0; c < n; ++c) {
      const Cx v = j % step == 0 ? Cx(randomReal(rng), randomReal(rng)) : Cx(0, 0);
      x.set(j, c, v);
      if (j % step == 0) small.set(j / step, c, v);
    }
  const Real s = Real(1.3);
  const std::vector<Real> smallTwiddles = randomTwiddles(q, rng);
  std::vector<Real> twiddles = randomTwiddles(r, rng);
  for (int m = 1; m < q; ++m) {
    twiddles[2 * (step * m - 1)] = smallTwiddles[2 * (m - 1)];
    twiddles[2 * (step * m - 1) + 1] = smallTwiddles[2 * (m - 1) + 1];
  }
  for (bool forward : {false, true})
    for (VecKind kind : {VecPlain, VecScaled, VecTwiddled}) {
      if (kind == VecScaled && !scaledStage) continue;
      const Real* arg = kind == VecScaled ? &s : kind == VecTwiddled ? twiddles.data() : nullptr;
      const Real* smallArg = kind == VecTwiddled ? smallTwiddles.data() : arg;
      Rows y = apply(r, vectorVariant(forward, kind, true), x, 2 * n, arg);
      Rows z = apply(q, vectorVariant(forward, kind, true), small, 2 * n + 4, smallArg);
      for (int k = 0; k < r; ++k)
        for (std::int64_t c = 0; c < n; ++c)
          ASSERT_TRUE(y.re(k, c) == z.re(k % q, c) && y.im(k, c) == z.im(k % q, c))
              << "radix " << r << " row " << k << " column " << c << " kind " << kind << " fwd " << forward;
    }
}

INSTANTIATE_TEST_SUITE_P(TwoStageRadices, VectorKernelSubRadix,
                         ::testing::Values(SubRadix{21, 7, true}, SubRadix{21, 3, false}, SubRadix{22, 11, true},
                                           SubRadix{22, 2, false}, SubRadix{24, 8, true}, SubRadix{24, 3, false},
                                           SubRadix{25, 5, true}, SubRadix{26, 13, true}, SubRadix{26, 2, false},
                                           SubRadix{27, 9, true}, SubRadix{35, 7, true}, SubRadix{35, 5, false},
                                           SubRadix{36, 9, true}, SubRadix{36, 4, false}, SubRadix{40, 8, true},
                                           SubRadix{40, 5, false}, SubRadix{42, 7, true}, SubRadix{42, 3, false},
                                           SubRadix{42, 2, false}, SubRadix{45, 9, true}, SubRadix{45, 5, false},
                                           SubRadix{64, 8, false}),
                         subRadixName);

}  // namespace
}  // namespace kelo::fft::vtest

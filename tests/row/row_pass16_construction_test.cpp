// Row twiddle pass of radix 16, single and double precision: every output equals, bit for bit, a
// plain scalar transcription of its 16-point construction (Cooley-Tukey 4 × 4 by decimation in
// frequency, internal twiddles ω^(mq) by the product forms below), one row at a time with the
// same roundings, fused steps and constants, for full blocks and every tail size, both
// directions. Inputs and twiddles are random full-precision values, so the twiddle product is
// held to its rounding order too.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "kernels/constants.hpp"
#include "kernels/row/row.hpp"
#include "simd/precision.hpp"
#include "tests/support/guarded.hpp"

namespace kelo::test {
namespace {

using fft::L;
using fft::Real;

#if KELO_FP != 16

struct C {
  Real re, im;
};

C add(C a, C b) { return {a.re + b.re, a.im + b.im}; }
C sub(C a, C b) { return {a.re - b.re, a.im - b.im}; }
// a + iσ·b: each part one rounded sum.
C plusI(C a, C b, Real sigma) { return {a.re - sigma * b.im, a.im + sigma * b.re}; }
C minusI(C a, C b, Real sigma) { return plusI(a, b, -sigma); }
// k·a + b, one rounding per part.
C fma(Real k, C a, C b) { return {std::fma(k, a.re, b.re), std::fma(k, a.im, b.im)}; }
C neg(C a) { return {-a.re, -a.im}; }

// The 16-point DFT of one row, σ = +1 backward, -1 forward, ω = exp(σ·2πi/16).
void sixteen(C* x, bool backward) {
  const Real sigma = backward ? 1 : -1;
  const Real h = fft::cosTurn<Real>(1, 8);    // √½
  const Real c = fft::cosTurn<Real>(1, 16);   // cos(π/8)
  const Real sn = fft::sinTurn<Real>(1, 16);  // sin(π/8)
  const Real tn = fft::tanTurn<Real>(1, 16);  // tan(π/8)
  // ω·F: sin(π/8) (negated forward) times the exchanged F, rounded; then cos(π/8)·F with that
  // product subtracted in the real part and added in the imaginary part, fused.
  const auto omega = [&](C f) {
    const Real s = sigma * sn;
    const Real pre = s * f.im, pim = s * f.re;
    return C{std::fma(f.re, c, -pre), std::fma(f.im, c, pim)};
  };
  // (tan(π/8) + iσ)·F in one fused step per part.
  const auto tanForm = [&](C f) { return C{std::fma(f.re, tn, -sigma * f.im), std::fma(f.im, tn, sigma * f.re)}; };

  // Step 1: four 4-point DFTs over m, two radix-2 steps each.
  C F[4][4], t[4], tp[4];
  for (int m = 0; m < 4; ++m) {
    const C s = add(x[m], x[m + 8]), sp = add(x[m + 4], x[m + 12]);
    t[m] = sub(x[m], x[m + 8]);
    tp[m] = sub(x[m + 4], x[m + 12]);
    F[m][0] = add(s, sp);
    F[m][2] = sub(s, sp);
    F[m][1] = plusI(t[m], tp[m], sigma);
    F[m][3] = minusI(t[m], tp[m], sigma);
  }

  // Step 2 and 3 per column q: u, v from rows 0 and 2, w, z from rows 1 and 3; the factors √½
  // and cos(π/8) of the internal twiddles enter in the fused step that forms u, v, w or z.
  C y[16];
  const auto outputs = [&](int q, C u, C v, C w, C z) {
    y[q] = add(u, w);
    y[q + 8] = sub(u, w);
    y[q + 4] = plusI(v, z, sigma);
    y[q + 12] = minusI(v, z, sigma);
  };
  // Column 0: no internal twiddles.
  outputs(0, add(F[0][0], F[2][0]), sub(F[0][0], F[2][0]), add(F[1][0], F[3][0]), sub(F[1][0], F[3][0]));
  {
    // Column 1: ω²·F_21 = √½·((t2 - t'2) + iσ(t2 + t'2)), ω·F_11, ω³·F_31 = cos(π/8)·(tan(π/8) + iσ)·F_31.
    const C a = plusI(sub(t[2], tp[2]), add(t[2], tp[2]), sigma);
    const C g11 = omega(F[1][1]), p31 = tanForm(F[3][1]);
    outputs(1, fma(h, a, F[0][1]), fma(-h, a, F[0][1]), fma(c, p31, g11), fma(-c, p31, g11));
  }
  {
    // Column 2: ω⁴·F_22 = iσ·F_22; ω²·F_12 + ω⁶·F_32 = √½·((F12 - F32) + iσ(F12 + F32)) and
    // ω²·F_12 - ω⁶·F_32 = √½·((F12 + F32) + iσ(F12 - F32)), √½ in the step that combines them.
    const C u = plusI(F[0][2], F[2][2], sigma), v = minusI(F[0][2], F[2][2], sigma);
    const C d = sub(F[1][2], F[3][2]), s = add(F[1][2], F[3][2]);
    const C w = plusI(d, s, sigma), z = plusI(s, d, sigma);
    const C iz = plusI(C{0, 0}, z, sigma);  // iσ·z, exact
    y[2] = fma(h, w, u);
    y[10] = fma(-h, w, u);
    y[6] = fma(h, iz, v);
    y[14] = fma(-h, iz, v);
  }
  {
    // Column 3: ω⁶·F_23 = -√½·((t2 - t'2) - iσ(t2 + t'2)), ω³·F_13 = cos(π/8)·(tan(π/8) + iσ)·F_13,
    // ω⁹·F_33 = -ω·F_33.
    const C b = minusI(sub(t[2], tp[2]), add(t[2], tp[2]), sigma);
    const C p13 = tanForm(F[1][3]), q33 = omega(F[3][3]);
    outputs(3, fma(-h, b, F[0][3]), fma(h, b, F[0][3]), fma(c, p13, neg(q33)), fma(c, p13, q33));
  }
  for (int k = 0; k < 16; ++k) x[k] = y[k];
}

// x·w backward, x·conj(w) forward, rounded as every complex product of the passes: im(w)·x̃
// rounded (x̃ = x with its parts exchanged), then re(w)·x minus and plus it in one fused step.
C twiddle(C x, C w, bool backward) {
  const Real s = backward ? 1 : -1;
  return {std::fma(x.re, w.re, -s * (x.im * w.im)), std::fma(x.im, w.re, s * (x.re * w.im))};
}

constexpr int kTailSlots = 16;

// Where the twiddle of element m ≥ 1 (or m = 0 of a tail row) of row k sits.
std::size_t twiddleAt(std::int64_t rows, std::int64_t k, int m) {
  const std::int64_t blocks = rows / L;
  if (k < blocks * L) return static_cast<std::size_t>(2 * (((k / L) * 15 + (m - 1)) * L + k % L));
  return static_cast<std::size_t>(2 * (blocks * L * 15 + (k - blocks * L) * kTailSlots + m));
}

struct RowPass16Construction : ::testing::TestWithParam<std::int64_t> {};

TEST_P(RowPass16Construction, OutputsAreTheScalarTranscriptionBitForBit) {
  const std::int64_t rows = GetParam();
  const std::int64_t outStride = 2 * rows + 2;
  Guarded<Real> in(static_cast<std::size_t>(32 * rows));
  Guarded<Real> tw(static_cast<std::size_t>(2 * ((rows / L) * L * 15 + (rows % L) * kTailSlots)));
  Guarded<Real> out(static_cast<std::size_t>(15 * outStride + 2 * rows));

  // Any values serve as twiddles here: what is checked is how they are combined.
  std::mt19937_64 rng(static_cast<std::uint64_t>(7919 * rows + 1));
  std::uniform_real_distribution<double> u(-1, 1);
  for (std::size_t i = 0; i < in.size(); ++i) in[i] = static_cast<Real>(u(rng));
  for (std::size_t i = 0; i < tw.size(); ++i) tw[i] = static_cast<Real>(u(rng));

  for (const bool backward : {true, false}) {
    SCOPED_TRACE(backward ? "backward" : "forward");
    out.poison();
    (backward ? fft::rowTwiddlePassBwd16 : fft::rowTwiddlePassFwd16)(rows, outStride, tw.data(), in.data(),
                                                                       out.data());
    int mismatches = 0;
    for (std::int64_t k = 0; k < rows; ++k) {
      const bool tail = k >= rows / L * L;
      C x[16];
      for (int m = 0; m < 16; ++m) {
        x[m] = C{in[static_cast<std::size_t>(32 * k + 2 * m)], in[static_cast<std::size_t>(32 * k + 2 * m + 1)]};
        if (m > 0 || tail) {
          const std::size_t i = twiddleAt(rows, k, m);
          x[m] = twiddle(x[m], C{tw[i], tw[i + 1]}, backward);
        }
      }
      sixteen(x, backward);
      for (int j = 0; j < 16; ++j) {
        const Real* p = out.data() + j * outStride + 2 * k;
        if (p[0] != x[j].re || p[1] != x[j].im) {
          if (++mismatches <= 5)
            ADD_FAILURE() << "row " << k << ", output " << j << ": (" << p[0] << ", " << p[1] << ") instead of ("
                          << x[j].re << ", " << x[j].im << ")";
        }
      }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_TRUE(out.gapsIntact([&](std::size_t i) { return static_cast<std::int64_t>(i) % outStride < 2 * rows; }));
  }
}

// Every tail alone (rows < L), then two full blocks followed by every tail size, none included.
std::vector<std::int64_t> rowCounts() {
  std::vector<std::int64_t> n;
  for (std::int64_t t = 1; t < L; ++t) n.push_back(t);
  for (std::int64_t t = 0; t < L; ++t) n.push_back(2 * L + t);
  return n;
}

INSTANTIATE_TEST_SUITE_P(Tails, RowPass16Construction, ::testing::ValuesIn(rowCounts()),
                         [](const auto& param) { return "rows" + std::to_string(param.param); });

#endif

}  // namespace
}  // namespace kelo::test

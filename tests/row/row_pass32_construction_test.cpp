// The radix-32 row twiddle pass computes its 32-point DFT as a 4 × 8 decomposition with internal
// twiddles and fixed product forms. A plain scalar transcription of that construction, one row at
// a time with std::fma where the pass fuses, must give the pass's outputs bit for bit, in full
// blocks and in every tail size, backward and forward.
#include "simd/precision.hpp"

#if KELO_FP == 32 || KELO_FP == 64

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "kernels/constants.hpp"
#include "kernels/row/row.hpp"

namespace kelo::test {
namespace {

using fft::L;
using T = fft::Real;

struct C {
  T re, im;
};

C add(C a, C b) { return {a.re + b.re, a.im + b.im}; }
C sub(C a, C b) { return {a.re - b.re, a.im - b.im}; }

// cos and sin of 2π·e/32, rounded to T.
struct Root {
  T c, s;
};
constexpr std::array<Root, 32> kRoots = []() consteval {
  std::array<Root, 32> r{};
  for (int e = 0; e < 32; ++e) r[static_cast<std::size_t>(e)] = {fft::cosTurn<T>(e, 32), fft::sinTurn<T>(e, 32)};
  return r;
}();

// The scalar steps of one direction: s = +1 backward, -1 forward.
struct Steps {
  bool backward;

  // a + s·i·b (Plus) or a - s·i·b, one rounding per part.
  C rot(C a, C b, bool plus) const {
    const bool up = plus == backward;  // a + i·b
    return up ? C{a.re - b.im, a.im + b.re} : C{a.re + b.im, a.im - b.re};
  }
  // x·(c + s·i·d): the exchanged x times d rounded, then x times c in one fused step with it.
  C product(C x, T c, T d) const {
    const T pr = x.im * d, pi = x.re * d;
    return backward ? C{std::fma(x.re, c, -pr), std::fma(x.im, c, pi)}
                    : C{std::fma(x.re, c, pr), std::fma(x.im, c, -pi)};
  }
  // x·w^e, w = exp(s·2πi/32).
  C rotation(C x, int e) const {
    const Root w = kRoots[static_cast<std::size_t>(e % 32)];
    return product(x, w.c, w.s);
  }
  // (tan(π/8) + s·i)·x in one fused step per part.
  C tanForm(C x) const {
    const T t = fft::tanTurn<T>(1, 16);
    return backward ? C{std::fma(x.re, t, -x.im), std::fma(x.im, t, x.re)}
                    : C{std::fma(x.re, t, x.im), std::fma(x.im, t, -x.re)};
  }
};

// a + k·u and a - k·u with one rounding per part.
C fmaC(T k, C u, C a) { return {std::fma(k, u.re, a.re), std::fma(k, u.im, a.im)}; }
C fnmaC(T k, C u, C a) { return {std::fma(-k, u.re, a.re), std::fma(-k, u.im, a.im)}; }

// The 32-point DFT of the twiddled row x, transcribed from its construction.
std::vector<C> dft32(const std::vector<C>& x, const Steps& s) {
  const T h = fft::cosTurn<T>(1, 8);    // √½
  const T c8 = fft::cosTurn<T>(1, 16);  // cos(π/8)

  // Step A: the 4-point DFTs over the residues modulo 8.
  C X[8][4];
  for (int c = 0; c < 8; ++c) {
    const C a = add(x[c], x[c + 16]), b = sub(x[c], x[c + 16]);
    const C a1 = add(x[c + 8], x[c + 24]), b1 = sub(x[c + 8], x[c + 24]);
    X[c][0] = add(a, a1);
    X[c][2] = sub(a, a1);
    X[c][1] = s.rot(b, b1, true);
    X[c][3] = s.rot(b, b1, false);
  }

  // Steps B and C: for each q the internal twiddles, each in its product form, and the 8-point
  // DFT over c; P_c, M_c = Z_c ± Z_(c+4).
  std::vector<C> y(32);
  for (int q = 0; q < 4; ++q) {
    C Z[8];
    for (int c = 0; c < 8; ++c) Z[c] = c == 0 || q == 0 ? X[c][q] : s.rotation(X[c][q], c * q);
    C P[4], M[4];
    for (int c = 0; c < 4; ++c) {
      P[c] = add(Z[c], Z[c + 4]);
      M[c] = sub(Z[c], Z[c + 4]);
    }
    C E[4];
    const auto evenDft = [&] {
      E[0] = add(P[0], P[2]);
      E[2] = sub(P[0], P[2]);
      E[1] = s.rot(M[0], M[2], true);
      E[3] = s.rot(M[0], M[2], false);
    };
    if (q == 0) {
      evenDft();
    } else if (q == 1) {
      // Z_4 = w^4·X_4 = √½·(1 + si)·X_4; Z_6 = w^6·X_6 = cos(π/8)·(tan(π/8) + si)·X_6.
      const C u = s.rot(X[4][1], X[4][1], true);
      P[0] = fmaC(h, u, X[0][1]);
      M[0] = fnmaC(h, u, X[0][1]);
      const C t = s.tanForm(X[6][1]);
      P[2] = fmaC(c8, t, Z[2]);
      M[2] = fnmaC(c8, t, Z[2]);
      evenDft();
    } else if (q == 2) {
      // Z_4 = w^8·X_4 = si·X_4; Z_2 ± Z_6 = w^4·(X_2 ± si·X_6) from X_2 + X_6 and X_2 - X_6.
      P[0] = s.rot(X[0][2], X[4][2], true);
      M[0] = s.rot(X[0][2], X[4][2], false);
      const C sum = add(X[2][2], X[6][2]), diff = sub(X[2][2], X[6][2]);
      const C p2 = s.rot(diff, sum, true);   // (1 + si)·(X_2 + si·X_6)
      const C q2 = s.rot(diff, sum, false);  // -si·(1 + si)·(X_2 - si·X_6)
      E[0] = fmaC(h, p2, P[0]);
      E[2] = fnmaC(h, p2, P[0]);
      E[1] = fnmaC(h, q2, M[0]);
      E[3] = fmaC(h, q2, M[0]);
    } else {
      // Z_4 = w^12·X_4 = -√½·(1 - si)·X_4; Z_2 = w^6·X_2 = cos(π/8)·(tan(π/8) + si)·X_2.
      const C u = s.rot(X[4][3], X[4][3], false);
      P[0] = fnmaC(h, u, X[0][3]);
      M[0] = fmaC(h, u, X[0][3]);
      const C t = s.tanForm(X[2][3]);
      P[2] = fmaC(c8, t, Z[6]);
      M[2] = fmaC(c8, t, C{-Z[6].re, -Z[6].im});
      evenDft();
    }
    C O[4];
    O[0] = add(P[1], P[3]);
    O[2] = sub(P[1], P[3]);
    O[1] = s.rot(M[1], M[3], true);
    O[3] = s.rot(M[1], M[3], false);
    // y_(q+4p) = E_p + w^(4p)·O_p, y_(q+4p+16) = E_p - w^(4p)·O_p: w^4 = √½·(1 + si),
    // w^8 = si, w^12 = -√½·(1 - si).
    y[q] = add(E[0], O[0]);
    y[q + 16] = sub(E[0], O[0]);
    const C u1 = s.rot(O[1], O[1], true);
    y[q + 4] = fmaC(h, u1, E[1]);
    y[q + 20] = fnmaC(h, u1, E[1]);
    y[q + 8] = s.rot(E[2], O[2], true);
    y[q + 24] = s.rot(E[2], O[2], false);
    const C u3 = s.rot(O[3], O[3], false);
    y[q + 12] = fnmaC(h, u3, E[3]);
    y[q + 28] = fmaC(h, u3, E[3]);
  }
  return y;
}

// The pass of `rows` rows, transcribed: rows of full blocks multiply elements 1 … 31 by their
// block's twiddle vectors, tail rows elements 0 … 31 by their tail twiddle rows; then dft32.
std::vector<C> transcription(std::int64_t rows, const std::vector<T>& in, const std::vector<T>& tw, bool backward) {
  const Steps s{backward};
  const std::int64_t full = rows / L * L;
  std::vector<C> out(static_cast<std::size_t>(32 * rows));
  for (std::int64_t k = 0; k < rows; ++k) {
    std::vector<C> x(32);
    for (int m = 0; m < 32; ++m) {
      const auto i = static_cast<std::size_t>(2 * (32 * k + m));
      x[static_cast<std::size_t>(m)] = {in[i], in[i + 1]};
      std::int64_t slot = -1;  // complex position of the twiddle in the table
      if (k < full) {
        if (m > 0) slot = (k / L * 31 + (m - 1)) * L + k % L;
      } else {
        slot = full * 31 + (k - full) * 32 + m;
      }
      if (slot >= 0) {
        const auto j = static_cast<std::size_t>(2 * slot);
        x[static_cast<std::size_t>(m)] = s.product(x[static_cast<std::size_t>(m)], tw[j], tw[j + 1]);
      }
    }
    const std::vector<C> y = dft32(x, s);
    for (int j = 0; j < 32; ++j) out[static_cast<std::size_t>(j * rows + k)] = y[static_cast<std::size_t>(j)];
  }
  return out;
}

std::vector<T> randomValues(std::size_t n, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<T> v(n);
  for (T& e : v) e = static_cast<T>(u(rng));
  return v;
}

// Full blocks alone, every tail size alone (rows < L) and after two blocks (rows = 2L + t).
std::vector<std::int64_t> rowCounts() {
  std::vector<std::int64_t> n = {L, 2 * L, 5 * L};
  for (std::int64_t t = 1; t < L; ++t) {
    n.push_back(t);
    n.push_back(2 * L + t);
  }
  return n;
}

TEST(RowPass32Construction, EqualsTheScalarTranscriptionBitForBit) {
  for (const std::int64_t rows : rowCounts()) {
    const std::int64_t outStride = 2 * rows + 2;
    // Any values serve as twiddles here: what is checked is how they are combined.
    const auto in = randomValues(static_cast<std::size_t>(64 * rows), static_cast<std::uint64_t>(rows));
    const auto tw = randomValues(static_cast<std::size_t>(2 * (rows / L * 31 * L + rows % L * 32)),
                                 static_cast<std::uint64_t>(1000 + rows));
    for (const bool backward : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "rows " << rows << (backward ? ", backward" : ", forward"));
      std::vector<T> out(static_cast<std::size_t>(31 * outStride + 2 * rows));
      const std::size_t entry = 2 * (fft::rowTwiddlePassRadices.size() - 2) + (backward ? 0 : 1);
      ASSERT_EQ(fft::rowTwiddlePassRadices[entry / 2], 32);
      fft::rowTwiddlePassKernels[entry](rows, outStride, tw.data(), in.data(), out.data());
      const std::vector<C> expected = transcription(rows, in, tw, backward);
      int mismatches = 0;
      for (int j = 0; j < 32; ++j)
        for (std::int64_t k = 0; k < rows; ++k) {
          const auto i = static_cast<std::size_t>(j * outStride + 2 * k);
          const C e = expected[static_cast<std::size_t>(j * rows + k)];
          if (out[i] != e.re || out[i + 1] != e.im) {
            if (++mismatches <= 4)
              ADD_FAILURE() << "output " << j << " of row " << k << ": (" << out[i] << ", " << out[i + 1]
                            << ") instead of (" << e.re << ", " << e.im << ")";
          }
        }
      EXPECT_EQ(mismatches, 0);
    }
  }
}

}  // namespace
}  // namespace kelo::test

#endif

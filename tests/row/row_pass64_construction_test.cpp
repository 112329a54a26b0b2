// The radix-64 row passes compute, bit for bit, the 8 × 8 transform written out below one row at
// a time in plain scalar arithmetic: the same values formed, the same constant products, the same
// fused operations (std::fma) and constants, in the build's own precision. Full blocks and every
// tail size, backward and forward (single and double precision; half precision rounds its complex
// multiply on its own).
#include <gtest/gtest.h>

#if KELO_FP == 32 || KELO_FP == 64

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "kernels/constants.hpp"
#include "kernels/row/row.hpp"
#include "simd/precision.hpp"

namespace kelo::test {
namespace {

using fft::L;
using fft::Real;

struct Cx {
  Real re, im;
};

// cos and sin of 2π·e/64, e = 0 … 63, and the other constants, from the library's generators.
template <std::size_t... E>
constexpr std::array<Real, 64> cosines(std::index_sequence<E...>) {
  return {fft::cosTurn<Real>(E, 64)...};
}
template <std::size_t... E>
constexpr std::array<Real, 64> sines(std::index_sequence<E...>) {
  return {fft::sinTurn<Real>(E, 64)...};
}
constexpr std::array<Real, 64> kCos = cosines(std::make_index_sequence<64>{});
constexpr std::array<Real, 64> kSin = sines(std::make_index_sequence<64>{});
constexpr Real kHalfRoot = fft::cosTurn<Real>(1, 8);  // √½
constexpr Real kCos8 = fft::cosTurn<Real>(1, 16);     // cos(π/8)
constexpr Real kTan8 = fft::tanTurn<Real>(1, 16);     // tan(π/8)

// One row of the transform in the direction σ (+1 backward, -1 forward).
class Row64 {
 public:
  explicit Row64(bool backward) : s_(backward ? Real(1) : Real(-1)) {}

  // x·w (backward) or x·conj(w): the exchanged x times Im(w), rounded, then x times Re(w) with
  // alternating signs in one fused step.
  Cx twiddle(Cx x, Cx w) const {
    const Real im = s_ * w.im;
    return {std::fma(x.re, w.re, -(x.im * im)), std::fma(x.im, w.re, x.re * im)};
  }

  // y_0 … y_63 (twiddled) in, X_0 … X_63 out.
  std::array<Cx, 64> transform(const std::array<Cx, 64>& y) const {
    std::array<std::array<Cx, 8>, 8> u{};  // u[j1][c]: what stage 2 takes from class c for j1
    for (int c = 0; c < 8; ++c) {
      std::array<Cx, 8> z{};
      for (int t = 0; t < 8; ++t) z[t] = y[c + 8 * t];
      const std::array<Cx, 8> out = stage1(c, z);
      for (int j1 = 0; j1 < 8; ++j1) u[j1][c] = out[j1];
    }
    std::array<Cx, 64> X{};
    for (int j1 = 0; j1 < 8; ++j1) stage2(j1, u[j1], X);
    return X;
  }

 private:
  static Cx add(Cx a, Cx b) { return {a.re + b.re, a.im + b.im}; }
  static Cx sub(Cx a, Cx b) { return {a.re - b.re, a.im - b.im}; }
  // k·a + b and -k·a + b, k real.
  static Cx fmadd(Real k, Cx a, Cx b) { return {std::fma(k, a.re, b.re), std::fma(k, a.im, b.im)}; }
  static Cx fnmadd(Real k, Cx a, Cx b) { return {std::fma(-k, a.re, b.re), std::fma(-k, a.im, b.im)}; }
  static Cx fmsub(Real k, Cx a, Cx b) { return {std::fma(k, a.re, -b.re), std::fma(k, a.im, -b.im)}; }

  // a + iσ·b and a - iσ·b: the exchanged b added to a·1 with alternating signs.
  Cx plusRot(Cx a, Cx b) const { return {std::fma(a.re, Real(1), -s_ * b.im), std::fma(a.im, Real(1), s_ * b.re)}; }
  Cx minusRot(Cx a, Cx b) const { return {std::fma(a.re, Real(1), s_ * b.im), std::fma(a.im, Real(1), -s_ * b.re)}; }

  // v·ω^e: the exchanged v times the sine part, rounded, then the cosine part times v in one
  // fused step with alternating signs.
  Cx rotate(Cx v, int e) const {
    const Real c = kCos[e % 64], s = s_ * kSin[e % 64];
    return {std::fma(v.re, c, -(v.im * s)), std::fma(v.im, c, v.re * s)};
  }

  // (tan(π/8) + iσ)·v in one fused step.
  Cx tanForm(Cx v) const { return {std::fma(v.re, kTan8, -s_ * v.im), std::fma(v.im, kTan8, s_ * v.re)}; }

  // Stage 1 of class c: the 8-point transform of z, three radix-2 layers, and the internal
  // twiddles where the class places them; entry j1 is what stage 2 receives for j1.
  std::array<Cx, 8> stage1(int c, const std::array<Cx, 8>& z) const {
    Cx a[4], b[4];
    for (int t = 0; t < 4; ++t) {
      a[t] = add(z[t], z[t + 4]);
      b[t] = sub(z[t], z[t + 4]);
    }
    const Cx E0 = add(a[0], a[2]), E2 = sub(a[0], a[2]), O0 = add(a[1], a[3]), O2 = sub(a[1], a[3]);
    const Cx E1 = plusRot(b[0], b[2]), E3 = minusRot(b[0], b[2]);
    std::array<Cx, 8> T{};
    if (c == 0 || c % 2 == 1) {
      const Cx s = add(b[1], b[3]), d = sub(b[1], b[3]);
      const Cx p = plusRot(d, s), pp = minusRot(d, s);
      std::array<Cx, 8> A{};
      A[0] = add(E0, O0);
      A[4] = sub(E0, O0);
      A[2] = plusRot(E2, O2);
      A[6] = minusRot(E2, O2);
      A[1] = fmadd(kHalfRoot, p, E1);
      A[5] = fnmadd(kHalfRoot, p, E1);
      A[3] = fnmadd(kHalfRoot, pp, E3);
      A[7] = fmadd(kHalfRoot, pp, E3);
      T[0] = A[0];
      for (int j1 = 1; j1 < 8; ++j1) T[j1] = c == 0 ? A[j1] : rotate(A[j1], c * j1);
      return T;
    }
    const Cx O1 = plusRot(b[1], b[3]), O3 = minusRot(b[1], b[3]);
    T[0] = add(E0, O0);
    T[4] = sub(E0, O0);  // ω^(-4c)·T_c(4)
    if (c == 2 || c == 6) {
      const Cx E[] = {E1, E2, E3}, O[] = {O1, O2, O3};
      for (int q = 1; q <= 3; ++q) {
        const Cx e = rotate(E[q - 1], c * q), o = rotate(O[q - 1], (c + 8) * q);
        T[q] = add(e, o);
        T[q + 4] = sub(e, o);  // ω^(-4c)·T_c(q + 4)
      }
      return T;
    }
    // Class 4.
    const Cx E1r = rotate(E1, 4), O3r = rotate(O3, 4);
    const Cx O1t = tanForm(O1), E3t = tanForm(E3);
    T[1] = fmadd(kCos8, O1t, E1r);
    T[5] = fnmadd(kCos8, O1t, E1r);  // -iσ·T_4(5)
    T[3] = fmsub(kCos8, E3t, O3r);
    T[7] = fmadd(kCos8, E3t, O3r);  // -iσ·T_4(7)
    const Cx P = E2, Q = O2;
    const Cx sum = add(P, Q), pq = sub(P, Q), qp = sub(Q, P);
    T[2] = plusRot(pq, sum);  // √2·T_4(2)
    T[6] = plusRot(qp, sum);  // √2·T_4(6)
    return T;
  }

  // Stage 2 for j1: the 8-point transform across the classes, outputs j1 + 8·j2.
  void stage2(int j1, const std::array<Cx, 8>& u, std::array<Cx, 64>& X) const {
    // Layer 1, classes 4 apart, completing the factors that stage 1 left to it.
    Cx a0, b0;
    if (j1 == 2 || j1 == 6) {
      a0 = fmadd(kHalfRoot, u[4], u[0]);
      b0 = fnmadd(kHalfRoot, u[4], u[0]);
    } else if (j1 >= 4) {
      a0 = plusRot(u[0], u[4]);
      b0 = minusRot(u[0], u[4]);
    } else {
      a0 = add(u[0], u[4]);
      b0 = sub(u[0], u[4]);
    }
    const Cx a1 = add(u[1], u[5]), b1 = sub(u[1], u[5]), a3 = add(u[3], u[7]), b3 = sub(u[3], u[7]);
    // Layer 2 of the even classes (with ω^8·(classes 2, 6) for j1 ≥ 4) and of the odd classes.
    Cx F0, F1, F2, F3;
    if (j1 >= 4) {
      const Cx S = add(u[2], u[6]), D = sub(u[2], u[6]);
      const Cx p = plusRot(D, S), pp = minusRot(D, S);
      F0 = fmadd(kHalfRoot, p, a0);
      F2 = fnmadd(kHalfRoot, p, a0);
      F1 = fnmadd(kHalfRoot, pp, b0);
      F3 = fmadd(kHalfRoot, pp, b0);
    } else {
      const Cx a2 = add(u[2], u[6]), b2 = sub(u[2], u[6]);
      F0 = add(a0, a2);
      F2 = sub(a0, a2);
      F1 = plusRot(b0, b2);
      F3 = minusRot(b0, b2);
    }
    const Cx G0 = add(a1, a3), G2 = sub(a1, a3);
    const Cx s = add(b1, b3), d = sub(b1, b3);
    const Cx p = plusRot(d, s), pp = minusRot(d, s);
    // Layer 3.
    X[j1] = add(F0, G0);
    X[j1 + 32] = sub(F0, G0);
    X[j1 + 16] = plusRot(F2, G2);
    X[j1 + 48] = minusRot(F2, G2);
    X[j1 + 8] = fmadd(kHalfRoot, p, F1);
    X[j1 + 40] = fnmadd(kHalfRoot, p, F1);
    X[j1 + 24] = fnmadd(kHalfRoot, pp, F3);
    X[j1 + 56] = fmadd(kHalfRoot, pp, F3);
  }

  Real s_;
};

fft::RowTwiddlePassFn kernel64(bool backward) {
  const auto& radices = fft::rowTwiddlePassRadices;
  const std::size_t i = static_cast<std::size_t>(std::lower_bound(radices.begin(), radices.end(), 64) - radices.begin());
  return fft::rowTwiddlePassKernels[2 * i + (backward ? 0 : 1)];
}

// Twiddle of element m of row k in a table for `rows` rows (block vectors, then tail rows of 64
// slots, slot 0 included).
Cx tableEntry(const std::vector<Real>& tw, std::int64_t rows, std::int64_t k, int m) {
  const std::int64_t blocks = rows / L;
  const std::int64_t i = k < blocks * L ? ((k / L) * 63 + (m - 1)) * L + k % L
                                        : blocks * 63 * L + (k - blocks * L) * 64 + m;
  return {tw[static_cast<std::size_t>(2 * i)], tw[static_cast<std::size_t>(2 * i + 1)]};
}

// The row counts of full blocks, of every tail size after blocks, and of every tail alone.
std::vector<std::int64_t> rowCounts() {
  std::vector<std::int64_t> n = {L, 2 * L};
  for (std::int64_t t = 1; t < L; ++t) {
    n.push_back(2 * L + t);
    n.push_back(t);
  }
  return n;
}

TEST(RowPass64Construction, EqualsTheScalarTranscriptionBitForBit) {
  std::mt19937_64 rng(64);
  std::uniform_real_distribution<double> uniform(-1, 1);
  for (const std::int64_t rows : rowCounts()) {
    const std::int64_t blocks = rows / L, t = rows % L;
    const std::int64_t outStride = 2 * rows + 2;
    std::vector<Real> in(static_cast<std::size_t>(128 * rows));
    for (Real& v : in) v = static_cast<Real>(uniform(rng));
    // Rotations of random angle: block vectors, then tail rows whose slot 0 is not 1 either.
    std::vector<Real> tw(static_cast<std::size_t>(2 * (blocks * 63 * L + t * 64)));
    for (std::size_t i = 0; i < tw.size(); i += 2) {
      const double a = 3.14159 * uniform(rng);
      tw[i] = static_cast<Real>(std::cos(a));
      tw[i + 1] = static_cast<Real>(std::sin(a));
    }
    for (const bool backward : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "rows " << rows << (backward ? ", backward" : ", forward"));
      const Real sentinel = Real(12345);
      std::vector<Real> out(static_cast<std::size_t>(63 * outStride + 2 * rows), sentinel);
      kernel64(backward)(rows, outStride, tw.data(), in.data(), out.data());

      const Row64 row(backward);
      int mismatches = 0;
      for (std::int64_t k = 0; k < rows; ++k) {
        std::array<Cx, 64> y{};
        for (int m = 0; m < 64; ++m) {
          const Cx x = {in[static_cast<std::size_t>(128 * k + 2 * m)], in[static_cast<std::size_t>(128 * k + 2 * m + 1)]};
          const bool untwiddled = m == 0 && k < blocks * L;
          y[m] = untwiddled ? x : row.twiddle(x, tableEntry(tw, rows, k, m));
        }
        const std::array<Cx, 64> X = row.transform(y);
        for (int j = 0; j < 64; ++j) {
          const Real* p = out.data() + j * outStride + 2 * k;
          if (p[0] != X[j].re || p[1] != X[j].im) {
            if (++mismatches <= 5)
              ADD_FAILURE() << "row " << k << ", output " << j << ": " << p[0] << ", " << p[1] << " instead of "
                            << X[j].re << ", " << X[j].im;
          }
        }
      }
      EXPECT_EQ(mismatches, 0);
      bool gapsIntact = true;
      for (std::int64_t j = 0; j < 63; ++j)
        for (std::int64_t i = 2 * rows; i < outStride; ++i) gapsIntact = gapsIntact && out[static_cast<std::size_t>(j * outStride + i)] == sentinel;
      EXPECT_TRUE(gapsIntact) << "wrote between the outputs";
    }
  }
}

}  // namespace
}  // namespace kelo::test

#endif

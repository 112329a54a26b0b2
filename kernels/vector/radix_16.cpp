// Radix 16 = 4 × 4 by decimation in time: 4-point butterflies on the cosets c, c + 4, c + 8,
// c + 12 first, then one 4-point butterfly per coset output k1 over the cosets turned by
// ω^(c·k1), ω = exp(+2πi/16). No turn is a separate complex multiplication: ω² and ω⁶ are folded
// in through √(1/2), ω in through its cosine and sine, ω³ = cos(π/8)·(tan(π/8) + i). The
// half-precision build turns by ω and ω³ with the complex multiply instead. The scale enters the
// odd cosets in their first stage and the even ones in their last step.
#include <type_traits>

#include "kernels/vector/frame.hpp"
#include "kernels/vector/kernels.hpp"

namespace kelo::fft {
namespace {

using namespace simd;
using vk::W;

template <bool Backward, bool Scaled>
struct Radix16 {
  static constexpr int kRadix = 16;
  static constexpr bool kHalf = std::is_same_v<Real, _Float16>;
  static constexpr bool P = Backward;  // the sign of +i backward; every i turns forward

  Radix16() : Radix16(Real(1)) {}
  explicit Radix16(Real scale)
      : m(vk::bc(scale)), h(vk::bc(cosTurn<Real>(1, 8))), c8(vk::bc(cosTurn<Real>(1, 16))),
        s8(vk::bc(Backward ? sinTurn<Real>(1, 16) : -sinTurn<Real>(1, 16))), t8(vk::bc(kTan)) {}

  // a ± b, or s·a ± b when scaled.
  KELO_INLINE W plus(W a, W b) const { return vk::scaledSum<Scaled>(m, a, b); }
  KELO_INLINE W minus(W a, W b) const { return vk::scaledDifference<Scaled>(m, a, b); }

  // The 4-point transform of a coset over its rows c, c + 4, c + 8, c + 12: Z0, Z1, Z2, Z3 (the
  // scaled form for odd cosets). Coset 2 gives R = (1 ± i)·Z1 and R' = (1 ∓ i)·Z3 in place of
  // Z1 and Z3, and unscaled conj(Z2), which meets coset 0 as ±i·Z2.
  template <int C, class In>
  KELO_INLINE std::array<W, 4> coset(const In& x) const {
    const W p = add(x[C], x[C + 8]), mm = sub(x[C], x[C + 8]);
    if constexpr (Scaled && C % 2 == 1) {
      const W q = mul(m, x[C + 12]);
      const W qs = fmadd(m, x[C + 4], q), ns = fmsub(m, x[C + 4], q);
      return {fmadd(m, p, qs), vk::fmaI<P>(m, mm, ns), fmsub(m, p, qs), vk::fmaI<!P>(m, mm, ns)};
    } else {
      const W q = add(x[C + 4], x[C + 12]);
      if constexpr (C == 2) {
        const W n = sub(x[C + 4], x[C + 12]);
        const W d2 = sub(mm, n), s2 = conjSum(mm, n);
        return {add(p, q), addRotConj<P, true>(d2, s2), vk::pairDifference<Scaled>(p, q),
                addRotConj<P, false>(d2, s2)};
      } else {
        const W n = conjDifference(x[C + 4], x[C + 12]);
        return {add(p, q), addRotConj<P, true>(mm, n), sub(p, q), addRotConj<P, false>(mm, n)};
      }
    }
  }

  // Reads every row (the 4-point stages) before it writes the first output.
  template <class In, class Out>
  KELO_INLINE void operator()(const In& x, Out& y) const {
    const std::array<W, 4> z0 = coset<0>(x), z1 = coset<1>(x), z2 = coset<2>(x), z3 = coset<3>(x);
    const W& r = z2[1];
    const W& r2 = z2[3];

    // Rows 0, 4, 8, 12: no turns.
    const W a = add(z0[0], z2[0]), b = add(z1[0], z3[0]);
    const W c = sub(z0[0], z2[0]), d = vk::pairDifference<Scaled>(z1[0], z3[0]);
    y[0] = plus(a, b);
    y[8] = minus(a, b);
    const auto [y4, y12] = vk::rotPair<P, Scaled>(m, c, d);
    y[4] = y4;
    y[12] = y12;

    // Rows 2, 6, 10, 14: turns ω², ω⁴ = i and ω⁶ through h = √(1/2).
    const auto [e, e2] = vk::rotPair<P, Scaled>(m, z0[2], Scaled ? mul(m, z2[2]) : z2[2]);
    const W f = sub(z1[2], z3[2]), g = add(z1[2], z3[2]), f2 = sub(z3[2], z1[2]);
    y[2] = vk::fmaI<P>(h, f, vk::fmaI<!P>(h, g, e));
    y[6] = vk::fmaI<P>(h, f2, vk::fmaI<!P>(h, g, e2));
    y[10] = vk::fmaI<!P>(h, f2, vk::fmaI<P>(h, g, e));
    y[14] = vk::fmaI<!P>(h, f, vk::fmaI<P>(h, g, e2));

    // Rows 1, 5, 9, 13: turns ω, ω² and ω³.
    const W hh = fmadd(h, r, z0[1]), hh2 = fnmadd(h, r, z0[1]);
    W j, j2;  // j2 conjugated unless scaled
    if constexpr (kHalf) {
      const W w1 = cmulDir<Backward>(z1[1], broadcastTwiddle<512>(kCos, kSin));
      const W x3 = cmulDir<Backward>(z3[1], broadcastTwiddle<512>(kSin, kCos));
      j = add(w1, x3);
      j2 = vk::pairDifference<Scaled>(w1, x3);
    } else {
      const W w1 = vk::fmaI<true>(c8, z1[1], mul(s8, z1[1]));
      const W v3 = vk::fmaI<P>(t8, z3[1], z3[1]);
      j = fmadd(c8, v3, w1);
      j2 = Scaled ? fnmadd(c8, v3, w1) : conjFnmadd(c8, v3, w1);
    }
    y[1] = plus(hh, j);
    y[9] = minus(hh, j);
    const auto [y5, y13] = vk::rotPair<P, Scaled>(m, hh2, j2);
    y[5] = y5;
    y[13] = y13;

    // Rows 3, 7, 11, 15: turns ω³, ω⁶ and ω⁹ = -ω.
    const W k = fnmadd(h, r2, z0[3]), k2 = fmadd(h, r2, z0[3]);
    W u, u2;  // u2 conjugated unless scaled
    if constexpr (kHalf) {
      const W x1 = cmulDir<Backward>(z1[3], broadcastTwiddle<512>(kSin, kCos));
      const W w3 = cmulDir<Backward>(z3[3], broadcastTwiddle<512>(kCos, kSin));
      u = sub(x1, w3);
      u2 = vk::pairSum<Scaled>(x1, w3);
    } else {
      const W v1 = vk::fmaI<P>(t8, z1[3], z1[3]);
      const W w3 = vk::fmaI<true>(c8, z3[3], mul(s8, z3[3]));
      u = fmsub(c8, v1, w3);
      u2 = Scaled ? fmadd(c8, v1, w3) : conjFmadd(c8, v1, w3);
    }
    y[3] = plus(k, u);
    y[11] = minus(k, u);
    const auto [y7, y15] = vk::rotPair<P, Scaled>(m, k2, u2);
    y[7] = y7;
    y[15] = y15;
  }

  static constexpr Real kCos = cosTurn<Real>(1, 16);
  static constexpr Real kSin = sinTurn<Real>(1, 16);
  static constexpr Real kTan = tanTurn<Real>(1, 16);

  W m;  // the scale, or 1
  W h, c8, s8, t8;
};

}  // namespace

KELO_DEFINE_VECTOR_KERNELS(16, Radix16)

}  // namespace kelo::fft

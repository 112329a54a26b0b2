// Radix 32 = 4 × 8 by decimation in time: 4-point butterflies on the cosets c, c + 8, c + 16,
// c + 24 first, then for every coset output k1 one 8-point butterfly over the cosets turned by
// ω^(c·k1), ω = exp(±2πi/32). Turns by multiples of a quarter cost nothing; the odd eighths are
// folded in through √(1/2); coset 4 forms its odd outputs already multiplied by 1 ± i; the turns
// of cosets 2 and 6 for k1 = 2 merge into the 8-point butterfly; ω⁶ is cos(π/8)·(tan(π/8) + i),
// its cosine folded into the next step (the half-precision build multiplies by ω⁶ instead). Every
// other turn is one complex multiplication with the rounded cosine and sine of its angle. The
// scale enters cosets 1, 2, 3, 5, 6 and 7 in their 4-point stage and cosets 0 and 4 where they
// meet cosets 2 and 6.
#include <type_traits>

#include "kernels/vector/fixed.hpp"
#include "kernels/vector/kernels.hpp"

namespace kelo::fft {
namespace {

using namespace simd;
using vk::W;

template <bool Backward, bool Scaled>
struct Radix32 {
  static constexpr int kRadix = 32;
  static constexpr bool kHalf = std::is_same_v<Real, _Float16>;
  static constexpr bool P = Backward;  // the sign of +i backward; every i turns forward
  using Turn = Twiddle<Real, 512>;

  // The exponents of ω that are complex multiplications, and the slot of each.
  static constexpr std::array<int, 12> kExponents = {1, 2, 3, 5, 6, 7, 9, 10, 14, 15, 18, 21};
  static constexpr int slot(int e) {
    int i = 0;
    while (kExponents[i] != e) ++i;
    return i;
  }

  Radix32() : Radix32(Real(1)) {}
  explicit Radix32(Real scale) : m(vk::bc(scale)), fixed(vk::inMemory(kConstants)) {}

  // a ± b, or s·a ± b when scaled.
  KELO_INLINE W plus(W a, W b) const { return vk::scaledSum<Scaled>(m, a, b); }
  KELO_INLINE W minus(W a, W b) const { return vk::scaledDifference<Scaled>(m, a, b); }

  // u·ω^E.
  template <int E>
  KELO_INLINE W turn(W u) const {
    return cmulDir<Backward>(u, fixed.turns[slot(E)]);
  }

  // The 4-point transform of coset C over its rows C, C + 8, C + 16, C + 24: A[0 .. 3], the
  // scaled form for cosets other than 0 and 4. Coset 4 gives G1 = (1 ± i)·A[1] and
  // G3 = (1 ∓ i)·A[3] in place of A[1] and A[3], and unscaled conj(A[2]), which meets coset 0
  // as ±i·A[2].
  template <int C, class In>
  KELO_INLINE std::array<W, 4> coset(const In& x) const {
    const W a0 = add(x[C], x[C + 16]), a1 = sub(x[C], x[C + 16]);
    if constexpr (Scaled && C % 4 != 0) {
      const W t = mul(m, x[C + 24]);
      const W b0 = fmadd(m, x[C + 8], t), b1 = fmsub(m, x[C + 8], t);
      return {fmadd(m, a0, b0), vk::fmaI<P>(m, a1, b1), fmsub(m, a0, b0), vk::fmaI<!P>(m, a1, b1)};
    } else {
      const W b0 = add(x[C + 8], x[C + 24]);
      if constexpr (C == 4) {
        const W b1 = sub(x[C + 8], x[C + 24]);
        const W d = sub(a1, b1), s = conjSum(a1, b1);
        return {add(a0, b0), addRotConj<P, true>(d, s), vk::pairDifference<Scaled>(a0, b0),
                addRotConj<P, false>(d, s)};
      } else {
        const W b1 = conjDifference(x[C + 8], x[C + 24]);
        return {add(a0, b0), addRotConj<P, true>(a1, b1), sub(a0, b0), addRotConj<P, false>(a1, b1)};
      }
    }
  }

  // The even half of an 8-point butterfly from the sum and difference of cosets 0 and 4 (P0,
  // M0, unscaled) and of cosets 2 and 6 (P2, M2, the latter as vk::rotPair takes it).
  KELO_INLINE std::array<W, 4> evenHalf(W p0, W m0, W p2, W m2) const {
    const auto [e1, e3] = vk::rotPair<P, Scaled>(m, m0, m2);
    return {plus(p0, p2), e1, minus(p0, p2), e3};
  }

  // The odd half of the 8-point butterfly of K1 from the turned cosets 1, 3, 5, 7, joined with
  // its even half E and stored to outputs K1 + 4·k2.
  template <int K1, class Out>
  KELO_INLINE void finish(Out& y, const std::array<W, 4>& e, W z1, W z3, W z5, W z7) const {
    const W p1 = add(z1, z5), m1 = sub(z1, z5), p3 = add(z3, z7), m3 = sub(z3, z7);
    const W o0 = add(p1, p3), o2 = conjDifference(p1, p3);
    const W d = sub(m1, m3), s = conjSum(m1, m3);
    const W f1 = addRotConj<P, true>(d, s), f3 = addRotConj<P, false>(d, s);
    y[K1] = add(e[0], o0);
    y[K1 + 16] = sub(e[0], o0);
    y[K1 + 8] = addRotConj<P, true>(e[2], o2);
    y[K1 + 24] = addRotConj<P, false>(e[2], o2);
    y[K1 + 4] = fmadd(fixed.r, f1, e[1]);
    y[K1 + 20] = fnmadd(fixed.r, f1, e[1]);
    y[K1 + 12] = fnmadd(fixed.r, f3, e[3]);
    y[K1 + 28] = fmadd(fixed.r, f3, e[3]);
  }

  // The turned coset 6 of k1 = 1 or coset 2 of k1 = 3, u·ω⁶, in the form that is joined with
  // the other coset: V = tan(π/8)·u + i·u, to be taken times cos(π/8) (C2 = cos(π/8)), or the
  // product itself with the complex multiply.
  KELO_INLINE W sixth(W u) const {
    if constexpr (kHalf) return turn<6>(u);
    else return vk::fmaI<P>(fixed.tan16, u, u);
  }
  // The sum and difference of v and the turned u = sixth(...): v + u·ω⁶ and v - u·ω⁶, or with
  // SixthFirst u·ω⁶ - v as the difference, in the form evenHalf takes M2.
  template <bool SixthFirst>
  KELO_INLINE std::array<W, 2> joinSixth(W v, W u) const {
    if constexpr (kHalf) {
      return {add(v, u), SixthFirst ? vk::pairDifference<Scaled>(u, v) : vk::pairDifference<Scaled>(v, u)};
    } else {
      const W c = fixed.cos16;
      W d;
      if constexpr (Scaled) d = SixthFirst ? fmsub(c, u, v) : fnmadd(c, u, v);
      else d = SixthFirst ? conjFmsub(c, u, v) : conjFnmadd(c, u, v);
      return {fmadd(c, u, v), d};
    }
  }

  // Reads every row (the 4-point stages) before it writes the first output.
  template <class In, class Out>
  KELO_INLINE void operator()(const In& x, Out& y) const {
    const std::array<W, 4> a0 = coset<0>(x), a1 = coset<1>(x), a2 = coset<2>(x), a3 = coset<3>(x);
    const std::array<W, 4> a4 = coset<4>(x), a5 = coset<5>(x), a6 = coset<6>(x), a7 = coset<7>(x);

    // k1 = 0: no turns.
    finish<0>(y,
              evenHalf(add(a0[0], a4[0]), sub(a0[0], a4[0]), add(a2[0], a6[0]),
                       vk::pairDifference<Scaled>(a2[0], a6[0])),
              a1[0], a3[0], a5[0], a7[0]);

    // k1 = 1: ω^c.
    {
      const auto [p2, m2] = joinSixth<false>(turn<2>(a2[1]), sixth(a6[1]));
      finish<1>(y, evenHalf(fmadd(fixed.r, a4[1], a0[1]), fnmadd(fixed.r, a4[1], a0[1]), p2, m2), turn<1>(a1[1]),
                turn<3>(a3[1]), turn<5>(a5[1]), turn<7>(a7[1]));
    }

    // k1 = 2: ω^(2c); cosets 2 and 6 merge through S and D.
    {
      const auto [p0, m0] = vk::rotPair<P, Scaled>(m, a0[2], Scaled ? mul(m, a4[2]) : a4[2]);
      const W s = swapReIm(add(a2[2], a6[2])), d = sub(a2[2], a6[2]);
      const W iPlus = P ? fixed.rNP : fixed.rPN, iMinus = P ? fixed.rPN : fixed.rNP;  // ±R·i, exchanged parts
      const std::array<W, 4> e = {fmadd(fixed.r, d, fmadd(iPlus, s, p0)), fnmadd(fixed.r, d, fmadd(iPlus, s, m0)),
                                  fnmadd(fixed.r, d, fmadd(iMinus, s, p0)), fmadd(fixed.r, d, fmadd(iMinus, s, m0))};
      finish<2>(y, e, turn<2>(a1[2]), turn<6>(a3[2]), turn<10>(a5[2]), turn<14>(a7[2]));
    }

    // k1 = 3: ω^(3c).
    {
      const auto [p2, m2] = joinSixth<true>(turn<18>(a6[3]), sixth(a2[3]));
      finish<3>(y, evenHalf(fnmadd(fixed.r, a4[3], a0[3]), fmadd(fixed.r, a4[3], a0[3]), p2, m2), turn<3>(a1[3]),
                turn<9>(a3[3]), turn<15>(a5[3]), turn<21>(a7[3]));
    }
  }

  // The constants and turns, read where they are used: held in registers, they would leave too
  // few for the 32 rows.
  template <std::size_t... I>
  static constexpr std::array<Turn, 12> turnsOf(std::index_sequence<I...>) {
    return {broadcastTwiddle<512>(cosTurn<Real>(kExponents[I], 32), sinTurn<Real>(kExponents[I], 32))...};
  }
  static constexpr vk::FixedConstants<12> kConstants = vk::fixedConstants(turnsOf(std::make_index_sequence<12>{}));

  W m;  // the scale, or 1
  const vk::FixedConstants<12>& fixed;
};

}  // namespace

KELO_DEFINE_VECTOR_KERNELS(32, Radix32)

}  // namespace kelo::fft

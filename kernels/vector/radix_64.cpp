// Radix 64 = 8 × 8 by decimation in time: 8-point transforms of the residue classes a (rows
// a, a + 8, …, a + 56) first, then the turn of output k2 of class a by ω^(a·k2), ω = exp(±2πi/64)
// in the direction of the pass, then for every k2 one 8-point transform over the classes, whose
// output k1 goes to row k2 + 8·k1.
//
// Every 8-point transform runs in three radix-2 layers: pairs four apart, then halves (turns by
// ±i are exchanges of the parts joined by alternating fused steps), then the odd outputs turned
// by the eighth roots, √(1/2) folded into a fused step. The turns between the stages:
// - classes 1, 3, 5, 7: one product per output k2 >= 1 by ω^m, |m| <= 15. A factor ω^n with
//   16 < n < 48 is applied as -ω^(n - 32): the product enters negated and the addition or
//   subtraction that consumes it is exchanged, so every product has a positive cosine;
// - classes 2 and 6 stop after layer 2 and turn its halves, e_q by ω^(a·q) and o_q by
//   ω^((a + 8)·q) (the odd half's eighth turn folded into the exponent); their sum is T_a(q),
//   their difference V_a(q), and T_a(q + 4) = ω^(4a)·V_a(q) takes its eighth turn ω^(4a) in
//   the second stage;
// - class 4 likewise: its outputs 0 and 4 need no product (T_4(4) = ±i·V), outputs 2 and 6
//   enter the second stage as eighth turns of the sum and difference of e_2 and o_2, and ω^12,
//   where it meets o_1 and e_3, is cos(π/8)·(tan(π/8) ± i) with the cosine folded into the
//   following fused step (the half-precision build multiplies by ω^12 instead).
// Products are the swapped parts times the signed sine and one alternating fused step with the
// cosine, or in the half-precision build the complex multiply by the (cosine, sine) pair.
//
// The scale enters the first stage where it rides on its additions: the odd classes as the
// scaled 8-point butterfly, classes 2, 4 and 6 with rows a + 48 and a + 56 and in layer 2,
// class 0 in its outputs 2 and 6 only; the other outputs of class 0 take it where they meet
// class 4 in the second stage.
#include <array>
#include <type_traits>

#include "kernels/vector/eight.hpp"
#include "kernels/vector/fixed.hpp"
#include "kernels/vector/kernels.hpp"

// The native kernels are one straight-line body per group of columns. The emulated test copies
// compute the same values with the stages as functions of their own, which keeps their compile
// time in bounds.
#if KELO_SIMD_EMULATED
#define KELO_STAGE [[gnu::noinline]]
#else
#define KELO_STAGE KELO_INLINE
#endif

namespace kelo::fft {
namespace {

using namespace simd;
using vk::W;

// The factor ω^n (n not a multiple of 8) as the product by ω^m, |m| <= 15, that applies it:
// m = n for n <= 15, m = n - 64 for n >= 49, and otherwise m = n - 32 with the product negated.
struct Reduced {
  int m;
  bool negated;
};
constexpr Reduced reduce(int n) {
  n %= 64;
  if (n <= 15) return {n, false};
  if (n >= 49) return {n - 64, false};
  return {n - 32, true};
}

// Puts v in memory at this point: the 64 values that the first stage hands the second are stored
// once and read back as operands where they are used, rather than left to the register allocator,
// which spills and reloads them piecemeal.
template <class T>
KELO_INLINE void throughMemory(T& v) {
  asm volatile("" : : "r"(&v) : "memory");
}

// Whether the first stage leaves slot k2 of class a negated (see Radix64::Slots).
constexpr bool negatedSlot(int a, int k2) {
  if (a % 2 == 1 && k2 > 0) return reduce(a * k2).negated;
  if ((a == 2 || a == 6) && k2 >= 1 && k2 <= 3) return reduce(a * k2).negated && reduce((a + 8) * k2).negated;
  return false;
}

// sx·x + sy·y with sx = -1 when NX and sy = -1 when NY, as one addition or subtraction. The
// result is negated when both are.
template <bool NX, bool NY>
KELO_INLINE W sumOf(W x, W y) {
  if constexpr (NX == NY) return add(x, y);
  else if constexpr (NY) return sub(x, y);
  else return sub(y, x);
}
// The same conjugated.
template <bool NX, bool NY>
KELO_INLINE W conjSumOf(W x, W y) {
  if constexpr (NX == NY) return conjSum(x, y);
  else if constexpr (NY) return conjDifference(x, y);
  else return conjDifference(y, x);
}

template <bool Backward, bool Scaled>
struct Radix64 {
  static constexpr int kRadix = 64;
  static constexpr bool kGridRows = true;  // both stages go by residue classes modulo 8
  static constexpr bool kHalf = std::is_same_v<Real, _Float16>;
  static constexpr bool P = Backward;  // the sign of +i backward; every i turns forward

  // What the first stage hands the second, slot [a][k2]:
  // - classes 0, 1, 3, 5, 7: T_a(k2), negated where negatedSlot says;
  // - classes 2 and 6: T_a(q) in slots q = 0 .. 3 (negated where negatedSlot says), V_a(q) in
  //   slots q + 4;
  // - class 4: T_4(k2) in slots 0, 1 and 3; V with T_4(k2) = ±i·V in slots 4, 5 and 7
  //   (conj(V) unscaled); e_2 - o_2 in slot 2 and e_2 + o_2 in slot 6.
  using Slots = std::array<std::array<W, 8>, 8>;

  Radix64() : Radix64(Real(1)) {}
  explicit Radix64(Real scale)
      : m(vk::bc(scale)), fixed(vk::inMemory(kConstants)),
        eight(vk::makeStage<vk::Eight<Backward, Scaled>, Scaled>(scale)) {}

  // Reads every row (the first stage) before it writes the first output. The stages of the
  // emulated copies are functions of their own: there they run on one array of rows, so that one
  // instance of each serves the full and the masked steps alike.
  template <class In, class Out>
  KELO_INLINE void operator()(const In& x, Out& y) const {
    if constexpr (KELO_SIMD_EMULATED) {
      vk::Rows<64> rows;
      vk::unroll<64>([&](auto j) { rows[j] = x[j]; });
      stages(rows, rows);
      vk::unroll<64>([&](auto k) { y[k] = rows[k]; });
    } else {
      stages(x, y);
    }
  }

  template <class In, class Out>
  KELO_INLINE void stages(const In& x, Out& y) const {
    Slots u;
    vk::unroll<8>([&](auto a) KELO_LAMBDA_INLINE { firstStage<a>(x, u); });
    throughMemory(u);
    vk::unroll<8>([&](auto k2) KELO_LAMBDA_INLINE { secondStage<k2>(u, y); });
  }

  // z·ω^N, applied as the product by ω^m of reduce(N): negated when reduce(N) says so.
  template <int N>
  KELO_INLINE W general(W z) const {
    constexpr int e = reduce(N).m;
    static_assert(e % 8 != 0);
    const Twiddle<Real, 512>& w = fixed.turns[e + 15];
    if constexpr (kHalf && (e > 0) != Backward) return cmulConj(z, w);
    else return cmul(z, w);
  }

  // (tan(π/8) ± i)·z = ω^12·z / cos(π/8), one alternating fused step.
  KELO_INLINE W tangentTurn(W z) const { return vk::fmaI<P>(fixed.tan16, z, z); }

  // a ± b, or s·a ± b when scaled.
  KELO_INLINE W plus(W a, W b) const { return vk::scaledSum<Scaled>(m, a, b); }
  KELO_INLINE W minus(W a, W b) const { return vk::scaledDifference<Scaled>(m, a, b); }

  // Layers 2 (odd half) and 3 of an 8-point transform: from the even half e0 .. e3 and the
  // odd layer-1 values a1, b1 and a3, b3 (a3 negated when NA3, b3 when NB3), the outputs 0 .. 7.
  // With ScaleSecond, outputs 2 and 6 take the scale: s·e2 ± i·(s·o2).
  template <bool NA3, bool NB3, bool ScaleSecond>
  KELO_INLINE std::array<W, 8> join(W e0, W e1, W e2, W e3, W a1, W a3, W b1, W b3) const {
    const W o0 = sumOf<false, NA3>(a1, a3);
    const W g = sumOf<false, !NB3>(b1, b3), h = conjSumOf<false, NB3>(b1, b3);
    const W u = addRotConj<P, true>(g, h), v = addRotConj<P, false>(g, h);  // √2·ω^8·o1 and -√2·ω^24·o3
    std::array<W, 8> y;
    y[0] = add(e0, o0);
    y[4] = sub(e0, o0);
    // The pairs of join and halves stay written out per form: through vk::rotPair the compiler
    // schedules the group about seven instructions longer.
    if constexpr (ScaleSecond) {
      const W so2 = mul(m, sumOf<false, !NA3>(a1, a3));
      y[2] = vk::fmaI<P>(m, e2, so2);
      y[6] = vk::fmaI<!P>(m, e2, so2);
    } else {
      const W o2 = conjSumOf<false, !NA3>(a1, a3);
      y[2] = addRotConj<P, true>(e2, o2);
      y[6] = addRotConj<P, false>(e2, o2);
    }
    y[1] = fmadd(fixed.r, u, e1);
    y[5] = fnmadd(fixed.r, u, e1);
    y[3] = fnmadd(fixed.r, v, e3);
    y[7] = fmadd(fixed.r, v, e3);
    return y;
  }

  // Class 0: the 8-point transform, unscaled but for outputs 2 and 6 in the scaled kernels.
  template <class In>
  KELO_INLINE std::array<W, 8> classZero(const In& x) const {
    const W a0 = add(x[0], x[32]), b0 = sub(x[0], x[32]);
    const W a1 = add(x[8], x[40]), b1 = sub(x[8], x[40]);
    const W a2 = add(x[16], x[48]), b2 = conjDifference(x[16], x[48]);
    const W a3 = add(x[24], x[56]), b3 = sub(x[24], x[56]);
    return join<false, false, Scaled>(add(a0, a2), addRotConj<P, true>(b0, b2), sub(a0, a2),
                                      addRotConj<P, false>(b0, b2), a1, a3, b1, b3);
  }

  // Layers 1 and 2 of the 8-point transform of class A = 2, 4 or 6, with o1 = b1 ± i·b3 and
  // o3 = b1 ∓ i·b3 formed. Scaled: p6 = s·z6 and p7 = s·z7 are products, every other value
  // takes s where layers 1 and 2 add their second operand.
  struct Halves {
    std::array<W, 4> e, o;
  };
  template <int A, class In>
  KELO_INLINE Halves halves(const In& x) const {
    const W a0 = add(x[A], x[A + 32]), b0 = sub(x[A], x[A + 32]);
    const W a1 = add(x[A + 8], x[A + 40]), b1 = sub(x[A + 8], x[A + 40]);
    W a2, b2, a3, b3;
    Halves h;
    if constexpr (Scaled) {
      const W p6 = mul(m, x[A + 48]), p7 = mul(m, x[A + 56]);
      a2 = fmadd(m, x[A + 16], p6);
      b2 = fmsub(m, x[A + 16], p6);
      a3 = fmadd(m, x[A + 24], p7);
      b3 = fmsub(m, x[A + 24], p7);
      h.e = {plus(a0, a2), vk::fmaI<P>(m, b0, b2), minus(a0, a2), vk::fmaI<!P>(m, b0, b2)};
      h.o = {plus(a1, a3), vk::fmaI<P>(m, b1, b3), minus(a1, a3), vk::fmaI<!P>(m, b1, b3)};
    } else {
      a2 = add(x[A + 16], x[A + 48]);
      b2 = conjDifference(x[A + 16], x[A + 48]);
      a3 = add(x[A + 24], x[A + 56]);
      b3 = conjDifference(x[A + 24], x[A + 56]);
      h.e = {add(a0, a2), addRotConj<P, true>(b0, b2), sub(a0, a2), addRotConj<P, false>(b0, b2)};
      h.o = {add(a1, a3), addRotConj<P, true>(b1, b3), sub(a1, a3), addRotConj<P, false>(b1, b3)};
    }
    return h;
  }

  template <int A, class In>
  KELO_STAGE void firstStage(const In& x, Slots& u) const {
    std::array<W, 8>& t = u[A];
    if constexpr (A == 0) {
      t = classZero(x);
    } else if constexpr (A % 2 == 1) {
      vk::Rows<8> y;
      vk::unroll<8>([&](auto j) KELO_LAMBDA_INLINE { y[j] = x[A + 8 * j]; });
      eight(y);
      t[0] = y[0];
      vk::unroll<7>([&](auto i) KELO_LAMBDA_INLINE { t[i + 1] = general<A * (i + 1)>(y[i + 1]); });
    } else {
      const Halves h = halves<A>(x);
      t[0] = add(h.e[0], h.o[0]);
      t[4] = A == 4 ? vk::pairDifference<Scaled>(h.e[0], h.o[0]) : sub(h.e[0], h.o[0]);
      if constexpr (A == 4) {
        t[2] = sub(h.e[2], h.o[2]);
        t[6] = add(h.e[2], h.o[2]);
        // ω^4·e1 ± ω^12·o1 and ω^12·e3 ∓ ω^4·o3 (ω^36 = -ω^4).
        static_assert(reduce(36).m == 4 && reduce(36).negated);
        const W p1 = general<4>(h.e[1]), q3 = general<4>(h.o[3]);
        if constexpr (kHalf) {
          const W q1 = general<12>(h.o[1]), p3 = general<12>(h.e[3]);
          t[1] = add(p1, q1);
          t[5] = vk::pairDifference<Scaled>(p1, q1);
          t[3] = sub(p3, q3);
          t[7] = vk::pairSum<Scaled>(p3, q3);
        } else {
          const W q1 = tangentTurn(h.o[1]), p3 = tangentTurn(h.e[3]), c = fixed.cos16;
          t[1] = fmadd(c, q1, p1);
          t[5] = Scaled ? fnmadd(c, q1, p1) : conjFnmadd(c, q1, p1);
          t[3] = fmsub(c, p3, q3);
          t[7] = Scaled ? fmadd(c, p3, q3) : conjFmadd(c, p3, q3);
        }
      } else {
        vk::unroll<3>([&](auto i) KELO_LAMBDA_INLINE {
          constexpr int q = i + 1;
          constexpr bool nP = reduce(A * q).negated, nQ = reduce((A + 8) * q).negated;
          static_assert(!(nP && !nQ), "V_a(q) leaves the first stage unnegated");
          const W p = general<A * q>(h.e[q]), o = general<(A + 8) * q>(h.o[q]);
          t[q] = sumOf<nP, nQ>(p, o);
          t[q + 4] = sumOf<nP, !nQ>(p, o);
        });
      }
    }
  }

  template <int K, class Out>
  KELO_STAGE void secondStage(const Slots& u, Out& y) const {
    static_assert(!negatedSlot(0, K) && !negatedSlot(1, K) && !negatedSlot(2, K) && !negatedSlot(4, K));
    constexpr bool n3 = negatedSlot(3, K), n5 = negatedSlot(5, K), n6 = negatedSlot(6, K), n7 = negatedSlot(7, K);

    // Layer 1, inputs 0 and 4.
    const W t0 = u[0][K];
    W a0, b0;
    if constexpr (K == 2 || K == 6) {
      // T_4 = √(1/2)·(±D ± i·S), D = e2 - o2 and S = e2 + o2 of class 4 (+D for K = 2).
      const W d = u[4][2], s = swapReIm(u[4][6]);
      // ±√(1/2)·i on the exchanged parts
      const W iPlus = P ? fixed.rNP : fixed.rPN, iMinus = P ? fixed.rPN : fixed.rNP;
      a0 = fmadd(iPlus, s, K == 2 ? fmadd(fixed.r, d, t0) : fnmadd(fixed.r, d, t0));
      b0 = fmadd(iMinus, s, K == 2 ? fnmadd(fixed.r, d, t0) : fmadd(fixed.r, d, t0));
    } else if constexpr (K >= 4) {
      const auto [p, q] = vk::rotPair<P, Scaled>(m, t0, u[4][K]);  // T_4 = ±i·V
      a0 = p;
      b0 = q;
    } else {
      a0 = plus(t0, u[4][K]);
      b0 = minus(t0, u[4][K]);
    }

    // Layers 1 and 2, inputs 2 and 6.
    W e0, e1, e2, e3;
    if constexpr (K < 4) {
      const W a2 = sumOf<false, n6>(u[2][K], u[6][K]), b2 = conjSumOf<false, !n6>(u[2][K], u[6][K]);
      e0 = add(a0, a2);
      e2 = sub(a0, a2);
      e1 = addRotConj<P, true>(b0, b2);
      e3 = addRotConj<P, false>(b0, b2);
    } else {
      // T_2 = ω^8·V_2 and T_6 = ω^24·V_6: their sum is √(1/2)·(D ± i·S) and ±i times their
      // difference is -√(1/2)·(D ∓ i·S), D = V_2 - V_6 and S = V_2 + V_6.
      const W d = sub(u[2][K], u[6][K]), s = conjSum(u[2][K], u[6][K]);
      const W dPlus = addRotConj<P, true>(d, s), dMinus = addRotConj<P, false>(d, s);
      e0 = fmadd(fixed.r, dPlus, a0);
      e2 = fnmadd(fixed.r, dPlus, a0);
      e1 = fnmadd(fixed.r, dMinus, b0);
      e3 = fmadd(fixed.r, dMinus, b0);
    }

    // Layer 1, inputs 1, 5 and 3, 7; then the odd half and layer 3.
    const W a1 = sumOf<false, n5>(u[1][K], u[5][K]), b1 = sumOf<false, !n5>(u[1][K], u[5][K]);
    const W a3 = sumOf<n3, n7>(u[3][K], u[7][K]), b3 = sumOf<n3, !n7>(u[3][K], u[7][K]);
    const std::array<W, 8> z = join<n3 && n7, n3 && !n7, false>(e0, e1, e2, e3, a1, a3, b1, b3);
    vk::unroll<8>([&](auto k1) KELO_LAMBDA_INLINE { y[K + 8 * k1] = z[k1]; });
  }

  // The factor ω^m in the form that general<N> multiplies by: (cos, ±sin) in the direction of the
  // pass, or in the half-precision build the factor of |m|, the direction taken by the multiply.
  template <int M>
  static constexpr Twiddle<Real, 512> turnOf() {
    if constexpr (kHalf) {
      constexpr int a = M < 0 ? -M : M;
      return broadcastTwiddle<512>(cosTurn<Real>(a, 64), sinTurn<Real>(a, 64));
    } else {
      constexpr Real s = sinTurn<Real>(M, 64);
      return broadcastTwiddle<512>(cosTurn<Real>(M, 64), Backward ? s : Real(-s));
    }
  }

  // The constants and the factors ω^m, m = -15 .. 15 (entry m + 15), read where they are used:
  // held in registers, they would leave too few for the rows.
  template <std::size_t... I>
  static constexpr std::array<Twiddle<Real, 512>, 31> turnsOf(std::index_sequence<I...>) {
    return {turnOf<int(I) - 15>()...};
  }
  static constexpr vk::FixedConstants<31> kConstants = vk::fixedConstants(turnsOf(std::make_index_sequence<31>{}));

  W m;  // the scale, or 1
  const vk::FixedConstants<31>& fixed;
  vk::Eight<Backward, Scaled> eight;  // the odd classes' first stage
};

}  // namespace

KELO_DEFINE_VECTOR_KERNELS(64, Radix64)

}  // namespace kelo::fft

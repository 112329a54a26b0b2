#pragma once
// The 32-point DFT of the radix-32 row pass: a 4 × 8 Cooley-Tukey decomposition with internal
// twiddles, lane by lane over element vectors x_0 … x_31, with w = exp(σ·2πi/32) (σ = +1
// backward, -1 forward; every step of the forward pass mirrors the backward one, so that with
// float and double forward(x) is conj(backward(conj(x))) bit for bit):
//
//   columns  for each residue c = 0 … 7 the 4-point DFT of x_c, x_(c+8), x_(c+16), x_(c+24):
//            a = x_c + x_(c+16), b = x_c - x_(c+16), a' = x_(c+8) + x_(c+24),
//            b' = x_(c+8) - x_(c+24); X_c^0 = a + a', X_c^2 = a - a', X_c^1 = b + σi·b',
//            X_c^3 = b - σi·b'; then Z_c^q = w^(cq)·X_c^q;
//   rows     for each q = 0 … 3 the 8-point DFT over c, output q + 4p = Σ_c Z_c^q·w^(4cp), in
//            radix-2 steps: P_c, M_c = Z_c^q ± Z_(c+4)^q; E = the 4-point DFT of P_0, M_0, P_2,
//            M_2, O that of P_1, M_1, P_3, M_3; y_(q+4p) = E_p + w^(4p)·O_p and
//            y_(q+4p+16) = E_p - w^(4p)·O_p.
//
// Products inside the DFT: ±σi is an exchange of parts in the fused step a·1 ∓ b̃; the eighth
// roots (1 ± σi)/√2 are an exchange and an alternating add, whose √½ goes into the fused
// multiply-add with the partner; w^6 = cos(π/8)·(tan(π/8) + σi) is one fused step, its cos(π/8)
// likewise folded into the partner's sum (half precision multiplies by w^6 instead); every other
// internal twiddle is a complex product by the rounded cosine and sine. Z_4^1 and Z_4^3 are kept
// as (1 + σi)·X and (1 - σi)·X, Z_2^3 and Z_6^1 without their cos(π/8), Z_2^2, Z_4^2 and Z_6^2 as
// the X themselves: the sums with their partners complete them.
//
// A full block is loaded in two halves, elements of residues 0 … 3 and then 4 … 7 modulo 8.
#include <utility>

#include "kernels/constants.hpp"
#include "kernels/row/dft.hpp"
#include "kernels/vector/ops.hpp"
#include "simd/simd.hpp"

namespace kelo::fft::row::radix32 {

using W = simd::Vec<Real, 512>;

inline constexpr bool kHalf = sizeof(Real) == 2;

KELO_INLINE W bc(Real v) { return simd::broadcast<Real, 512>(v); }

// a + σi·b and a - σi·b.
template <bool Backward> KELO_INLINE W plusI(W a, W b) { return dft::plusRot<Backward>(a, b); }
template <bool Backward> KELO_INLINE W minusI(W a, W b) { return dft::minusRot<Backward>(a, b); }

// v·w^E: the exchanged v times the sine, then v times the cosine with the alternating fused step.
template <bool Backward, int E>
KELO_INLINE W product(W v) {
  return simd::cmulDir<Backward>(v, simd::broadcastTwiddle<512>(cosTurn<Real>(E, 32), sinTurn<Real>(E, 32)));
}

// w^6·v without its factor cos(π/8): (tan(π/8) + σi)·v in one fused step; half precision forms
// w^6·v whole.
template <bool Backward>
KELO_INLINE W sixth(W v) {
  if constexpr (kHalf) {
    return product<Backward, 6>(v);
  } else {
    const W t = bc(tanTurn<Real>(1, 16));
    if constexpr (Backward) return simd::fmaddsub(v, t, simd::swapReIm(v));
    else return simd::fmsubadd(v, t, simd::swapReIm(v));
  }
}

// z + w^6·v, z - w^6·v and w^6·v - z from s = sixth(v).
KELO_INLINE W addSixth(W s, W z) {
  if constexpr (kHalf) return simd::add(z, s);
  else return simd::fmadd(bc(cosTurn<Real>(1, 16)), s, z);
}
KELO_INLINE W subSixth(W s, W z) {
  if constexpr (kHalf) return simd::sub(z, s);
  else return simd::fnmadd(bc(cosTurn<Real>(1, 16)), s, z);
}
KELO_INLINE W sixthSub(W s, W z) {
  if constexpr (kHalf) return simd::sub(s, z);
  else return simd::fmsub(bc(cosTurn<Real>(1, 16)), s, z);
}

// The 4-point DFT of residue C and its internal twiddles: z[q] = Z_C^q, in the kept forms above.
template <bool Backward, int C>
KELO_INLINE void column(const W* x, W* z) {
  const W a = simd::add(x[C], x[C + 16]), b = simd::sub(x[C], x[C + 16]);
  const W a1 = simd::add(x[C + 8], x[C + 24]), b1 = simd::sub(x[C + 8], x[C + 24]);
  z[0] = simd::add(a, a1);
  z[2] = simd::sub(a, a1);
  const W x1 = plusI<Backward>(b, b1), x3 = minusI<Backward>(b, b1);
  if constexpr (C == 0) {
    z[1] = x1;
    z[3] = x3;
  } else if constexpr (C == 2) {
    z[1] = product<Backward, 2>(x1);
    z[3] = sixth<Backward>(x3);
  } else if constexpr (C == 4) {
    z[1] = plusI<Backward>(x1, x1);
    z[3] = minusI<Backward>(x3, x3);
  } else if constexpr (C == 6) {
    z[1] = sixth<Backward>(x1);
    z[3] = product<Backward, 18>(x3);
  } else {
    z[1] = product<Backward, C>(x1);
    z[2] = product<Backward, 2 * C>(z[2]);
    z[3] = product<Backward, 3 * C>(x3);
  }
}

template <bool Backward, int First>
KELO_INLINE void columns(const W* x, W (*z)[4]) {
  dft::forEach<4>([&](auto c) KELO_LAMBDA_INLINE { column<Backward, First + c>(x, z[First + c]); });
}

// What the second group of outputs of row Q needs: E_1, E_3, O_1, O_3.
struct Late {
  W e1, e3, o1, o3;
};

// Row Q: outputs Q, Q + 8, Q + 16 and Q + 24 stored; the others returned unfinished.
template <bool Backward, int Q, class Store>
KELO_INLINE Late row(const W (*z)[4], Store& store) {
  const W h = bc(cosTurn<Real>(1, 8));
  const auto Z = [&](int c) { return z[c][Q]; };
  W e[4];
  if constexpr (Q == 2) {
    // Z_4 = σi·X_4; Z_2 ± Z_6 = √½·(1 + σi)·(X_2 ± σi·X_6), that is √½·(d + σi·s) and
    // √½·(s + σi·d) = -σi·√½·(d - σi·s) with s, d = X_2 ± X_6.
    const W p0 = plusI<Backward>(Z(0), Z(4)), m0 = minusI<Backward>(Z(0), Z(4));
    const W s = simd::add(Z(2), Z(6)), d = simd::sub(Z(2), Z(6));
    const W p2 = plusI<Backward>(d, s), q2 = minusI<Backward>(d, s);
    e[0] = simd::fmadd(h, p2, p0);
    e[2] = simd::fnmadd(h, p2, p0);
    e[1] = simd::fnmadd(h, q2, m0);
    e[3] = simd::fmadd(h, q2, m0);
  } else {
    W p0, m0, p2, m2;
    if constexpr (Q == 0) {
      p0 = simd::add(Z(0), Z(4));
      m0 = simd::sub(Z(0), Z(4));
      p2 = simd::add(Z(2), Z(6));
      m2 = simd::sub(Z(2), Z(6));
    } else if constexpr (Q == 1) {
      // Z_4 = √½·(1 + σi)·X_4, Z_6 = cos(π/8)·(tan(π/8) + σi)·X_6.
      p0 = simd::fmadd(h, Z(4), Z(0));
      m0 = simd::fnmadd(h, Z(4), Z(0));
      p2 = addSixth(Z(6), Z(2));
      m2 = subSixth(Z(6), Z(2));
    } else {
      // Z_4 = -√½·(1 - σi)·X_4, Z_2 = cos(π/8)·(tan(π/8) + σi)·X_2.
      p0 = simd::fnmadd(h, Z(4), Z(0));
      m0 = simd::fmadd(h, Z(4), Z(0));
      p2 = addSixth(Z(2), Z(6));
      m2 = sixthSub(Z(2), Z(6));
    }
    e[0] = simd::add(p0, p2);
    e[2] = simd::sub(p0, p2);
    e[1] = plusI<Backward>(m0, m2);
    e[3] = minusI<Backward>(m0, m2);
  }
  const W p1 = simd::add(Z(1), Z(5)), m1 = simd::sub(Z(1), Z(5));
  const W p3 = simd::add(Z(3), Z(7)), m3 = simd::sub(Z(3), Z(7));
  const W o0 = simd::add(p1, p3), o2 = simd::sub(p1, p3);
  store(Q, simd::add(e[0], o0));
  store(Q + 8, plusI<Backward>(e[2], o2));
  store(Q + 16, simd::sub(e[0], o0));
  store(Q + 24, minusI<Backward>(e[2], o2));
  return {e[1], e[3], plusI<Backward>(m1, m3), minusI<Backward>(m1, m3)};
}

// Outputs Q + 4, Q + 12, Q + 20 and Q + 28: w^4·O_1 = √½·(1 + σi)·O_1 and
// w^12·O_3 = -√½·(1 - σi)·O_3.
template <bool Backward, int Q, class Store>
KELO_INLINE void finish(const Late& v, Store& store) {
  const W h = bc(cosTurn<Real>(1, 8));
  const W u1 = plusI<Backward>(v.o1, v.o1), u3 = minusI<Backward>(v.o3, v.o3);
  store(Q + 4, simd::fmadd(h, u1, v.e1));
  store(Q + 12, simd::fnmadd(h, u3, v.e3));
  store(Q + 20, simd::fnmadd(h, u1, v.e1));
  store(Q + 28, simd::fmadd(h, u3, v.e3));
}

// The rows of the 8-point DFTs from z[c][q] = Z_c^q; output j to store(j, value), in groups of
// four: 0, 8, 16, 24, 1, 9, …, 27, then 4, 12, 20, 28, 5, 13, …, 31.
template <bool Backward, class Store>
KELO_INLINE void rows(const W (*z)[4], Store& store) {
  Late late[4];
  dft::forEach<4>([&](auto q) KELO_LAMBDA_INLINE { late[q] = row<Backward, q>(z, store); });
  dft::forEach<4>([&](auto q) KELO_LAMBDA_INLINE { finish<Backward, q>(late[q], store); });
}

// The DFT of the element vectors x_0 … x_31 (a tail's), output j to store(j, value).
template <bool Backward, class Store>
KELO_INLINE void transform(const W* x, Store&& store) {
  W z[8][4];
  columns<Backward, 0>(x, z);
  columns<Backward, 4>(x, z);
  rows<Backward>(z, store);
}

// The first t < L complex values of y to p: single precision with a 64-, 128- or 256-bit store
// for t = 1, 2 and 4, double precision with a 128-bit, a 256-bit, or a 256-bit and a 128-bit
// store; every other count with one store masked to its t values.
KELO_INLINE void storeTail(Real* p, W y, int t) {
  if constexpr (L == 8 || L == 4) {
    switch (t) {
      case 1: return simd::storeComplex<1>(p, y);
      case 2: return simd::storeComplex<2>(p, y);
      case 3: if constexpr (L == 4) return simd::storeComplex<3>(p, y); else break;
      case 4: if constexpr (L == 8) return simd::storeComplex<4>(p, y); else break;
      default: break;
    }
  }
  simd::storeFirst(p, y, 2 * t);
}

// ---- loading a full block ------------------------------------------------------------------

// The register whose scalar s is scalar s of a, or of b where Lanes names a lane ≥ kComplex,
// taken lane by lane from the complex lanes Lanes…, with real and imaginary parts exchanged when
// Swap.
template <bool Swap, int... Lanes, std::size_t... S>
KELO_INLINE W pickImpl(W a, W b, std::index_sequence<S...>) {
  constexpr int lanes[] = {Lanes...};
  return simd::permute2<(2 * lanes[S / 2] + (int(S % 2) ^ int(Swap)))...>(a, b);
}
template <bool Swap, int... Lanes>
KELO_INLINE W pick(W a, W b) {
  static_assert(sizeof...(Lanes) == L);
  return pickImpl<Swap, Lanes...>(a, b, std::make_index_sequence<W::kScalars>{});
}

// x·w backward, x·conj(w) forward, w the twiddles of a register of (cosine, sine) pairs and xs
// x with its parts exchanged (formed by the transpose with x): the product as simd::cmulDir
// rounds it.
template <bool Backward, class Twiddle>
KELO_INLINE W twiddled(W x, W xs, const Twiddle& w) {
  const W p = simd::mul(xs, w.im);
  if constexpr (Backward) return simd::fmaddsub(x, w.re, p);
  else return simd::fmsubadd(x, w.re, p);
}

// Element m of the block twiddled by vector m - 1 (element 0 as it is), from its transposed
// vector and the exchanged copy.
template <bool Backward, int M>
KELO_INLINE W element(W x, W xs, const Real* tw) {
  if constexpr (M == 0) return x;
  else return twiddled<Backward>(x, xs, simd::twiddleFromPairs(simd::load<512>(tw + 2 * L * (M - 1))));
}

// v from here on as a value of its own: the optimiser may not read it from memory again.
KELO_INLINE void hold(W& v) {
#if KELO_SIMD_EMULATED
  (void)v;
#else
  asm("" : "+v"(v.v));
#endif
}

// Single precision, elements 8g + 4H … 8g + 4H + 3 of the block's eight rows (g = 0 … 3): rows r
// and r + 2 (r = 0, 1, 4, 5) exchange their 256-bit halves, then pairs of those their 128-bit
// quarters, and each pair of those gives two element vectors and their exchanged copies. Rows 0,
// 1, 4 and 5 of a group are read whole once and kept for the second half; rows 2, 3, 6 and 7
// give their lower halves to the first half and are read whole again for the second.
template <bool Backward, int H>
KELO_INLINE void loadHalf8(const Real* block, const Real* tw, W (*kept)[4], W* x) {
  dft::forEach<4>([&](auto g) KELO_LAMBDA_INLINE {
    const Real* p = block + 2 * 8 * g;
    const auto at = [&](int l) { return p + 2 * 32 * l; };
    W a[4];  // rows (0, 2), (1, 3), (4, 6), (5, 7)
    dft::forEach<4>([&](auto i) KELO_LAMBDA_INLINE {
      constexpr int r = i < 2 ? i : i + 2;
      if constexpr (H == 0) {
        kept[g][i] = simd::load<512>(at(r));
        hold(kept[g][i]);
        a[i] = simd::concat(simd::low(kept[g][i]), simd::load<256>(at(r + 2)));
      } else {
        a[i] = pick<false, 4, 5, 6, 7, 12, 13, 14, 15>(kept[g][i], simd::load<512>(at(r + 2)));
      }
    });
    // Elements (0, 1) and (2, 3) of this half: rows 0, 2, 4, 6 and rows 1, 3, 5, 7.
    const W c[4] = {pick<false, 0, 1, 4, 5, 8, 9, 12, 13>(a[0], a[2]),
                    pick<false, 0, 1, 4, 5, 8, 9, 12, 13>(a[1], a[3]),
                    pick<false, 2, 3, 6, 7, 10, 11, 14, 15>(a[0], a[2]),
                    pick<false, 2, 3, 6, 7, 10, 11, 14, 15>(a[1], a[3])};
    dft::forEach<2>([&](auto k) KELO_LAMBDA_INLINE {
      constexpr int m = 8 * g + 4 * H + 2 * k;
      const W even = c[2 * k], odd = c[2 * k + 1];
      x[m] = element<Backward, m>(pick<false, 0, 8, 2, 10, 4, 12, 6, 14>(even, odd),
                                  pick<true, 0, 8, 2, 10, 4, 12, 6, 14>(even, odd), tw);
      x[m + 1] = element<Backward, m + 1>(pick<false, 1, 9, 3, 11, 5, 13, 7, 15>(even, odd),
                                          pick<true, 1, 9, 3, 11, 5, 13, 7, 15>(even, odd), tw);
    });
  });
}

// Double precision, elements 8j + 4H … 8j + 4H + 3 (groups g = 2j + H of four elements): rows
// 0 and 1, and rows 2 and 3, exchange their 256-bit halves, and each pair of those gives two
// element vectors and, by a two-source permute from the same two, their exchanged copies.
template <bool Backward, int H>
KELO_INLINE void loadHalf4(const Real* block, const Real* tw, W* x) {
  dft::forEach<4>([&](auto j) KELO_LAMBDA_INLINE {
    constexpr int g = 2 * j + H;
    const Real* p = block + 2 * 4 * g;
    W v[4];
    for (int l = 0; l < 4; ++l) v[l] = simd::load<512>(p + 2 * 32 * l);
    // Elements (0, 1) of rows 0, 1 and of rows 2, 3; then elements (2, 3).
    const W a[4] = {pick<false, 0, 1, 4, 5>(v[0], v[1]), pick<false, 0, 1, 4, 5>(v[2], v[3]),
                    pick<false, 2, 3, 6, 7>(v[0], v[1]), pick<false, 2, 3, 6, 7>(v[2], v[3])};
    dft::forEach<2>([&](auto k) KELO_LAMBDA_INLINE {
      constexpr int m = 4 * g + 2 * k;
      const W low = a[2 * k], high = a[2 * k + 1];
      x[m] = element<Backward, m>(pick<false, 0, 2, 4, 6>(low, high), pick<true, 0, 2, 4, 6>(low, high), tw);
      x[m + 1] = element<Backward, m + 1>(pick<false, 1, 3, 5, 7>(low, high), pick<true, 1, 3, 5, 7>(low, high), tw);
    });
  });
}

// A full block of L rows at in with its twiddle vectors at tw, output j to store(j, value): all
// 31 twiddle products are formed, half by half, before the first butterfly. Half precision
// transposes the whole block at once (two chunks of sixteen elements) with loadAll(x).
template <bool Backward, class Store, class LoadAll>
KELO_INLINE void block(const Real* in, const Real* tw, Store&& store, LoadAll&& loadAll) {
  W x[32];
  if constexpr (L == 8) {
    W kept[4][4];
    loadHalf8<Backward, 0>(in, tw, kept, x);
    loadHalf8<Backward, 1>(in, tw, kept, x);
  } else if constexpr (L == 4) {
    loadHalf4<Backward, 0>(in, tw, x);
    loadHalf4<Backward, 1>(in, tw, x);
  } else {
    loadAll(x);
  }
  transform<Backward>(x, store);
}

}  // namespace kelo::fft::row::radix32

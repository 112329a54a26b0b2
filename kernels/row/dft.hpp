#pragma once
// Small DFTs on registers of interleaved complex values, lane by lane: x[0..N) in place, natural
// order in and out. Backward computes Σ_m x_m·exp(+2πi·jm/N), forward the same with -i; the
// forward code is the backward code with the sign of every imaginary unit mirrored, so that with
// float and double forward(x) is conj(backward(conj(x))) bit for bit.
//
// Forms: 2, 3, 4, 8 and 16 directly (8 and 16 split radix); odd N by the symmetric pair form (5,
// 7, 9); coprime products by the prime-factor (Good-Thomas) map without inner twiddles (6, 10, 12,
// 14, 15, 18, 20, 21, 24).
#include <cstdint>
#include <type_traits>
#include <utility>

#include "kernels/constants.hpp"
#include "kernels/vector/ops.hpp"
#include "simd/simd.hpp"

namespace kelo::fft::dft {

// Calls f(std::integral_constant<int, I>) for I = 0 … N-1, so indices stay compile-time constants.
// The native kernels inline every call, so that the values stay in registers.
template <int N, class F>
KELO_INLINE void forEach(F&& f) {
  [&]<std::size_t... I>(std::index_sequence<I...>) KELO_LAMBDA_INLINE {
    (f(std::integral_constant<int, int(I)>{}), ...);
  }(std::make_index_sequence<N>{});
}

template <class W> using ScalarOf = typename W::Scalar;

template <class W>
KELO_INLINE W constant(ScalarOf<W> c) {
  return simd::broadcast<ScalarOf<W>, W::kBits>(c);
}

// a + iσ·b and a - iσ·b, σ = +1 backward, -1 forward: b with its parts exchanged, added to a·1
// with alternating signs (one rounding, no separate sign change).
template <bool Backward, class W>
KELO_INLINE W plusRot(W a, W b) {
  const W one = constant<W>(ScalarOf<W>(1));
  if constexpr (Backward) return simd::fmaddsub(a, one, simd::swapReIm(b));
  else return simd::fmsubadd(a, one, simd::swapReIm(b));
}
template <bool Backward, class W>
KELO_INLINE W minusRot(W a, W b) {
  return plusRot<!Backward>(a, b);
}

template <int N, bool Backward, class W> KELO_INLINE void transform(W* x);

namespace detail {

template <bool Backward, class W>
KELO_INLINE void two(W* x) {
  const W a = x[0], b = x[1];
  x[0] = simd::add(a, b);
  x[1] = simd::sub(a, b);
}

template <bool Backward, class W>
KELO_INLINE void four(W* x) {
  const W e = simd::add(x[0], x[2]), f = simd::sub(x[0], x[2]);
  const W g = simd::add(x[1], x[3]), h = simd::conjDifference(x[1], x[3]);
  x[0] = simd::add(e, g);
  x[2] = simd::sub(e, g);
  x[1] = simd::addRotConj<Backward, true>(f, h);
  x[3] = simd::addRotConj<Backward, false>(f, h);
}

// y_1,2 = x_0 - s/2 ± iσ·(√3/2)·d with s = x_1 + x_2, d = x_1 - x_2: first x_0 ± iσ·(√3/2)·d, the
// exchanged d times √3/2 with the signs of the rotation, one fused multiply-add; then -½·s added
// by a second.
template <bool Backward, class W>
KELO_INLINE void three(W* x) {
  using T = ScalarOf<W>;
  constexpr T k = sinTurn<T>(1, 3);
  const W s = simd::add(x[1], x[2]), d = simd::swapReIm(simd::sub(x[1], x[2]));
  const W up = simd::broadcastComplex<T, W::kBits>(-k, k);    // exchanged d times these: +i·(√3/2)·d
  const W down = simd::broadcastComplex<T, W::kBits>(k, -k);  // -i·(√3/2)·d
  const W half = constant<W>(cosTurn<T>(1, 3));               // -1/2
  const W p = simd::fmadd(d, Backward ? up : down, x[0]), m = simd::fmadd(d, Backward ? down : up, x[0]);
  x[0] = simd::add(x[0], s);
  x[1] = simd::fmadd(half, s, p);
  x[2] = simd::fmadd(half, s, m);
}

// Split radix: the even outputs are a 4-point DFT of the half sums; the odd ones combine
// b0 ± iσ·b2 with √½·((b1 - b3) ± iσ(b1 + b3)).
template <bool Backward, class W>
KELO_INLINE void eight(W* x) {
  using T = ScalarOf<W>;
  W a[4], b[4];
  for (int j = 0; j < 4; ++j) {
    a[j] = simd::add(x[j], x[j + 4]);
    b[j] = j == 2 ? simd::conjDifference(x[j], x[j + 4]) : simd::sub(x[j], x[j + 4]);  // b[2] conjugated
  }
  four<Backward>(a);
  const W h = constant<W>(cosTurn<T>(1, 8));
  const W p = simd::addRotConj<Backward, true>(b[0], b[2]), q = simd::addRotConj<Backward, false>(b[0], b[2]);
  const W d = simd::sub(b[1], b[3]), s = simd::conjSum(b[1], b[3]);
  const W r = simd::addRotConj<Backward, true>(d, s), t = simd::addRotConj<Backward, false>(d, s);
  x[1] = simd::fmadd(h, r, p);
  x[5] = simd::fnmadd(h, r, p);
  x[3] = simd::fnmadd(h, t, q);
  x[7] = simd::fmadd(h, t, q);
  for (int k = 0; k < 4; ++k) x[2 * k] = a[k];
}

// 16 points as a split-radix decimation in frequency, with w = exp(σ·2πi/16). The √½ of the eighth roots and the cos(π/8) of the w³ products (formed as
// (tan(π/8) + iσ)·v) are applied inside the fused multiply-add that adds each product to its
// partner; the half-precision build multiplies by w³ with its complex multiply instead.
template <bool Backward, class V>
KELO_INLINE void sixteen(V* x) {
  using T = typename V::Scalar;
  const V h = constant<V>(cosTurn<T>(1, 8));
  const V c = constant<V>(cosTurn<T>(1, 16));
  const auto w1 = simd::broadcastTwiddle<V::kBits>(cosTurn<T>(1, 16), sinTurn<T>(1, 16));

  V a[8], b[8];  // b[4], b[5] and b[7] conjugated
  for (int j = 0; j < 8; ++j) {
    a[j] = simd::add(x[j], x[j + 8]);
    b[j] = j == 4 || j == 5 || j == 7 ? simd::conjDifference(x[j], x[j + 8]) : simd::sub(x[j], x[j + 8]);
  }

  // Even outputs: the 8-point DFT of a, itself split radix.
  V s[4], e[4];  // e[2] conjugated
  for (int j = 0; j < 4; ++j) {
    s[j] = simd::add(a[j], a[j + 4]);
    e[j] = j == 2 ? simd::conjDifference(a[j], a[j + 4]) : simd::sub(a[j], a[j + 4]);
  }
  const V s02 = simd::add(s[0], s[2]), s13 = simd::add(s[1], s[3]);
  const V d02 = simd::sub(s[0], s[2]), c13 = simd::conjDifference(s[1], s[3]);
  x[0] = simd::add(s02, s13);
  x[8] = simd::sub(s02, s13);
  x[4] = simd::addRotConj<Backward, true>(d02, c13);
  x[12] = simd::addRotConj<Backward, false>(d02, c13);
  const V ep = simd::addRotConj<Backward, true>(e[0], e[2]), em = simd::addRotConj<Backward, false>(e[0], e[2]);
  const V ed = simd::sub(e[1], e[3]), ces = simd::conjSum(e[1], e[3]);
  const V r2 = simd::addRotConj<Backward, true>(ed, ces);   // √2·w²·(e1 + iσ·e3)
  const V r6 = simd::addRotConj<Backward, false>(ed, ces);  // -√2·w⁶·(e1 - iσ·e3)
  x[2] = simd::fmadd(h, r2, ep);
  x[10] = simd::fnmadd(h, r2, ep);
  x[6] = simd::fnmadd(h, r6, em);
  x[14] = simd::fmadd(h, r6, em);

  // Outputs 4k + 1 and 4k + 3.
  const V t0 = simd::addRotConj<Backward, true>(b[0], b[4]), u0 = simd::addRotConj<Backward, false>(b[0], b[4]);
  const V bd = simd::sub(b[2], b[6]), cbs = simd::conjSum(b[2], b[6]);
  const V q2 = simd::addRotConj<Backward, true>(bd, cbs);   // √2·w²·(b2 + iσ·b6)
  const V q6 = simd::addRotConj<Backward, false>(bd, cbs);  // √2·w⁻²·(b2 - iσ·b6)
  const V t1 = simd::cmulDir<Backward>(simd::addRotConj<Backward, true>(b[1], b[5]), w1);
  const V u3 = simd::cmulDir<Backward>(simd::addRotConj<Backward, false>(b[3], b[7]), w1);
  const V v3 = simd::addRotConj<Backward, true>(b[3], b[7]), v1 = simd::addRotConj<Backward, false>(b[1], b[5]);
  V t13p, t13m, u13m, u13p;  // T1 ± T3 and U1 ∓ U3, t13m and u13p conjugated
  if constexpr (std::is_same_v<T, _Float16>) {
    const auto w3 = simd::broadcastTwiddle<V::kBits>(cosTurn<T>(3, 16), sinTurn<T>(3, 16));
    const V t3 = simd::cmulDir<Backward>(v3, w3), u1 = simd::cmulDir<Backward>(v1, w3);
    t13p = simd::add(t1, t3);
    t13m = simd::conjDifference(t1, t3);
    u13m = simd::sub(u1, u3);
    u13p = simd::conjSum(u1, u3);
  } else {
    // (tan(π/8) + iσ)·v = w³·v / cos(π/8), one fused operation.
    constexpr T kTan = tanTurn<T>(1, 16);
    const auto tanForm = [tanv = constant<V>(kTan)](V v) {
      if constexpr (Backward) return simd::fmaddsub(v, tanv, simd::swapReIm(v));
      else return simd::fmsubadd(v, tanv, simd::swapReIm(v));
    };
    const V t3 = tanForm(v3), u1 = tanForm(v1);
    t13p = simd::fmadd(c, t3, t1);
    t13m = simd::conjFnmadd(c, t3, t1);
    u13m = simd::fmsub(c, u1, u3);
    u13p = simd::conjFmadd(c, u1, u3);
  }
  const V t02p = simd::fmadd(h, q2, t0), t02m = simd::fnmadd(h, q2, t0);
  const V u02m = simd::fnmadd(h, q6, u0), u02p = simd::fmadd(h, q6, u0);
  x[1] = simd::add(t02p, t13p);
  x[9] = simd::sub(t02p, t13p);
  x[5] = simd::addRotConj<Backward, true>(t02m, t13m);
  x[13] = simd::addRotConj<Backward, false>(t02m, t13m);
  x[3] = simd::add(u02m, u13m);
  x[11] = simd::sub(u02m, u13m);
  x[7] = simd::addRotConj<Backward, true>(u02p, u13p);
  x[15] = simd::addRotConj<Backward, false>(u02p, u13p);
}

// Odd N, each input paired with its mirror: y_j = A_j + iσB_j and y_(N-j) = A_j - iσB_j with
// A_j = x_0 + Σ cos(2πjm/N)·(x_m + x_(N-m)) and B_j = Σ sin(2πjm/N)·(x_m - x_(N-m)). y_0 adds
// the pair sums to x_0 in the order of Sum (pair indices m).
template <class W, int... M>
KELO_INLINE W sumInOrder(W y, const W* s, std::integer_sequence<int, M...>) {
  ((y = simd::add(y, s[M])), ...);
  return y;
}

template <int N, bool Backward, class Sum, class W>
KELO_INLINE void symmetric(W* x) {
  using T = ScalarOf<W>;
  constexpr int H = (N - 1) / 2;
  W s[H + 1], d[H + 1];
  forEach<H>([&](auto i) {
    constexpr int m = i + 1;
    s[m] = simd::add(x[m], x[N - m]);
    d[m] = simd::sub(x[m], x[N - m]);
  });
  const W y0 = sumInOrder(x[0], s, Sum{});
  forEach<H>([&](auto i) {
    constexpr int j = i + 1;
    W a = x[0];
    W b = simd::mul(constant<W>(sinTurn<T>(j, N)), d[1]);
    forEach<H>([&](auto k) {
      constexpr int m = k + 1;
      a = simd::fmadd(constant<W>(cosTurn<T>(j * m, N)), s[m], a);
      if constexpr (m > 1) b = simd::fmadd(constant<W>(sinTurn<T>(j * m, N)), d[m], b);
    });
    x[j] = plusRot<Backward>(a, b);
    x[N - j] = minusRot<Backward>(a, b);
  });
  x[0] = y0;
}

// N = N1·N2 with coprime factors: input n = (N2·n1 + N1·n2) mod N, output k at k mod N1 = k1 and
// k mod N2 = k2, so the N1-point and N2-point DFTs need no twiddles between them.
template <int N1, int N2, bool Backward, class W>
KELO_INLINE void primeFactor(W* x) {
  constexpr int N = N1 * N2;
  W y[N];  // y[k1·N2 + n2]
  forEach<N2>([&](auto n2) {
    W col[N1];
    forEach<N1>([&](auto n1) { col[n1] = x[(N2 * n1 + N1 * n2) % N]; });
    transform<N1, Backward>(col);
    forEach<N1>([&](auto k1) { y[k1 * N2 + n2] = col[k1]; });
  });
  forEach<N1>([&](auto k1) {
    W row[N2];
    forEach<N2>([&](auto n2) { row[n2] = y[k1 * N2 + n2]; });
    transform<N2, Backward>(row);
    forEach<N2>([&](auto k2) {
      constexpr int k = [] {
        int r = 0;
        while (r % N1 != decltype(k1)::value || r % N2 != decltype(k2)::value) ++r;
        return r;
      }();
      x[k] = row[k2];
    });
  });
}

}  // namespace detail

template <int N, bool Backward, class W>
KELO_INLINE void transform(W* x) {
  if constexpr (N == 1) return;
  else if constexpr (N == 2) detail::two<Backward>(x);
  else if constexpr (N == 4) detail::four<Backward>(x);
  else if constexpr (N == 8) detail::eight<Backward>(x);
  else if constexpr (N == 3) detail::three<Backward>(x);
  else if constexpr (N == 5) detail::symmetric<5, Backward, std::integer_sequence<int, 1, 2>>(x);
  else if constexpr (N == 7) detail::symmetric<7, Backward, std::integer_sequence<int, 1, 2, 3>>(x);
  else if constexpr (N == 9) detail::symmetric<9, Backward, std::integer_sequence<int, 1, 2, 3, 4>>(x);
  else if constexpr (N == 6) detail::primeFactor<2, 3, Backward>(x);
  else if constexpr (N == 10) detail::primeFactor<2, 5, Backward>(x);
  else if constexpr (N == 12) detail::primeFactor<4, 3, Backward>(x);
  else if constexpr (N == 14) detail::primeFactor<2, 7, Backward>(x);
  else if constexpr (N == 15) detail::primeFactor<5, 3, Backward>(x);
  else if constexpr (N == 18) detail::primeFactor<2, 9, Backward>(x);
  else if constexpr (N == 20) detail::primeFactor<5, 4, Backward>(x);
  else if constexpr (N == 21) detail::primeFactor<7, 3, Backward>(x);
  else if constexpr (N == 24) detail::primeFactor<8, 3, Backward>(x);
  else if constexpr (N == 16) detail::sixteen<Backward>(x);
  else static_assert(N == 1, "no DFT form for this length");
}

// The R-point DFT of a row pass: transform<R>, except that the 5- and 7-point passes sum output 0
// in their own order, (x_0 + s_2) + s_1 and ((x_0 + s_1) + s_3) + s_2.
template <int R, bool Backward, class W>
KELO_INLINE void rowTransform(W* x) {
  if constexpr (R == 5) detail::symmetric<5, Backward, std::integer_sequence<int, 2, 1>>(x);
  else if constexpr (R == 7) detail::symmetric<7, Backward, std::integer_sequence<int, 1, 3, 2>>(x);
  else transform<R, Backward>(x);
}

}  // namespace kelo::fft::dft

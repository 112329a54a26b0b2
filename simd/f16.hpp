#pragma once
// Half-precision registers. The native backend uses the AVX512-FP16 instructions; the emulated
// backend keeps the data as binary16 and computes each operation wider, rounding once to
// binary16 with round-to-nearest-even, so it gives the bits the native instruction gives.
// Subnormals are kept in both.
#include "simd/vec.hpp"

namespace kelo::simd {

template <int Bits>
struct Twiddle<_Float16, Bits> {
  Vec<_Float16, Bits> cw;  // (cosine, sine) of each lane, interleaved
};

template <int Bits>
KELO_INLINE Twiddle<_Float16, Bits> makeTwiddle(Vec<_Float16, Bits> cosines, Vec<_Float16, Bits> sines) {
  return {interleave(cosines, sines)};
}

template <int Bits>
KELO_INLINE Twiddle<_Float16, Bits> broadcastTwiddle(_Float16 c, _Float16 d) {
  return {broadcastComplex<_Float16, Bits>(c, d)};
}

// The factor whose (cosine, sine) pair is at p, in every lane; the pair is read as one 32-bit
// value and broadcast.
template <int Bits>
KELO_INLINE Twiddle<_Float16, Bits> loadTwiddle(const _Float16* p) {
  using W = Vec<_Float16, Bits>;
  using Pairs = VectorOf<std::uint32_t, Bits / 8>;
  std::uint32_t pair;
  std::memcpy(&pair, p, sizeof pair);
  return {W{__builtin_bit_cast(typename W::Raw, Pairs{} + pair)}};
}

#if KELO_SIMD_EMULATED

template <int Bits>
struct Arith<_Float16, Bits> {
  using W = Vec<_Float16, Bits>;
  static constexpr int N = W::kScalars;
  using F = VectorOf<float, 4 * N>;
  using FI = VectorOf<std::int32_t, 4 * N>;

  static KELO_INLINE F widen(W a) { return __builtin_convertvector(a.v, F); }
  // float -> binary16, round to nearest even.
  static KELO_INLINE W narrow(F f) { return {__builtin_convertvector(f, typename W::Raw)}; }

  // binary32 holds 2·11 + 2 bits, so rounding the binary32 sum, difference or product once more
  // to binary16 gives the correctly rounded binary16 result.
  static KELO_INLINE W add(W a, W b) { return narrow(widen(a) + widen(b)); }
  static KELO_INLINE W sub(W a, W b) { return narrow(widen(a) - widen(b)); }
  static KELO_INLINE W mul(W a, W b) { return narrow(widen(a) * widen(b)); }

  // a·b + c rounded once. The product of two binary16 values is exact in binary32; the sum is
  // formed exactly as s + e (TwoSum) and rounded to binary32 by round-to-odd, which the final
  // rounding to binary16 then rounds correctly.
  static KELO_INLINE W fmadd(W a, W b, W c) {
    const F p = widen(a) * widen(b);
    const F q = widen(c);
    const F s = p + q;
    const F bv = s - p;
    const F e = (p - (s - bv)) + (q - bv);
    FI sb = __builtin_bit_cast(FI, s);
    const FI eb = __builtin_bit_cast(FI, e);
    const FI inexact = e != F{};
    const FI overshoot = inexact & ((sb ^ eb) < FI{});  // |s| > |exact|: step toward zero
    sb = (sb + overshoot) | (inexact & 1);
    return narrow(__builtin_bit_cast(F, sb));
  }

  static KELO_INLINE W fmaddsub(W a, W b, W c) { return fmadd(a, b, negReal(c)); }

  static KELO_INLINE W loadFirst(const _Float16* p, int scalars) {
    W r = zero<_Float16, Bits>();
    std::memcpy(&r.v, p, static_cast<std::size_t>(scalars) * sizeof(_Float16));
    return r;
  }
  static KELO_INLINE void storeFirst(_Float16* p, W a, int scalars) {
    std::memcpy(p, &a.v, static_cast<std::size_t>(scalars) * sizeof(_Float16));
  }

  // The processor's complex multiply rounds at each fused step: t = a·re(w) is rounded, then
  // re = t_re - a_im·w_im and im = t_im + a_re·w_im are each one fused multiply-add.
  static KELO_INLINE W cmul(W a, const Twiddle<_Float16, Bits>& w) {
    return fmadd(negReal(swapReIm(a)), dupImag(w.cw), mul(a, dupReal(w.cw)));
  }
  // The conjugating form multiplies by conj(w): re = t_re + a_im·w_im, im = t_im - a_re·w_im.
  static KELO_INLINE W cmulConj(W a, const Twiddle<_Float16, Bits>& w) {
    return fmadd(negImag(swapReIm(a)), dupImag(w.cw), mul(a, dupReal(w.cw)));
  }
};

#else

template <int Bits> struct HalfIsa;

template <> struct HalfIsa<128> {
  using R = Vec<_Float16, 128>::Raw;
  static KELO_INLINE R fmadd(R a, R b, R c) { return _mm_fmadd_ph(a, b, c); }
  static KELO_INLINE R fmaddsub(R a, R b, R c) { return _mm_fmaddsub_ph(a, b, c); }
  static KELO_INLINE R cmul(R a, R w) { return _mm_fmul_pch(a, w); }
  static KELO_INLINE R cmulConj(R a, R w) { return _mm_fcmul_pch(a, w); }
  static KELO_INLINE R loadFirst(const _Float16* p, int n) {
    return R(_mm_maskz_loadu_epi16(__mmask8(firstBits(n)), p));
  }
  static KELO_INLINE void storeFirst(_Float16* p, R a, int n) {
    _mm_mask_storeu_epi16(p, __mmask8(firstBits(n)), __m128i(a));
  }
};

template <> struct HalfIsa<256> {
  using R = Vec<_Float16, 256>::Raw;
  static KELO_INLINE R fmadd(R a, R b, R c) { return _mm256_fmadd_ph(a, b, c); }
  static KELO_INLINE R fmaddsub(R a, R b, R c) { return _mm256_fmaddsub_ph(a, b, c); }
  static KELO_INLINE R cmul(R a, R w) { return _mm256_fmul_pch(a, w); }
  static KELO_INLINE R cmulConj(R a, R w) { return _mm256_fcmul_pch(a, w); }
  static KELO_INLINE R loadFirst(const _Float16* p, int n) {
    return R(_mm256_maskz_loadu_epi16(__mmask16(firstBits(n)), p));
  }
  static KELO_INLINE void storeFirst(_Float16* p, R a, int n) {
    _mm256_mask_storeu_epi16(p, __mmask16(firstBits(n)), __m256i(a));
  }
};

template <> struct HalfIsa<512> {
  using R = Vec<_Float16, 512>::Raw;
  static KELO_INLINE R fmadd(R a, R b, R c) { return _mm512_fmadd_ph(a, b, c); }
  static KELO_INLINE R fmaddsub(R a, R b, R c) { return _mm512_fmaddsub_ph(a, b, c); }
  static KELO_INLINE R cmul(R a, R w) { return _mm512_fmul_pch(a, w); }
  static KELO_INLINE R cmulConj(R a, R w) { return _mm512_fcmul_pch(a, w); }
  static KELO_INLINE R loadFirst(const _Float16* p, int n) {
    return R(_mm512_maskz_loadu_epi16(__mmask32(firstBits(n)), p));
  }
  static KELO_INLINE void storeFirst(_Float16* p, R a, int n) {
    _mm512_mask_storeu_epi16(p, __mmask32(firstBits(n)), __m512i(a));
  }
};

template <int Bits>
struct Arith<_Float16, Bits> {
  using W = Vec<_Float16, Bits>;
  using I = HalfIsa<Bits>;
  static KELO_INLINE W add(W a, W b) { return {a.v + b.v}; }
  static KELO_INLINE W sub(W a, W b) { return {a.v - b.v}; }
  static KELO_INLINE W mul(W a, W b) { return {a.v * b.v}; }
  static KELO_INLINE W fmadd(W a, W b, W c) { return {I::fmadd(a.v, b.v, c.v)}; }
  static KELO_INLINE W fmaddsub(W a, W b, W c) { return {I::fmaddsub(a.v, b.v, c.v)}; }
  static KELO_INLINE W loadFirst(const _Float16* p, int n) { return {I::loadFirst(p, n)}; }
  static KELO_INLINE void storeFirst(_Float16* p, W a, int n) { I::storeFirst(p, a.v, n); }
  static KELO_INLINE W cmul(W a, const Twiddle<_Float16, Bits>& w) { return {I::cmul(a.v, w.cw.v)}; }
  static KELO_INLINE W cmulConj(W a, const Twiddle<_Float16, Bits>& w) { return {I::cmulConj(a.v, w.cw.v)}; }
};

#endif

}  // namespace kelo::simd

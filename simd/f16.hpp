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

// Factors stored as interleaved (cosine, sine) pairs are the register form itself.
template <int Bits>
KELO_INLINE Twiddle<_Float16, Bits> twiddleFromPairs(Vec<_Float16, Bits> pairs) {
  return {pairs};
}

template <int Bits>
KELO_INLINE constexpr Twiddle<_Float16, Bits> broadcastTwiddle(_Float16 c, _Float16 d) {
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

// The emulated register is processed in groups of eight halves (128 bits): F16C widens a group
// to eight binary32 values, exactly, and rounds eight binary32 values back to binary16 with
// round-to-nearest-even, named in the instruction so that the MXCSR rounding mode plays no part.
// The arithmetic operations are functions of their own rather than inlined: each is many steps,
// and inlined into every kernel they cost much compile time and give the test copies nothing.
template <int Bits>
struct Arith<_Float16, Bits> {
  using W = Vec<_Float16, Bits>;

  // fn applied to the binary32 values of every group, each result rounded once to binary16.
  template <class Fn, class... A>
  static KELO_INLINE W groupwise(Fn fn, A... a) {
    if constexpr (Bits == 128) {
      const __m128i r = _mm256_cvtps_ph(fn(_mm256_cvtph_ps(__builtin_bit_cast(__m128i, a.v))...),
                                        _MM_FROUND_TO_NEAREST_INT);
      return {__builtin_bit_cast(typename W::Raw, r)};
    } else {
      using Half = Arith<_Float16, Bits / 2>;
      return concat(Half::groupwise(fn, low(a)...), Half::groupwise(fn, high(a)...));
    }
  }

  // The binary32 sum, difference or product of two binary16 values is rounded once more to
  // binary16. The product is exact in binary32 (2·11 bits); for the sum and difference,
  // binary32 has 24 >= 2·11 + 2 bits, so rounding its rounded result again gives the
  // correctly rounded binary16 result.
  [[gnu::noinline]] static W add(W a, W b) { return groupwise([](__m256 x, __m256 y) { return x + y; }, a, b); }
  [[gnu::noinline]] static W sub(W a, W b) { return groupwise([](__m256 x, __m256 y) { return x - y; }, a, b); }
  [[gnu::noinline]] static W mul(W a, W b) { return groupwise([](__m256 x, __m256 y) { return x * y; }, a, b); }

  // a·b + c rounded once to binary16. The product p of two binary16 values is exact in
  // binary32; TwoSum splits p + c exactly into the rounded sum s and its error e, and s is
  // replaced by p + c rounded to odd in binary32 (the neighbour of s toward e, whichever of the
  // two ends in a 1 bit). With 24 >= 11 + 2 bits, rounding that to binary16 is the correctly
  // rounded a·b + c. The error is ordered-compared, so the NaN that TwoSum leaves for an
  // infinite c keeps s unchanged.
  static KELO_INLINE __m256 sumRoundedToOdd(__m256 p, __m256 c) {
    using I = VectorOf<std::int32_t, 32>;
    const __m256 s = p + c;
    const __m256 t = s - p;
    const __m256 e = (p - (s - t)) + (c - t);
    const I inexact = (e < __m256{}) | (e > __m256{});
    const I sb = __builtin_bit_cast(I, s);
    const I overshoot = inexact & ((sb ^ __builtin_bit_cast(I, e)) < I{});  // |s| > |p + c|
    return __builtin_bit_cast(__m256, (sb + overshoot) | (inexact & 1));
  }

  [[gnu::noinline]] static W fmadd(W a, W b, W c) {
    return groupwise([](__m256 x, __m256 y, __m256 z) { return sumRoundedToOdd(x * y, z); }, a, b, c);
  }

  [[gnu::noinline]] static W fmaddsub(W a, W b, W c) { return fmadd(a, b, negReal(c)); }
  [[gnu::noinline]] static W fmsubadd(W a, W b, W c) { return fmadd(a, b, negImag(c)); }

  static KELO_INLINE W loadFirst(const _Float16* p, int scalars) {
    W r = zero<_Float16, Bits>();
    std::memcpy(&r.v, p, static_cast<std::size_t>(scalars) * sizeof(_Float16));
    return r;
  }
  static KELO_INLINE void storeFirst(_Float16* p, W a, int scalars) {
    std::memcpy(p, &a.v, static_cast<std::size_t>(scalars) * sizeof(_Float16));
  }

  // The processor's complex multiply of x = a + i·b by w = c + i·d rounds at each fused step:
  // t = (a·c, b·c) is rounded, then re = t_re - b·d and im = t_im + a·d are each one fused
  // multiply-add.
  [[gnu::noinline]] static W cmul(W x, const Twiddle<_Float16, Bits>& w) {
    return fmadd(negReal(swapReIm(x)), dupImag(w.cw), mul(x, dupReal(w.cw)));
  }
  // The conjugating form multiplies by conj(w): re = t_re + b·d, im = t_im - a·d.
  [[gnu::noinline]] static W cmulConj(W x, const Twiddle<_Float16, Bits>& w) {
    return fmadd(negImag(swapReIm(x)), dupImag(w.cw), mul(x, dupReal(w.cw)));
  }
};

#else

// The complex multiplies are written in assembly: GCC takes their intrinsics for commutative and
// swaps the operands to fold a load into the instruction, which conjugates the other factor in
// vfcmulcph and, in vfmulcph, changes which partial products are rounded first. Here x is always
// the register source and w the source that may come from memory, so that the result is x·w or
// x·conj(w) rounded as written, whatever the compiler does around them. The destination may be
// neither source (the instructions fault otherwise), hence the early clobber.
template <class R>
KELO_INLINE R complexMultiply(R x, R w) {
  R r;
  asm("vfmulcph %2, %1, %0" : "=&v"(r) : "v"(x), "vm"(w));
  return r;
}
template <class R>
KELO_INLINE R complexMultiplyConj(R x, R w) {
  R r;
  asm("vfcmulcph %2, %1, %0" : "=&v"(r) : "v"(x), "vm"(w));
  return r;
}

template <int Bits> struct HalfIsa;

template <> struct HalfIsa<128> {
  using R = Vec<_Float16, 128>::Raw;
  static KELO_INLINE R fmadd(R a, R b, R c) { return _mm_fmadd_ph(a, b, c); }
  static KELO_INLINE R fmaddsub(R a, R b, R c) { return _mm_fmaddsub_ph(a, b, c); }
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
  static KELO_INLINE W fmsubadd(W a, W b, W c) { return {I::fmaddsub(a.v, b.v, neg(c).v)}; }
  static KELO_INLINE W loadFirst(const _Float16* p, int n) { return {I::loadFirst(p, n)}; }
  static KELO_INLINE void storeFirst(_Float16* p, W a, int n) { I::storeFirst(p, a.v, n); }
  static KELO_INLINE W cmul(W a, const Twiddle<_Float16, Bits>& w) { return {complexMultiply(a.v, w.cw.v)}; }
  static KELO_INLINE W cmulConj(W a, const Twiddle<_Float16, Bits>& w) {
    return {complexMultiplyConj(a.v, w.cw.v)};
  }
};

#endif

}  // namespace kelo::simd

/*
 * Supplies the fused and partial-access instructions for registers of 2, 4 or 8 doubles, reached
 * through IeeeArith, which Arith inherits from unchanged. IeeeArith names a specialization only in
 * the branch that needs it, so the emulated build compiles without the members left out here.
 */
#pragma once
// Double-precision registers: the instructions behind IeeeArith<double, Bits>.
#include "simd/ieee.hpp"

namespace kelo::simd {

template <> struct Isa<double, 128> {
  using R = Vec<double, 128>::Raw;
  static KELO_INLINE R fmadd(R a, R b, R c) { return _mm_fmadd_pd(a, b, c); }
  // Even scalars get a·b - c and odd ones a·b + c: a = (1, 2), b = (3, 3), c = (1, 1) gives (2,
  // 7), where fmsubadd gives (4, 5).
  static KELO_INLINE R fmaddsub(R a, R b, R c) { return _mm_fmaddsub_pd(a, b, c); }
  static KELO_INLINE R fmsubadd(R a, R b, R c) { return _mm_fmsubadd_pd(a, b, c); }
#if !KELO_SIMD_EMULATED
  static KELO_INLINE R loadFirst(const double* p, int n) { return _mm_maskz_loadu_pd(__mmask8(firstBits(n)), p); }
  static KELO_INLINE void storeFirst(double* p, R a, int n) { _mm_mask_storeu_pd(p, __mmask8(firstBits(n)), a); }
#endif
};

template <> struct Isa<double, 256> {
  using R = Vec<double, 256>::Raw;
  static KELO_INLINE R fmadd(R a, R b, R c) { return _mm256_fmadd_pd(a, b, c); }
  static KELO_INLINE R fmaddsub(R a, R b, R c) { return _mm256_fmaddsub_pd(a, b, c); }
  static KELO_INLINE R fmsubadd(R a, R b, R c) { return _mm256_fmsubadd_pd(a, b, c); }
#if !KELO_SIMD_EMULATED
  static KELO_INLINE R loadFirst(const double* p, int n) { return _mm256_maskz_loadu_pd(__mmask8(firstBits(n)), p); }
  // Scalars from n on are not written, so memory after a partial block keeps its contents.
  static KELO_INLINE void storeFirst(double* p, R a, int n) { _mm256_mask_storeu_pd(p, __mmask8(firstBits(n)), a); }
#endif
};

#if !KELO_SIMD_EMULATED
// Eight doubles fill an __mmask8 exactly, so the 8-bit mask still covers a full register, n = 8.
template <> struct Isa<double, 512> {
  using R = Vec<double, 512>::Raw;
  static KELO_INLINE R fmadd(R a, R b, R c) { return _mm512_fmadd_pd(a, b, c); }
  static KELO_INLINE R fmaddsub(R a, R b, R c) { return _mm512_fmaddsub_pd(a, b, c); }
  static KELO_INLINE R fmsubadd(R a, R b, R c) { return _mm512_fmsubadd_pd(a, b, c); }
  static KELO_INLINE R loadFirst(const double* p, int n) { return _mm512_maskz_loadu_pd(__mmask8(firstBits(n)), p); }
  static KELO_INLINE void storeFirst(double* p, R a, int n) { _mm512_mask_storeu_pd(p, __mmask8(firstBits(n)), a); }
};
#endif

template <int Bits> struct Arith<double, Bits> : IeeeArith<double, Bits> {};

}  // namespace kelo::simd

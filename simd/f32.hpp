/*
 * Maps the fused multiply-adds and the partial loads and stores of 4, 8 or 16 floats to one
 * intrinsic each. IeeeArith picks the specialization by register width and builds its complex
 * multiplies on the two alternating forms. The emulated backend gets no masked members and no
 * 512-bit specialization: it copies partial registers with memcpy and splits 512-bit fused
 * operations into 256-bit halves.
 */
#pragma once
// Single-precision registers: the instructions behind IeeeArith<float, Bits>.
#include "simd/ieee.hpp"

namespace kelo::simd {

template <> struct Isa<float, 128> {
  using R = Vec<float, 128>::Raw;
  static KELO_INLINE R fmadd(R a, R b, R c) { return _mm_fmadd_ps(a, b, c); }
  static KELO_INLINE R fmaddsub(R a, R b, R c) { return _mm_fmaddsub_ps(a, b, c); }
  static KELO_INLINE R fmsubadd(R a, R b, R c) { return _mm_fmsubadd_ps(a, b, c); }
#if !KELO_SIMD_EMULATED
  // Scalars from n on load as zero and their memory is not accessed, so a row may end right after
  // its n-th float.
  static KELO_INLINE R loadFirst(const float* p, int n) { return _mm_maskz_loadu_ps(__mmask8(firstBits(n)), p); }
  static KELO_INLINE void storeFirst(float* p, R a, int n) { _mm_mask_storeu_ps(p, __mmask8(firstBits(n)), a); }
#endif
};

template <> struct Isa<float, 256> {
  using R = Vec<float, 256>::Raw;
  static KELO_INLINE R fmadd(R a, R b, R c) { return _mm256_fmadd_ps(a, b, c); }
  static KELO_INLINE R fmaddsub(R a, R b, R c) { return _mm256_fmaddsub_ps(a, b, c); }
  static KELO_INLINE R fmsubadd(R a, R b, R c) { return _mm256_fmsubadd_ps(a, b, c); }
#if !KELO_SIMD_EMULATED
  static KELO_INLINE R loadFirst(const float* p, int n) { return _mm256_maskz_loadu_ps(__mmask8(firstBits(n)), p); }
  static KELO_INLINE void storeFirst(float* p, R a, int n) { _mm256_mask_storeu_ps(p, __mmask8(firstBits(n)), a); }
#endif
};

#if !KELO_SIMD_EMULATED
template <> struct Isa<float, 512> {
  using R = Vec<float, 512>::Raw;
  static KELO_INLINE R fmadd(R a, R b, R c) { return _mm512_fmadd_ps(a, b, c); }
  static KELO_INLINE R fmaddsub(R a, R b, R c) { return _mm512_fmaddsub_ps(a, b, c); }
  static KELO_INLINE R fmsubadd(R a, R b, R c) { return _mm512_fmsubadd_ps(a, b, c); }
  // Sixteen floats need a 16-bit mask: cut to __mmask8, n = 10 would load only the first eight.
  static KELO_INLINE R loadFirst(const float* p, int n) { return _mm512_maskz_loadu_ps(__mmask16(firstBits(n)), p); }
  static KELO_INLINE void storeFirst(float* p, R a, int n) { _mm512_mask_storeu_ps(p, __mmask16(firstBits(n)), a); }
};
#endif

template <int Bits> struct Arith<float, Bits> : IeeeArith<float, Bits> {};

}  // namespace kelo::simd

#pragma once
// Arithmetic of float and double registers, shared by both. The instructions that the compiler's
// vector operators do not express (fused multiply-add, alternating fused forms, masked memory
// access) come from Isa<T, Bits> in f32.hpp and f64.hpp. The emulated backend runs a 512-bit
// register as two 256-bit halves; every result is bit-identical to the native instruction's.
#include "simd/vec.hpp"

namespace kelo::simd {

template <class T, int Bits> struct Isa;

enum class Fused { kAdd, kAddSub, kSubAdd };

template <class T, int Bits>
struct IeeeArith {
  using W = Vec<T, Bits>;
  using Half = Vec<T, Bits / 2>;
  static constexpr bool kSplit = KELO_SIMD_EMULATED && Bits == 512;

  static KELO_INLINE W add(W a, W b) { return {a.v + b.v}; }
  static KELO_INLINE W sub(W a, W b) { return {a.v - b.v}; }
  static KELO_INLINE W mul(W a, W b) { return {a.v * b.v}; }

  // a·b + c in one rounding per scalar, with c subtracted in the real (AddSub) or the imaginary
  // (SubAdd) scalars: one instruction, or one per half in the emulated backend.
  template <Fused F>
  static KELO_INLINE W fused(W a, W b, W c) {
    if constexpr (kSplit) {
      using H = IeeeArith<T, Bits / 2>;
      return concat(H::template fused<F>(low(a), low(b), low(c)),
                    H::template fused<F>(high(a), high(b), high(c)));
    } else if constexpr (F == Fused::kAdd) {
      return {Isa<T, Bits>::fmadd(a.v, b.v, c.v)};
    } else if constexpr (F == Fused::kAddSub) {
      return {Isa<T, Bits>::fmaddsub(a.v, b.v, c.v)};
    } else {
      return {Isa<T, Bits>::fmsubadd(a.v, b.v, c.v)};
    }
  }
  static KELO_INLINE W fmadd(W a, W b, W c) { return fused<Fused::kAdd>(a, b, c); }
  static KELO_INLINE W fmaddsub(W a, W b, W c) { return fused<Fused::kAddSub>(a, b, c); }
  static KELO_INLINE W fmsubadd(W a, W b, W c) { return fused<Fused::kSubAdd>(a, b, c); }

  static KELO_INLINE W loadFirst(const T* p, int scalars) {
    if constexpr (KELO_SIMD_EMULATED) {
      W r = zero<T, Bits>();
      std::memcpy(&r.v, p, static_cast<std::size_t>(scalars) * sizeof(T));
      return r;
    } else {
      return {Isa<T, Bits>::loadFirst(p, scalars)};
    }
  }

  static KELO_INLINE void storeFirst(T* p, W a, int scalars) {
    if constexpr (KELO_SIMD_EMULATED) {
      std::memcpy(p, &a.v, static_cast<std::size_t>(scalars) * sizeof(T));
    } else {
      Isa<T, Bits>::storeFirst(p, a.v, scalars);
    }
  }

  // x·w: the swapped parts times d, one rounded product each, then one fused multiply-add per
  // part: re = a·c - b·d, im = b·c + a·d.
  static KELO_INLINE W cmul(W x, const Twiddle<T, Bits>& w) {
    return fmaddsub(x, w.re, mul(swapReIm(x), w.im));
  }
  // x·conj(w): the same with -d, an exact sign change, taken by the alternating step of the
  // other sign: re = a·c + b·d, im = b·c - a·d.
  static KELO_INLINE W cmulConj(W x, const Twiddle<T, Bits>& w) {
    return fmsubadd(x, w.re, mul(swapReIm(x), w.im));
  }
};

template <class T, int Bits>
  requires(std::is_same_v<T, float> || std::is_same_v<T, double>)
struct Twiddle<T, Bits> {
  Vec<T, Bits> re;  // cosine of each lane, in both scalars of the lane
  Vec<T, Bits> im;  // sine of each lane, in both scalars of the lane
};

// A twiddle register from a register of cosines and one of sines, each value repeated in the
// lane's real and imaginary position.
template <class T, int Bits>
  requires(std::is_same_v<T, float> || std::is_same_v<T, double>)
KELO_INLINE Twiddle<T, Bits> makeTwiddle(Vec<T, Bits> cosines, Vec<T, Bits> sines) {
  return {cosines, sines};
}

// A twiddle register from factors stored as interleaved (cosine, sine) pairs, one per lane.
template <class T, int Bits>
  requires(std::is_same_v<T, float> || std::is_same_v<T, double>)
KELO_INLINE Twiddle<T, Bits> twiddleFromPairs(Vec<T, Bits> pairs) {
  return {dupReal(pairs), dupImag(pairs)};
}

// The factor c + i·d in every lane.
template <int Bits, class T>
  requires(std::is_same_v<T, float> || std::is_same_v<T, double>)
KELO_INLINE constexpr Twiddle<T, Bits> broadcastTwiddle(T c, T d) {
  return {broadcast<T, Bits>(c), broadcast<T, Bits>(d)};
}

// The factor whose (cosine, sine) pair is at p, in every lane.
template <int Bits, class T>
  requires(std::is_same_v<T, float> || std::is_same_v<T, double>)
KELO_INLINE Twiddle<T, Bits> loadTwiddle(const T* p) {
  return broadcastTwiddle<Bits>(p[0], p[1]);
}

}  // namespace kelo::simd

#pragma once
// Thin vector layer: one register of interleaved complex values. Scalar 2k of a register is the
// real part of complex lane k, scalar 2k + 1 its imaginary part.
//
// Vec<T, Bits> wraps a compiler vector of Bits / 8 bytes. The data movement below (loads,
// stores, permutes, blocks, sign flips) is the same for every element type and backend; the
// arithmetic lives in Arith<T, Bits>, given per element type by f32.hpp, f64.hpp and f16.hpp.
//
// Two backends share this interface (KELO_SIMD_EMULATED):
//   0  native AVX-512 (F, BW, DQ, VL; and AVX512-FP16 for _Float16), the shipped plug-ins;
//   1  emulated on AVX2, FMA and F16C: every operation gives the bits the native one gives.
#include <immintrin.h>

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#ifndef KELO_SIMD_EMULATED
#error "KELO_SIMD_EMULATED must be defined (0 native, 1 emulated)"
#endif

#define KELO_INLINE inline __attribute__((always_inline))

namespace kelo::simd {

template <std::size_t Size> struct IntOfSize;
template <> struct IntOfSize<2> { using type = std::int16_t; };
template <> struct IntOfSize<4> { using type = std::int32_t; };
template <> struct IntOfSize<8> { using type = std::int64_t; };

// A compiler vector of Bytes bytes of T.
template <class T, int Bytes> using VectorOf [[gnu::vector_size(Bytes)]] = T;

template <class T, int Bits>
struct Vec {
  static_assert(Bits == 128 || Bits == 256 || Bits == 512);
  static constexpr int kBits = Bits;
  static constexpr int kScalars = Bits / (8 * int(sizeof(T)));  // scalars per register
  static constexpr int kComplex = kScalars / 2;                  // complex lanes per register
  using Scalar = T;
  using Int = typename IntOfSize<sizeof(T)>::type;
  using Raw = VectorOf<T, Bits / 8>;
  using RawInt = VectorOf<Int, Bits / 8>;
  Raw v;
};

template <class T, int Bits> struct Arith;  // per element type: add, sub, mul, fma, ...

// ---- shuffles ------------------------------------------------------------------------------

namespace detail {
// __builtin_shufflevector(a, b, I...): result scalar k is scalar I[k] of a (I[k] < n) or of b
// (I[k] - n), n being the scalars of a source. Natively that is one instruction or a few. The
// emulated backend has no 512-bit registers, and the compiler moves a 512-bit shuffle of 16-bit
// elements scalar by scalar, each through a general register; there every 512-bit source and
// result of halves is taken as two 256-bit halves, and each part of the result is made by
// 256-bit shuffles from the halves it draws on. The results are the same bits either way. Those
// emulated shuffles are functions of their own: inlined, their many steps in every kernel cost
// much compile time and give the test copies nothing.
template <int... I>
struct Shuffle {
  static constexpr int kIndex[] = {I...};

  template <class R>
  static KELO_INLINE auto apply(R a, R b) {
    using T = std::remove_cvref_t<decltype(a[0])>;
    constexpr int kOut = sizeof...(I);
    constexpr bool k512 = sizeof(R) > 32 || kOut * sizeof(T) > 32;
    if constexpr (!KELO_SIMD_EMULATED || sizeof(T) != 2 || !k512) {
      return __builtin_shufflevector(a, b, I...);
    } else {
      return split(a, b);
    }
  }

  template <class R>
  [[gnu::noinline]] static auto split(R a, R b) {
    using T = std::remove_cvref_t<decltype(a[0])>;
    constexpr int kOut = sizeof...(I);
    if constexpr (kOut * sizeof(T) <= 32) {
      return part<0, kOut>(a, b, std::make_index_sequence<kOut>{});
    } else {
      constexpr int h = kOut / 2;
      using Part = decltype(part<0, h>(a, b, std::make_index_sequence<h>{}));
      struct Parts {
        Part lo, hi;
      };
      const Parts r{part<0, h>(a, b, std::make_index_sequence<h>{}), part<h, h>(a, b, std::make_index_sequence<h>{})};
      return __builtin_bit_cast(VectorOf<T, kOut * sizeof(T)>, r);
    }
  }

  // Scalars First ... First + Count - 1 of the result, from 256-bit shuffles only.
  template <int First, int Count, class R, std::size_t... K>
  static KELO_INLINE auto part(R a, R b, std::index_sequence<K...>) {
    using T = std::remove_cvref_t<decltype(a[0])>;
    constexpr int n = sizeof(R) / sizeof(T);
    if constexpr (sizeof(R) <= 32) {
      return __builtin_shufflevector(a, b, kIndex[First + K]...);
    } else {
      using H = VectorOf<T, sizeof(R) / 2>;
      struct Halves {
        H lo, hi;
      };
      constexpr bool fromA = ((kIndex[First + K] < n) || ...);
      constexpr bool fromB = ((kIndex[First + K] >= n) || ...);
      const Halves x = __builtin_bit_cast(Halves, a), y = __builtin_bit_cast(Halves, b);
      if constexpr (!fromB) {
        return __builtin_shufflevector(x.lo, x.hi, kIndex[First + K]...);
      } else if constexpr (!fromA) {
        return __builtin_shufflevector(y.lo, y.hi, (kIndex[First + K] - n)...);
      } else {
        const auto pa = __builtin_shufflevector(x.lo, x.hi, (kIndex[First + K] < n ? kIndex[First + K] : 0)...);
        const auto pb = __builtin_shufflevector(y.lo, y.hi, (kIndex[First + K] < n ? 0 : kIndex[First + K] - n)...);
        return __builtin_shufflevector(pa, pb, (kIndex[First + K] < n ? int(K) : Count + int(K))...);
      }
    }
  }
};

template <int... I, class R>
KELO_INLINE auto shuffle(R a, R b) {
  return Shuffle<I...>::apply(a, b);
}
}  // namespace detail

// ---- construction -------------------------------------------------------------------------

template <class T, int Bits>
KELO_INLINE Vec<T, Bits> zero() {
  return {typename Vec<T, Bits>::Raw{}};
}

namespace detail {
template <class W, std::size_t... S>
KELO_INLINE constexpr W splat(typename W::Scalar x, std::index_sequence<S...>) {
  return {typename W::Raw{((void)S, x)...}};
}

// re in the even scalars, im in the odd ones.
template <class W, std::size_t... S>
KELO_INLINE constexpr W splatPair(typename W::Scalar re, typename W::Scalar im, std::index_sequence<S...>) {
  return {typename W::Raw{(S % 2 == 0 ? re : im)...}};
}
}  // namespace detail

// Every scalar set to x, bit for bit (-0.0 stays -0.0: no arithmetic is involved). One broadcast
// instruction, or a broadcast operand of the instruction that uses it; with constant arguments
// the broadcasts below are constant expressions, for tables of registers fixed at build time.
template <class T, int Bits>
KELO_INLINE constexpr Vec<T, Bits> broadcast(T x) {
  using W = Vec<T, Bits>;
  return detail::splat<W>(x, std::make_index_sequence<W::kScalars>{});
}

// Every complex lane set to re + i·im.
template <class T, int Bits>
KELO_INLINE constexpr Vec<T, Bits> broadcastComplex(T re, T im) {
  using W = Vec<T, Bits>;
  return detail::splatPair<W>(re, im, std::make_index_sequence<W::kScalars>{});
}

// ---- bit-level helpers ----------------------------------------------------------------------

template <class W>
KELO_INLINE typename W::RawInt bits(W a) {
  return __builtin_bit_cast(typename W::RawInt, a.v);
}
template <class W>
KELO_INLINE W fromBits(typename W::RawInt b) {
  return {__builtin_bit_cast(typename W::Raw, b)};
}

// Sign-bit masks selecting the real (even) or imaginary (odd) scalars, or all of them: a constant
// register, built as one.
namespace detail {
template <class W, int Parity, std::size_t... S>
KELO_INLINE typename W::RawInt signMask(std::index_sequence<S...>) {
  using I = typename W::Int;
  constexpr I sign = static_cast<I>(std::make_unsigned_t<I>(1) << (8 * sizeof(I) - 1));
  return typename W::RawInt{(Parity < 0 || int(S % 2) == Parity ? sign : I(0))...};
}
}  // namespace detail
template <class W, int Parity>
KELO_INLINE typename W::RawInt signMask() {
  return detail::signMask<W, Parity>(std::make_index_sequence<W::kScalars>{});
}

// Negation flips every sign bit. For float and double it is written as the arithmetic negation,
// which the compiler folds into the fused forms (a·b - c, c - a·b, the alternating ones) as one
// instruction; the emulated half-precision registers have no such arithmetic and flip the bits.
template <class W> KELO_INLINE W neg(W a) {
  if constexpr (sizeof(typename W::Scalar) == 2) return fromBits<W>(bits(a) ^ signMask<W, -1>());
  else return {-a.v};
}
template <class W> KELO_INLINE W negReal(W a) { return fromBits<W>(bits(a) ^ signMask<W, 0>()); }
template <class W> KELO_INLINE W negImag(W a) { return fromBits<W>(bits(a) ^ signMask<W, 1>()); }

// Flip the sign of the scalars whose sign bit is set in m.
template <class W> KELO_INLINE W flipSigns(W a, W m) { return fromBits<W>(bits(a) ^ bits(m)); }

// ---- permutes -------------------------------------------------------------------------------

// Scalar permute: result scalar k is a's scalar I[k].
template <int... I, class W>
KELO_INLINE W permute(W a) {
  static_assert(sizeof...(I) == W::kScalars);
  return {detail::shuffle<I...>(a.v, a.v)};
}

// Two-source scalar permute: index i < kScalars picks a's scalar i, kScalars + i picks b's.
template <int... I, class W>
KELO_INLINE W permute2(W a, W b) {
  static_assert(sizeof...(I) == W::kScalars);
  return {detail::shuffle<I...>(a.v, b.v)};
}

namespace detail {
template <class W, int... C, std::size_t... S>
KELO_INLINE W permuteComplex(W a, W b, std::index_sequence<S...>) {
  constexpr int lanes[] = {C...};
  return {shuffle<(2 * lanes[S / 2] + int(S % 2))...>(a.v, b.v)};
}
}  // namespace detail

// Complex-lane permute: result lane k is a's lane C[k].
template <int... C, class W>
KELO_INLINE W permuteLanes(W a) {
  static_assert(sizeof...(C) == W::kComplex);
  return detail::permuteComplex<W, C...>(a, a, std::make_index_sequence<W::kScalars>{});
}

// Two-source complex-lane permute: lane index c < kComplex picks a's lane c, kComplex + c b's.
template <int... C, class W>
KELO_INLINE W permuteLanes2(W a, W b) {
  static_assert(sizeof...(C) == W::kComplex);
  return detail::permuteComplex<W, C...>(a, b, std::make_index_sequence<W::kScalars>{});
}

namespace detail {
template <class W, std::size_t... S>
KELO_INLINE W swapPairs(W a, std::index_sequence<S...>) {
  return {shuffle<int(S ^ 1)...>(a.v, a.v)};
}
template <class W, std::size_t... S>
KELO_INLINE W interleave(W re, W im, std::index_sequence<S...>) {
  return {shuffle<int(S % 2 == 0 ? S : W::kScalars + S)...>(re.v, im.v)};
}
template <class W, int Parity, std::size_t... S>
KELO_INLINE W duplicate(W a, std::index_sequence<S...>) {
  return {shuffle<int((S & ~std::size_t(1)) + Parity)...>(a.v, a.v)};
}
}  // namespace detail

// (re, im) -> (im, re) in every lane.
template <class W> KELO_INLINE W swapReIm(W a) {
  return detail::swapPairs(a, std::make_index_sequence<W::kScalars>{});
}
// (re, im) -> (re, re) and (re, im) -> (im, im).
template <class W> KELO_INLINE W dupReal(W a) {
  return detail::duplicate<W, 0>(a, std::make_index_sequence<W::kScalars>{});
}
template <class W> KELO_INLINE W dupImag(W a) {
  return detail::duplicate<W, 1>(a, std::make_index_sequence<W::kScalars>{});
}

// The real scalars of re with the imaginary scalars of im.
template <class W> KELO_INLINE W interleave(W re, W im) {
  return detail::interleave(re, im, std::make_index_sequence<W::kScalars>{});
}

// Multiplication by +i and -i: a swap and one sign change, no arithmetic.
template <class W> KELO_INLINE W mulI(W a) { return negReal(swapReIm(a)); }
template <class W> KELO_INLINE W mulNegI(W a) { return negImag(swapReIm(a)); }
// Multiplication by sigma·i, sigma = +1 (Backward) or -1 (forward).
template <bool Backward, class W> KELO_INLINE W mulSigmaI(W a) {
  if constexpr (Backward) return mulI(a);
  else return mulNegI(a);
}

// Sums and differences kept conjugated for a later a ± σi·b: conj(x + y) and conj(x - y) are one
// fused step each, whose multiplier (1, -1) negates the imaginary part exactly; from c = conj(b),
// σi·b is c with its parts exchanged (i·b = (-b.im, b.re)) and a ± σi·b one addition or
// subtraction, which keeps its operands. The fused form a·1 ∓ (b.im, b.re) overwrites one of
// its operands, and a pair a + i·b, a - i·b then copies one. The rounded values are the same.
template <class W> KELO_INLINE W conjSum(W x, W y) {
  return fmsubadd(broadcastComplex<typename W::Scalar, W::kBits>(1, -1), x, y);
}
template <class W> KELO_INLINE W conjDifference(W x, W y) {
  return fmaddsub(broadcastComplex<typename W::Scalar, W::kBits>(1, -1), x, y);
}
// The same for the fused steps k·x + y, k·x - y and y - k·x, k the same in every scalar.
template <class W> KELO_INLINE W conjFmadd(W k, W x, W y) { return fmsubadd(negImag(k), x, y); }
template <class W> KELO_INLINE W conjFmsub(W k, W x, W y) { return fmaddsub(negImag(k), x, y); }
template <class W> KELO_INLINE W conjFnmadd(W k, W x, W y) { return fmsubadd(negReal(k), x, y); }
// a + σi·b (Plus) or a - σi·b, σ = +1 backward, -1 forward, from c = conj(b).
template <bool Backward, bool Plus, class W> KELO_INLINE W addRotConj(W a, W c) {
  if constexpr (Backward == Plus) return add(a, swapReIm(c));
  else return sub(a, swapReIm(c));
}

// ---- blocks of 128 or 256 bits ---------------------------------------------------------------

namespace detail {
template <int Offset, class From, class To, std::size_t... S>
KELO_INLINE To extract(From a, std::index_sequence<S...>) {
  return {shuffle<(Offset + int(S))...>(a.v, a.v)};
}
template <class Half, class Whole, std::size_t... S>
KELO_INLINE Whole concat(Half lo, Half hi, std::index_sequence<S...>) {
  return {shuffle<int(S)...>(lo.v, hi.v)};
}
}  // namespace detail

// Block Index (counted in units of PartBits) of a.
template <int PartBits, int Index, class T, int Bits>
KELO_INLINE Vec<T, PartBits> extract(Vec<T, Bits> a) {
  static_assert(PartBits < Bits && Index >= 0 && Index < Bits / PartBits);
  constexpr int n = Vec<T, PartBits>::kScalars;
  return detail::extract<Index * n, Vec<T, Bits>, Vec<T, PartBits>>(a, std::make_index_sequence<n>{});
}
template <class T, int Bits> KELO_INLINE Vec<T, Bits / 2> low(Vec<T, Bits> a) { return extract<Bits / 2, 0>(a); }
template <class T, int Bits> KELO_INLINE Vec<T, Bits / 2> high(Vec<T, Bits> a) { return extract<Bits / 2, 1>(a); }

// The register whose low half is lo and high half hi.
template <class T, int Bits>
KELO_INLINE Vec<T, 2 * Bits> concat(Vec<T, Bits> lo, Vec<T, Bits> hi) {
  return detail::concat<Vec<T, Bits>, Vec<T, 2 * Bits>>(lo, hi,
                                                        std::make_index_sequence<2 * Vec<T, Bits>::kScalars>{});
}

// a with block Index (counted in units of PartBits) replaced by part.
template <int Index, class T, int Bits, int PartBits>
KELO_INLINE Vec<T, Bits> insert(Vec<T, Bits> a, Vec<T, PartBits> part) {
  static_assert(PartBits < Bits && Index >= 0 && Index < Bits / PartBits);
  if constexpr (PartBits * 2 == Bits) {
    if constexpr (Index == 0) return concat(part, high(a));
    else return concat(low(a), part);
  } else if constexpr (Index < Bits / PartBits / 2) {
    return concat(insert<Index>(low(a), part), high(a));
  } else {
    return concat(low(a), insert<Index - Bits / PartBits / 2>(high(a), part));
  }
}

// Bit mask of the first `count` elements, for the masked AVX-512 instructions.
KELO_INLINE std::uint64_t firstBits(int count) {
  return count >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << count) - 1;
}

// ---- loads and stores -------------------------------------------------------------------------
// Unaligned; neither pointers nor strides need any alignment.

template <int Bits, class T>
KELO_INLINE Vec<T, Bits> load(const T* p) {
  Vec<T, Bits> r;
  std::memcpy(&r.v, p, sizeof(r.v));
  return r;
}

template <class T, int Bits>
KELO_INLINE void store(T* p, Vec<T, Bits> a) {
  std::memcpy(p, &a.v, sizeof(a.v));
}

// The first K complex values at p into the low lanes; the other lanes are zero. Reads exactly
// 2K scalars.
template <int K, int Bits, class T>
KELO_INLINE Vec<T, Bits> loadComplex(const T* p) {
  static_assert(K >= 1 && 2 * K <= Vec<T, Bits>::kScalars);
  Vec<T, Bits> r = zero<T, Bits>();
  std::memcpy(&r.v, p, 2 * K * sizeof(T));
  return r;
}

// Writes exactly the low K complex lanes of a to p.
template <int K, class T, int Bits>
KELO_INLINE void storeComplex(T* p, Vec<T, Bits> a) {
  static_assert(K >= 1 && 2 * K <= Vec<T, Bits>::kScalars);
  std::memcpy(p, &a.v, 2 * K * sizeof(T));
}

// Masked forms for a run-time count: the first `scalars` scalars (0 <= scalars <= kScalars).
// Loads return zero in the other positions and never touch memory there; stores write nothing
// else.
template <int Bits, class T>
KELO_INLINE Vec<T, Bits> loadFirst(const T* p, int scalars) {
  return Arith<T, Bits>::loadFirst(p, scalars);
}
template <class T, int Bits>
KELO_INLINE void storeFirst(T* p, Vec<T, Bits> a, int scalars) {
  Arith<T, Bits>::storeFirst(p, a, scalars);
}

// Non-temporal store of a whole register to p, which must be aligned to the register's size;
// the line bypasses the caches. storeFence orders every such store before all later stores.
template <class T, int Bits>
KELO_INLINE void storeStream(T* p, Vec<T, Bits> a) {
  if constexpr (Bits == 128) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(p), __builtin_bit_cast(__m128i, a.v));
  } else if constexpr (Bits == 256) {
    _mm256_stream_si256(reinterpret_cast<__m256i*>(p), __builtin_bit_cast(__m256i, a.v));
  } else if constexpr (KELO_SIMD_EMULATED) {
    storeStream(p, low(a));
    storeStream(p + Vec<T, Bits>::kScalars / 2, high(a));
  } else {
    _mm512_stream_si512(reinterpret_cast<__m512i*>(p), __builtin_bit_cast(__m512i, a.v));
  }
}

KELO_INLINE void storeFence() { _mm_sfence(); }

// ---- arithmetic ---------------------------------------------------------------------------------
// Every operation rounds once. The fused forms round the exact a·b ± c once.

template <class W> KELO_INLINE W add(W a, W b) { return Arith<typename W::Scalar, W::kBits>::add(a, b); }
template <class W> KELO_INLINE W sub(W a, W b) { return Arith<typename W::Scalar, W::kBits>::sub(a, b); }
template <class W> KELO_INLINE W mul(W a, W b) { return Arith<typename W::Scalar, W::kBits>::mul(a, b); }
// a·b + c
template <class W> KELO_INLINE W fmadd(W a, W b, W c) { return Arith<typename W::Scalar, W::kBits>::fmadd(a, b, c); }
// a·b - c
template <class W> KELO_INLINE W fmsub(W a, W b, W c) { return fmadd(a, b, neg(c)); }
// c - a·b
template <class W> KELO_INLINE W fnmadd(W a, W b, W c) { return fmadd(neg(a), b, c); }
// -(a·b) - c
template <class W> KELO_INLINE W fnmsub(W a, W b, W c) { return fmadd(neg(a), b, neg(c)); }
// a·b - c in the real scalars, a·b + c in the imaginary ones.
template <class W> KELO_INLINE W fmaddsub(W a, W b, W c) { return Arith<typename W::Scalar, W::kBits>::fmaddsub(a, b, c); }
// a·b + c in the real scalars, a·b - c in the imaginary ones.
template <class W> KELO_INLINE W fmsubadd(W a, W b, W c) { return Arith<typename W::Scalar, W::kBits>::fmsubadd(a, b, c); }

// ---- complex multiplication by twiddle factors ----------------------------------------------------
// A Twiddle holds one factor w = c + i·d per complex lane in the form the element type multiplies
// with: separate cosine and sine registers (c and d repeated in both scalars of the lane) for
// float and double, interleaved (c, d) pairs for the half-precision complex multiply. Every
// element type makes one with makeTwiddle(cosines, sines) from registers of duplicated pairs,
// twiddleFromPairs(pairs) from a register of interleaved (c, d) pairs, and
// broadcastTwiddle<Bits>(c, d).

template <class T, int Bits> struct Twiddle;

// x·w and x·conj(w), rounded as the element type's complex multiply rounds.
template <class T, int Bits>
KELO_INLINE Vec<T, Bits> cmul(Vec<T, Bits> x, const Twiddle<T, Bits>& w) { return Arith<T, Bits>::cmul(x, w); }
template <class T, int Bits>
KELO_INLINE Vec<T, Bits> cmulConj(Vec<T, Bits> x, const Twiddle<T, Bits>& w) { return Arith<T, Bits>::cmulConj(x, w); }

// x·w backward, x·conj(w) forward.
template <bool Backward, class T, int Bits>
KELO_INLINE Vec<T, Bits> cmulDir(Vec<T, Bits> x, const Twiddle<T, Bits>& w) {
  if constexpr (Backward) return cmul(x, w);
  else return cmulConj(x, w);
}

}  // namespace kelo::simd

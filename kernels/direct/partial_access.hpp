#pragma once
// Pieces of a transform in registers: a run of K consecutive complex values held in the low K
// lanes of the narrowest register of a power-of-two lane count that fits them (at least 128
// bits), their exact loads and stores, and the moves between registers. Everything here moves
// whole complex values; nothing computes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "kernels/direct/unroll.hpp"
#include "simd/simd.hpp"

namespace kelo::fft::direct {

using simd::Vec;

// The smallest power of two not below k.
constexpr int ceilPow2(int k) {
  int p = 1;
  while (p < k) p *= 2;
  return p;
}

// Bits of the register that holds K complex values of T: K rounded up to a power of two.
template <class T>
constexpr int pieceBits(int lanes) {
  const int bits = ceilPow2(lanes) * 16 * static_cast<int>(sizeof(T));
  return bits < 128 ? 128 : bits;
}

template <class T, int K>
using Piece = Vec<T, pieceBits<T>(K)>;

// Complex values per output group of the odd lengths: the lanes of 128 bits, at least two.
template <class T>
inline constexpr int kGroup = Vec<T, 128>::kComplex < 2 ? 2 : Vec<T, 128>::kComplex;

namespace detail {

template <class W>
using Words = simd::VectorOf<std::uint32_t, W::kBits / 8>;

// Exactly Bytes bytes from p into the low bytes of W, zeros above. Accesses of 4, 8, 16, 32 or 64
// bytes only, each straight into a register.
template <int Bytes, class W>
KELO_INLINE W loadBytes(const void* p) {
  static_assert(Bytes % 4 == 0 && Bytes > 0 && Bytes <= W::kBits / 8);
  constexpr int half = W::kBits / 16;
  using T = typename W::Scalar;
  using Half = Vec<T, W::kBits / 2>;
  if constexpr (Bytes == W::kBits / 8) {
    return simd::load<W::kBits>(static_cast<const T*>(p));
  } else if constexpr (W::kBits > 128 && Bytes <= half) {
    return simd::concat(loadBytes<Bytes, Half>(p), simd::zero<T, W::kBits / 2>());
  } else if constexpr (W::kBits > 128) {
    return simd::concat(simd::load<W::kBits / 2>(static_cast<const T*>(p)),
                        loadBytes<Bytes - half, Half>(static_cast<const unsigned char*>(p) + half));
  } else if constexpr (Bytes == 4) {
    std::uint32_t w;
    std::memcpy(&w, p, 4);
    return {__builtin_bit_cast(typename W::Raw, Words<W>{w, 0, 0, 0})};
  } else {
    std::uint64_t lo;
    std::memcpy(&lo, p, 8);
    const W low = {__builtin_bit_cast(typename W::Raw, simd::VectorOf<std::uint64_t, 16>{lo, 0})};
    if constexpr (Bytes == 8) {
      return low;
    } else {
      std::uint32_t w;
      std::memcpy(&w, static_cast<const unsigned char*>(p) + 8, 4);
      Words<W> r = __builtin_bit_cast(Words<W>, low.v);
      r[2] = w;
      return {__builtin_bit_cast(typename W::Raw, r)};
    }
  }
}

// The low Bytes bytes of a to p, with accesses of 4, 8, 16, 32 or 64 bytes.
template <int Bytes, class W>
KELO_INLINE void storeBytes(void* p, W a) {
  static_assert(Bytes % 4 == 0 && Bytes > 0 && Bytes <= W::kBits / 8);
  constexpr int half = W::kBits / 16;
  if constexpr (Bytes == W::kBits / 8) {
    simd::store(static_cast<typename W::Scalar*>(p), a);
  } else if constexpr (W::kBits > 128 && Bytes <= half) {
    storeBytes<Bytes>(p, simd::low(a));
  } else if constexpr (W::kBits > 128) {
    simd::store(static_cast<typename W::Scalar*>(p), simd::low(a));
    storeBytes<Bytes - half>(static_cast<unsigned char*>(p) + half, simd::high(a));
  } else {
    const auto q = __builtin_bit_cast(simd::VectorOf<std::uint64_t, 16>, a.v);
    if constexpr (Bytes >= 8) {
      const std::uint64_t lo = q[0];
      std::memcpy(p, &lo, 8);
    }
    if constexpr (Bytes % 8 == 4) {
      const std::uint32_t w = __builtin_bit_cast(Words<W>, a.v)[Bytes / 4 - 1];
      std::memcpy(static_cast<unsigned char*>(p) + Bytes - 4, &w, 4);
    }
  }
}

}  // namespace detail

// Exactly K complex values from p (2K scalars), into the low lanes of a piece; the other lanes
// are zero.
template <int K, class T>
KELO_INLINE Piece<T, K> loadPiece(const T* p) {
  return detail::loadBytes<2 * K * int(sizeof(T)), Piece<T, K>>(p);
}

// The low K lanes of a to exactly K complex values at p.
template <int K, class T, int Bits>
KELO_INLINE void storePiece(T* p, Vec<T, Bits> a) {
  detail::storeBytes<2 * K * int(sizeof(T))>(p, a);
}

// A register of another width with the same low lanes: the low part of a wider one, or a copy
// of a narrower one in every block of the wider (lanes beyond the source carry no value).
template <class To, class T, int Bits>
KELO_INLINE To resize(Vec<T, Bits> a) {
  if constexpr (To::kBits == Bits) return a;
  else if constexpr (To::kBits < Bits) return resize<To>(simd::low(a));
  else return resize<To>(simd::concat(a, a));
}

// A lane of a gathered register: lane `lane` of source register `src`; src < 0 means any value.
struct LaneRef {
  int src = -1;
  int lane = 0;
};

template <int K>
using LaneMap = std::array<LaneRef, K>;

namespace detail {

template <int Lo, int Hi, auto Map>
constexpr bool usesRange() {
  for (const LaneRef& m : Map)
    if (m.src >= Lo && m.src < Hi) return true;
  return false;
}

// Lane i of the result is lane Map[i] of the sources [Lo, Hi) where Map[i].src lies there, and
// anything where it does not.
template <auto Map, int Lo, int Hi, class W, std::size_t N, std::size_t... I>
KELO_INLINE W pickRange(const std::array<W, N>& r, std::index_sequence<I...> lanes) {
  constexpr int K = W::kComplex;
  constexpr int Mid = (Lo + Hi) / 2;
  auto at = [](std::size_t i) { return i < Map.size() ? Map[i] : LaneRef{}; };
  if constexpr (Hi - Lo == 1) {
    return simd::permuteLanes<(at(I).src == Lo ? at(I).lane : int(I))...>(r[Lo]);
  } else if constexpr (!usesRange<Mid, Hi, Map>()) {
    return pickRange<Map, Lo, Mid>(r, lanes);
  } else if constexpr (!usesRange<Lo, Mid, Map>()) {
    return pickRange<Map, Mid, Hi>(r, lanes);
  } else if constexpr (Hi - Lo == 2) {
    return simd::permuteLanes2<(at(I).src == Lo + 1 ? K + at(I).lane
                                : at(I).src == Lo   ? at(I).lane
                                                    : int(I))...>(r[Lo], r[Lo + 1]);
  } else {
    const W a = pickRange<Map, Lo, Mid>(r, lanes);
    const W b = pickRange<Map, Mid, Hi>(r, lanes);
    return simd::permuteLanes2<(at(I).src >= Mid && at(I).src < Hi ? K + int(I) : int(I))...>(a, b);
  }
}

}  // namespace detail

// The register To whose lane i is lane Map[i].lane of r[Map[i].src] (lanes past the map, or with
// src < 0, carry no value). Sources are brought to the width of To first when they are narrower;
// when they are wider the lanes are picked at their width and the low part is kept.
template <class To, auto Map, class W, std::size_t N>
KELO_INLINE To gather(const std::array<W, N>& r) {
  static_assert(Map.size() <= std::size_t(To::kComplex));
  if constexpr (W::kBits < To::kBits) {
    std::array<To, N> wide;
    for (std::size_t i = 0; i < N; ++i) wide[i] = resize<To>(r[i]);
    return gather<To, Map>(wide);
  } else {
    static_assert(Map.size() <= std::size_t(W::kComplex));
    return resize<To>(detail::pickRange<Map, 0, int(N)>(r, std::make_index_sequence<W::kComplex>{}));
  }
}

// Transposition of an R × C block: row r holds columns 0 .. C-1 in lanes 0 .. C-1; column c of
// the result holds rows 0 .. R-1 in lanes 0 .. R-1.
template <int C, class W, std::size_t R>
KELO_INLINE std::array<Piece<typename W::Scalar, int(R)>, C> transpose(const std::array<W, R>& rows) {
  using To = Piece<typename W::Scalar, int(R)>;
  std::array<To, C> cols;
  [&]<std::size_t... c>(std::index_sequence<c...>) KELO_INLINE_LAMBDA {
    ((cols[c] = gather<To, [] {
        LaneMap<int(R)> m{};
        for (int r = 0; r < int(R); ++r) m[r] = {r, int(c)};
        return m;
      }()>(rows)),
     ...);
  }(std::make_index_sequence<C>{});
  return cols;
}

// Stores n outputs: output k is lane Map[k].lane of r[Map[k].src]. They are written in runs of G
// consecutive outputs, each assembled in one register and stored with one access of its size.
template <int G, auto Map, class W, std::size_t N>
KELO_INLINE void storeMapped(typename W::Scalar* out, const std::array<W, N>& r) {
  constexpr int n = int(Map.size());
  [&]<int... P>(std::integer_sequence<int, P...>) KELO_INLINE_LAMBDA {
    (
        [&]() KELO_INLINE_LAMBDA {
          constexpr int first = P * G;
          constexpr int len = n - first < G ? n - first : G;
          constexpr LaneMap<len> run = [] {
            LaneMap<len> m{};
            for (int i = 0; i < len; ++i) m[i] = Map[first + i];
            return m;
          }();
          storePiece<len>(out + 2 * first, gather<Piece<typename W::Scalar, ceilPow2(len)>, run>(r));
        }(),
        ...);
  }(std::make_integer_sequence<int, (n + G - 1) / G>{});
}

// The map of n outputs held one per register, in lane 0 of register k.
template <int n>
constexpr LaneMap<n> singles() {
  LaneMap<n> m{};
  for (int k = 0; k < n; ++k) m[k] = {k, 0};
  return m;
}

}  // namespace kelo::fft::direct

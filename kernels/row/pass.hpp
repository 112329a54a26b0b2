#pragma once
// The row twiddle pass of radix R, written once for every radix and lane count.
//
// Row k of the input is R contiguous complex values; element m ≥ 1 of row k is multiplied by its
// twiddle (its conjugate forward), the R-point DFT runs across the row, and output j of row k goes
// to complex position k + j·outStride/2. Rows are taken L at a time: a block is cut into chunks of
// L elements, each chunk of the L rows transposed in registers into element vectors (lane l = row
// l), twiddled by the block's twiddle vectors, transformed and stored with one full store per
// output (radix 32 and 64 load, transform and store their blocks as dft32.hpp and dft64.hpp say;
// radix 64 forms all 64 twiddled element vectors of a block before its 8 × 8 transform, which
// runs from them on the stack). The last rows mod L rows (the tail) are read exactly, twiddled
// row by row with their tail twiddle rows, transposed the same way with zero lanes for the
// missing rows, and stored with stores of exactly the tail's rows. The single-precision build
// takes radices 2 to 6 through one path per tail size and parks every tail row of radix 7 and
// above in a stack block, which its tail transposes turn into element vectors for tails of 6 and
// 7 rows; the half-precision build parks tails of 9 to 15 rows of radix 7 and above in row buffers
// and brings them into element vectors with its tail transposes.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/TwidLayout.hpp"
#include "kernels/row/dft.hpp"
#include "kernels/row/dft16.hpp"
#include "kernels/row/dft32.hpp"
#include "kernels/row/dft64.hpp"
#include "kernels/row/halfTailTransposes.hpp"
#include "kernels/row/tailTransposes.hpp"
#include "kernels/row/transpose.hpp"
#include "kernels/vector/ops.hpp"
#include "simd/simd.hpp"

namespace kelo::fft::row {

using W = simd::Vec<Real, 512>;

// Complex slots of one tail twiddle row, as the table writer lays it out.
constexpr int tailRowSlots(int r) { return static_cast<int>(tailRowWidth(static_cast<std::uint64_t>(r), L)); }

namespace detail {

// The R-point DFT across the rows; 16 points by the 4 × 4 form of the row passes.
template <int R, bool Backward>
KELO_INLINE void rowTransform(W* x) {
  if constexpr (R == 16) dft::rowSixteen<Backward>(x);
  else dft::rowTransform<R, Backward>(x);
}

// The rows of chunk First … First + Count - 1 of a full block of L rows of R elements.
template <int R, int First, int Count>
KELO_INLINE void loadBlockRows(const Real* block, W* v) {
  dft::forEach<L>([&](auto l) {
    const Real* p = block + 2 * (l * R + First);
    // A full-width read may run into the next row as long as it stays inside the block.
    if constexpr (Count == L || l * R + First + L <= L * R) v[l] = simd::load<512>(p);
    else v[l] = simd::loadFirst<512>(p, 2 * Count);
  });
}

// Single precision takes x̃, x with its real and imaginary parts exchanged, from the transpose,
// which forms it at the cost of x itself (two complex values share a 128-bit block); double
// precision exchanges the parts of x in registers, and half precision has a complex multiply of
// its own.
constexpr bool kSwappedByTranspose = sizeof(Real) == 4;

// x times the twiddle w of the (cosine, sine) pair t backward, times conj(w) forward, as every
// complex product: im(w)·x̃ rounded, then re(w)·x minus and plus it in one fused step (plus and
// minus forward). Forward stays conj(backward(conj(x))) bit for bit.
template <bool Backward>
KELO_INLINE W twiddleSwapped(W x, W swapped, W t) {
  const W p = simd::mul(swapped, simd::dupImag(t));
  if constexpr (Backward) return simd::fmaddsub(x, simd::dupReal(t), p);
  else return simd::fmsubadd(x, simd::dupReal(t), p);
}

// Element vectors First … First + Count - 1 of a full block, twiddled by the block's twiddle
// vectors (element 0 has none); the elements are whole chunks, or the last of the row.
template <int R, bool Backward, int First, int Count>
KELO_INLINE void loadBlockElements(const Real* block, const Real* tw, W* x) {
  dft::forEach<(Count + L - 1) / L>([&](auto c) KELO_LAMBDA_INLINE {
    constexpr int first = First + c * L, count = std::min(L, R - first);
    W v[L];
    loadBlockRows<R, first, count>(block, v);
    const auto twiddles = [&](int m) { return simd::load<512>(tw + 2 * L * (m - 1)); };
    if constexpr (kSwappedByTranspose) {
      W swapped[L];
      std::copy_n(v, L, swapped);
      transposeSquare(v);
      transposeSquare<Part::swapped>(swapped);
      dft::forEach<count>([&](auto i) {
        if constexpr (first + i == 0) x[0] = v[0];
        else x[first + i] = twiddleSwapped<Backward>(v[i], swapped[i], twiddles(first + i));
      });
    } else {
      transposeSquare(v);
      dft::forEach<count>([&](auto i) {
        if constexpr (first + i == 0) x[0] = v[0];
        else x[first + i] = simd::cmulDir<Backward>(v[i], simd::twiddleFromPairs(twiddles(first + i)));
      });
    }
  });
}

// Elements First … First + Count - 1 of tail row u, twiddled by Count slots of its tail twiddle
// row starting at slot FirstSlot (or not at all when Twiddled is false); the other lanes are zero.
template <int R, bool Backward, int First, int Count, int FirstSlot, bool Twiddled>
KELO_INLINE W loadTailRow(const Real* rows, const Real* twid, int u) {
  constexpr int slots = tailRowSlots(R);
  const W v = simd::loadFirst<512>(rows + 2 * (u * R + First), 2 * Count);
  if constexpr (!Twiddled) return v;
  const W w = simd::loadFirst<512>(twid + 2 * (u * slots + FirstSlot), 2 * Count);
  return simd::cmulDir<Backward>(v, simd::twiddleFromPairs(w));
}

// Element vectors First … First + Count - 1 of t < L tail rows, transposed in registers.
template <int R, bool Backward, int First, int Count, int FirstSlot, bool Twiddled>
KELO_INLINE void loadTailChunk(const Real* rows, const Real* twid, int t, W* x) {
  W v[L];
  for (int u = 0; u < L; ++u)
    v[u] = u < t ? loadTailRow<R, Backward, First, Count, FirstSlot, Twiddled>(rows, twid, u)
                 : simd::zero<Real, 512>();
  transposeSquare(v);
  for (int m = 0; m < Count; ++m) x[First + m] = v[m];
}

// Calls f(buffer 0, …, buffer N - 1).
template <int N, class F>
KELO_INLINE void withBuffers(Real (*buf)[V], F&& f) {
  [&]<std::size_t... I>(std::index_sequence<I...>) { f(buf[I]...); }(std::make_index_sequence<N>{});
}

#if KELO_FP == 16

// Tail row u (elements First … First + Count - 1, twiddled), or zero for a row past the tail.
template <int R, bool Backward, int First, int Count>
KELO_INLINE W parkedRow(const Real* rows, const Real* twid, int t, int u) {
  return u < t ? loadTailRow<R, Backward, First, Count, First, true>(rows, twid, u) : simd::zero<Real, 512>();
}

// Elements First … First + 7 of tail rows 0 … 7 parked in buf and of rows 8 … 14 in registers,
// through transposeTail15x8, or through transposeTail16x8 when Short and at most 12 rows.
template <int R, bool Backward, int First, bool Short>
KELO_INLINE void loadEightColumns(const Real* rows, const Real* twid, int t, Real (*buf)[V], W* x) {
  constexpr int count = std::min(8, R - First);
  for (int u = 0; u < 8; ++u) simd::store(buf[u], parkedRow<R, Backward, First, count>(rows, twid, t, u));
  W v[7];
  for (int i = 0; i < 4; ++i) v[i] = parkedRow<R, Backward, First, count>(rows, twid, t, 8 + i);
  if (Short && t <= 12) {
    withBuffers<8>(buf, [&](auto... b) { transposeTail16x8(b..., v[0], v[1], v[2], v[3]); });
  } else {
    for (int i = 4; i < 7; ++i) v[i] = parkedRow<R, Backward, First, count>(rows, twid, t, 8 + i);
    withBuffers<8>(buf, [&](auto... b) { transposeTail15x8(b..., v[0], v[1], v[2], v[3], v[4], v[5], v[6]); });
  }
  for (int m = 0; m < count; ++m) x[First + m] = simd::load<512>(buf[m]);
}

// Element vectors of a tail of 9 to 15 rows of radix 7 or more: the twiddled rows are parked in
// row buffers (rows 8 or 12 onward of radices 7 to 12 stay in registers) and brought into
// element vectors by the tail transposes, 16 elements at a time from radix 14 up.
template <int R, bool Backward>
KELO_INLINE void loadParkedTail(const Real* rows, const Real* twid, int t, W* x) {
  static_assert(R >= 7 && !tailRowShifted(R, L));
  alignas(64) Real buf[16][V];
  if constexpr (R <= 8) {
    loadEightColumns<R, Backward, 0, true>(rows, twid, t, buf, x);
  } else if constexpr (R <= 12) {
    for (int u = 0; u < 12; ++u) simd::store(buf[u], parkedRow<R, Backward, 0, R>(rows, twid, t, u));
    const W v0 = parkedRow<R, Backward, 0, R>(rows, twid, t, 12);
    const W v1 = parkedRow<R, Backward, 0, R>(rows, twid, t, 13);
    const W v2 = parkedRow<R, Backward, 0, R>(rows, twid, t, 14);
    withBuffers<12>(buf, [&](auto... b) { transposeTail15x12(b..., v0, v1, v2); });
    for (int m = 0; m < R; ++m) x[m] = simd::load<512>(buf[m]);
  } else {
    constexpr int wide = R < 16 ? 1 : R / 16;  // chunks of up to 16 elements through transpose16x16
    dft::forEach<wide>([&](auto c) {
      constexpr int first = 16 * c, count = std::min(16, R - first);
      for (int u = 0; u < 16; ++u) simd::store(buf[u], parkedRow<R, Backward, first, count>(rows, twid, t, u));
      withBuffers<16>(buf, [](auto... b) { transpose16x16(b...); });
      for (int m = 0; m < count; ++m) x[first + m] = simd::load<512>(buf[m]);
    });
    constexpr int rest = R - 16 * wide;
    if constexpr (rest == 8) loadEightColumns<R, Backward, 16 * wide, false>(rows, twid, t, buf, x);
    else if constexpr (rest > 0) loadTailChunk<R, Backward, 16 * wide, rest, 16 * wide, true>(rows, twid, t, x);
  }
}

#endif

#if KELO_FP == 32

// Single precision parks the rows of a tail of radix 7 and above in a stack block, one row buffer
// per row and column chunk (a chunk is up to L consecutive elements; where the tail rows have no
// slot for element 0, the chunks start at element 1 and element 0 goes to a buffer of its own,
// row u in slot u). Tails of 1 to 5 rows are transposed in registers; tails of 6 and 7 rows go
// through the tail transposes chunk by chunk: 7 or 8 columns by transposeTail6x8 or
// transposeTail7x8, 5 or 6 columns of 6 rows by transposeTail6x6, after which the chunk's buffers
// are its element vectors. Chunks of 1 to 4 columns, and of 5 or 6 columns of 7 rows, are
// transposed in registers.
template <int R>
struct TailBlock {
  static constexpr int first = tailRowShifted(R, L) ? 1 : 0;  // the first element of chunk 0
  static constexpr int chunks = (R - first + L - 1) / L;
  static constexpr int columns(int c) { return std::min(L, R - first - c * L); }
  alignas(64) Real rows[chunks][L][V];
  alignas(64) Real element0[V];
};

// How chunk C of a tail of T rows parked in block becomes element vectors.
enum class TailChunk { inRegisters, by6x8, by7x8, by6x6 };
template <int R, int T, int C>
constexpr TailChunk tailChunk() {
  constexpr int count = TailBlock<R>::columns(C);
  if constexpr (count >= 7 && T == 6) return TailChunk::by6x8;
  else if constexpr (count >= 7 && T == 7) return TailChunk::by7x8;
  else if constexpr (count >= 5 && T == 6) return TailChunk::by6x6;
  else return TailChunk::inRegisters;
}

// The element vectors of a tail of T rows parked in block: first every chunk that goes through a
// tail transpose, in ascending order, so that no vector is live across the calls; then the
// element vectors, read back or transposed in registers.
template <int R, int T>
KELO_INLINE void parkedTailElements(TailBlock<R>& block, W* x) {
  using B = TailBlock<R>;
  dft::forEach<B::chunks>([&](auto c) KELO_LAMBDA_INLINE {
    constexpr TailChunk how = tailChunk<R, T, c>();
    if constexpr (how == TailChunk::by6x8) withBuffers<L>(block.rows[c], [](auto... b) { transposeTail6x8(b...); });
    if constexpr (how == TailChunk::by7x8) withBuffers<L>(block.rows[c], [](auto... b) { transposeTail7x8(b...); });
    if constexpr (how == TailChunk::by6x6) withBuffers<L>(block.rows[c], [](auto... b) { transposeTail6x6(b...); });
  });
  if constexpr (B::first == 1) x[0] = simd::loadFirst<512>(block.element0, 2 * T);
  dft::forEach<B::chunks>([&](auto c) KELO_LAMBDA_INLINE {
    constexpr int first = B::first + c * L, count = B::columns(c);
    Real(*buf)[V] = block.rows[c];
    if constexpr (tailChunk<R, T, c>() != TailChunk::inRegisters) {
      for (int m = 0; m < count; ++m) x[first + m] = simd::load<512>(buf[m]);
    } else {
      W v[L];
      for (int u = 0; u < L; ++u) v[u] = u < T ? simd::load<512>(buf[u]) : simd::zero<Real, 512>();
      transposeSquare(v);
      std::copy_n(v, count, x + first);
    }
  });
}

// Tail row U twiddled and parked chunk by chunk; then the next row, or, when U is the tail's last
// row, the element vectors of the U + 1 parked rows: a chain over the tail rows.
template <int R, bool Backward, int U>
KELO_INLINE void parkTailRows(const Real* rows, const Real* twid, int t, TailBlock<R>& block, W* x) {
  using B = TailBlock<R>;
  constexpr int slots = tailRowSlots(R);
  const Real* row = rows + 2 * U * R;
  if constexpr (B::first == 1) simd::storeComplex<1>(block.element0 + 2 * U, simd::loadComplex<1, 512>(row));
  dft::forEach<B::chunks>([&](auto c) KELO_LAMBDA_INLINE {
    constexpr int first = B::first + c * L, count = B::columns(c);
    const Real* tw = twid + 2 * (U * slots + c * L);
    W v, w;
    if constexpr (count == L) {
      v = simd::load<512>(row + 2 * first);
      w = simd::load<512>(tw);
    } else {
      v = simd::loadFirst<512>(row + 2 * first, 2 * count);
      w = simd::loadFirst<512>(tw, 2 * count);
    }
    simd::store(block.rows[c][U], simd::cmulDir<Backward>(v, simd::twiddleFromPairs(w)));
  });
  if constexpr (U + 2 < L) {
    if (U + 1 < t) {
      parkTailRows<R, Backward, U + 1>(rows, twid, t, block, x);
      return;
    }
  }
  parkedTailElements<R, U + 1>(block, x);
}

// Element vectors of a tail of 1 ≤ t < L rows of radix 7 or more.
template <int R, bool Backward>
KELO_INLINE void parkedTail(const Real* rows, const Real* twid, int t, W* x) {
  static_assert(R >= 7);
  TailBlock<R> block;
  parkTailRows<R, Backward, 0>(rows, twid, t, block, x);
}

// K ≤ 8 complex values at p in the low lanes of a register of Bits bits, the others zero, read as
// pieces of four, two and one values.
template <int K, int Bits = 512>
KELO_INLINE simd::Vec<Real, Bits> loadExact(const Real* p) {
  constexpr int lanes = Bits / 64, half = lanes / 2;
  if constexpr (K == lanes) {
    return simd::load<Bits>(p);
  } else if constexpr (lanes == 2) {  // one value: a 64-bit load
    double one;
    std::memcpy(&one, p, sizeof one);
    const simd::VectorOf<double, 16> v = {one, 0.0};
    return {__builtin_bit_cast(simd::VectorOf<Real, 16>, v)};
  } else if constexpr (K > half) {
    return simd::concat(simd::load<Bits / 2>(p), loadExact<K - half, Bits / 2>(p + 2 * half));
  } else {
    return simd::concat(loadExact<K, Bits / 2>(p), simd::zero<Real, Bits / 2>());
  }
}

// Radices 2 to 6 run one path per tail size T, chosen by a table of paths: rows loaded at their
// exact widths and twiddled, transposed in registers into element vectors of T used lanes, the
// DFT, and output j stored as exactly T complex values. Radices 2, 3, 5 and 6 load and twiddle tail
// row 0 before the choice; radix 4 loads two rows per full vector in each path.
template <int R, bool Backward>
KELO_INLINE W smallTailRow(const Real* rows, const Real* twid, int u) {
  constexpr int slots = tailRowSlots(R);
  const W v = loadExact<R>(rows + 2 * u * R);
  const W w = loadExact<R>(twid + 2 * u * slots);
  return simd::cmulDir<Backward>(v, simd::twiddleFromPairs(w));
}

// Radix 4: rows 2p and 2p + 1 in the low and high half of pair p, rows past the tail zero; the
// element vectors by two rounds of two-source lane permutes.
template <bool Backward, int T>
KELO_INLINE void radix4TailElements(const Real* rows, const Real* twid, W* x) {
  static_assert(tailRowSlots(4) == 4);
  W pair[L / 2];
  dft::forEach<L / 2>([&](auto p) {
    constexpr int count = std::clamp(T - 2 * int(p), 0, 2);
    if constexpr (count == 0) {
      pair[p] = simd::zero<Real, 512>();
    } else {
      const W v = loadExact<4 * count>(rows + 16 * p);
      const W w = loadExact<4 * count>(twid + 16 * p);
      pair[p] = simd::cmulDir<Backward>(v, simd::twiddleFromPairs(w));
    }
  });
  // Elements 0, 1 (a) and 2, 3 (b) of rows 0-3 (index 0) and 4-7 (index 1).
  W a[2], b[2];
  for (int h = 0; h < 2; ++h) {
    a[h] = simd::permuteLanes2<0, 4, 8, 12, 1, 5, 9, 13>(pair[2 * h], pair[2 * h + 1]);
    b[h] = simd::permuteLanes2<2, 6, 10, 14, 3, 7, 11, 15>(pair[2 * h], pair[2 * h + 1]);
  }
  x[0] = simd::permuteLanes2<0, 1, 2, 3, 8, 9, 10, 11>(a[0], a[1]);
  x[1] = simd::permuteLanes2<4, 5, 6, 7, 12, 13, 14, 15>(a[0], a[1]);
  x[2] = simd::permuteLanes2<0, 1, 2, 3, 8, 9, 10, 11>(b[0], b[1]);
  x[3] = simd::permuteLanes2<4, 5, 6, 7, 12, 13, 14, 15>(b[0], b[1]);
}

template <int R, bool Backward, int T>
KELO_INLINE void smallTailPath(W row0, std::int64_t outStride, const Real* twid, const Real* rows, Real* out) {
  W x[L];
  if constexpr (R == 4) {
    radix4TailElements<Backward, T>(rows, twid, x);
  } else {
    x[0] = row0;
    dft::forEach<L - 1>([&](auto i) {
      constexpr int u = i + 1;
      if constexpr (u < T) x[u] = smallTailRow<R, Backward>(rows, twid, u);
      else x[u] = simd::zero<Real, 512>();
    });
    transposeSquare(x);
  }
  dft::rowTransform<R, Backward>(x);
  dft::forEach<R>([&](auto j) {
    Real* o = out + j * outStride;
    if constexpr (T == 1 || T == 2 || T == 4) simd::storeComplex<T>(o, x[j]);
    else simd::storeFirst(o, x[j], 2 * T);
  });
}

template <int R, bool Backward>
KELO_INLINE void smallTail(int t, std::int64_t outStride, const Real* twid, const Real* rows, Real* out) {
  W row0{};
  if constexpr (R != 4) row0 = smallTailRow<R, Backward>(rows, twid, 0);
  const auto path = [&]<int T>() { smallTailPath<R, Backward, T>(row0, outStride, twid, rows, out); };
  if constexpr (R == 4) {
    if (t == 0) return;  // radix 4's table of paths has an entry for no tail rows
  }
  switch (t) {
    case 1: return path.template operator()<1>();
    case 2: return path.template operator()<2>();
    case 3: return path.template operator()<3>();
    case 4: return path.template operator()<4>();
    case 5: return path.template operator()<5>();
    case 6: return path.template operator()<6>();
    default: return path.template operator()<7>();
  }
}

#endif

// Whether the tail of radix R takes one path per tail size, and whether its table of paths has
// an entry for no tail rows, so that the kernel goes to it whatever the tail size.
template <int R>
constexpr bool pathPerTailSize = KELO_FP == 32 && R <= 6;
template <int R>
constexpr bool tailTakesNoRows = pathPerTailSize<R> && R == 4;

// Element vectors of a tail of 1 ≤ t < L rows. Where the tail rows have no slot for element 0,
// element 0 is a chunk of its own, untwiddled, and slot s serves element s + 1.
template <int R, bool Backward>
KELO_INLINE void loadTail(const Real* rows, const Real* twid, int t, W* x) {
#if KELO_FP == 32
  parkedTail<R, Backward>(rows, twid, t, x);
#else
#if KELO_FP == 16
  if constexpr (R >= 7) {
    if (t > 8) {
      loadParkedTail<R, Backward>(rows, twid, t, x);
      return;
    }
  }
#endif
  constexpr int first = tailRowShifted(R, L) ? 1 : 0;
  if constexpr (first == 1) loadTailChunk<R, Backward, 0, 1, 0, false>(rows, twid, t, x);
  constexpr int chunks = (R - first + L - 1) / L;
  dft::forEach<chunks>([&](auto c) {
    loadTailChunk<R, Backward, first + c * L, std::min(L, R - first - c * L), c * L, true>(rows, twid, t, x);
  });
#endif
}

// The tail of 1 ≤ t < L rows at rows, their tail twiddle rows at twid, outputs from out: a
// function of its own, called only when there is a tail, so that what it needs is neither
// computed nor kept across the block loop.
template <int R, bool Backward>
[[gnu::noinline]] KELO_KERNEL_FLATTEN void tail(int t, std::int64_t outStride, const Real* twid, const Real* rows,
                                                Real* out) {
  constexpr int chunks = (R + L - 1) / L;
  W x[chunks * L];
  loadTail<R, Backward>(rows, twid, t, x);
  const auto store = [&](int j, W y) { simd::storeFirst(out + j * outStride, y, 2 * t); };
  if constexpr (R == 64) {
    dft64::transform<Backward>(x, store);
  } else if constexpr (R == 32) {
    radix32::transform<Backward>(x, [&](int j, W y) { radix32::storeTail(out + j * outStride, y, t); });
  } else {
    rowTransform<R, Backward>(x);
    dft::forEach<R>([&](auto j) { store(j, x[j]); });
  }
}

// Radices 2 to 6 of the single-precision build: one path per tail size.
template <int R, bool Backward>
  requires(pathPerTailSize<R>)
[[gnu::noinline]] KELO_KERNEL_FLATTEN void tail(int t, std::int64_t outStride, const Real* twid, const Real* rows,
                                                Real* out) {
  smallTail<R, Backward>(t, outStride, twid, rows, out);
}

}  // namespace detail

// One function per radix, like a vector kernel: with every step inlined and unrolled, the element
// vectors stay in registers from the loads to the stores. The blocks are walked by their input
// pointer up to the end of the full blocks; a tail goes to its own function with the pointers
// where the walk stopped.
template <int R, bool Backward>
KELO_KERNEL_FLATTEN void pass(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  if (rows <= 0) return;
  constexpr int chunks = (R + L - 1) / L;

  // Outputs 8g … 8g + 7 of a block are addressed from a pointer of their own, so that every
  // group shares the offsets of one to seven strides.
  constexpr int groups = (R + 7) / 8;
  Real* base[groups];
  base[0] = out;
  for (int g = 1; g < groups; ++g) base[g] = base[g - 1] + 8 * outStride;
  const Real* block = in;
  const Real* tw = twid;
  for (const Real* const end = in + 2 * R * L * (rows / L); block != end; block += 2 * R * L) {
    W x[chunks * L];
    const auto at = [&](int j) { return base[j / 8] + (j % 8) * outStride; };
    const auto store = [&](int j, W y) { simd::store(at(j), y); };
    if constexpr (R == 64) {
      dft64::loadBlock<Backward>(block, tw, x);
      dft64::transform<Backward>(x, store);
    } else if constexpr (R == 32) {
      const auto loadAll = [&](W* v) { detail::loadBlockElements<R, Backward, 0, R>(block, tw, v); };
      radix32::block<Backward>(block, tw, store, loadAll);
    } else {
      detail::loadBlockElements<R, Backward, 0, R>(block, tw, x);
      detail::rowTransform<R, Backward>(x);
      dft::forEach<R>([&](auto j) { store(j, x[j]); });
    }
    tw += 2 * (R - 1) * L;
    for (int g = 0; g < groups; ++g) base[g] += 2 * L;
  }
  if (const int t = static_cast<int>(rows % L); t != 0 || detail::tailTakesNoRows<R>)
    detail::tail<R, Backward>(t, outStride, tw, block, base[0]);
}

}  // namespace kelo::fft::row

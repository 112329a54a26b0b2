#pragma once
// The frame shared by every vector kernel: the loop over groups of L columns, the masked step
// for the last columns, the twiddle step and the scale. A radix supplies only its butterfly:
//
//   template <bool Backward, bool Scaled> struct B {
//     static constexpr int kRadix = r;
//     B();                   // plain: broadcasts the constants
//     explicit B(Real s);    // scaled: also forms the products of s with the constants it scales
//     void operator()(Rows<r>& x) const;  // rows in, outputs in natural order out
//   };
// Butterflies also serve as stages of larger ones (prime-factor compositions). A butterfly that
// reads every row before it writes the first output may instead take its rows and outputs apart,
//
//     template <class In, class Out> void operator()(const In& x, Out& y) const;
//
// x[j] giving row j and y[k] = v taking output k: the frame then loads each row where the
// butterfly first uses it and stores each output as soon as it is formed, so that a large radix
// holds no more registers than its stages need.
#include <array>
#include <cstdint>
#include <type_traits>

#include "kernels/vector/ops.hpp"
#include "kernels/vector/table.hpp"

namespace kelo::fft::vk {

// A butterfly stage, scaled by s or plain.
template <class B, bool Scaled>
KELO_INLINE B makeStage(Real s) {
  if constexpr (Scaled) return B(s);
  else return B();
}

// The value v, hidden from the optimiser.
template <class T>
KELO_INLINE T opaque(T v) {
  asm("" : "+r"(v));
  return v;
}

// Values fixed at build time, read from memory where they are used: each use is a memory operand
// of the instruction that takes it and holds no register between uses. The address is hidden from
// the optimiser, which would otherwise know the values and keep every one in a register through
// the whole call.
template <class T>
KELO_INLINE const T& inMemory(const T& values) {
  return *opaque(&values);
}

// The distance between rows in bytes, once, twice and three times: three registers per call; and
// eight and twenty-four times for the butterflies whose rows are addressed as a grid (rowAt), two
// more there. Each is hidden from the optimiser, which would otherwise derive the others from the
// first by additions in the loop or keep further multiples in registers of their own.
struct Stride {
  std::intptr_t one, two, three;
  std::intptr_t eight, twentyFour;
};
KELO_INLINE Stride strideOf(std::int64_t dist) {
  const std::intptr_t one = opaque(static_cast<std::intptr_t>(dist) * std::intptr_t(sizeof(Real)));
  const std::intptr_t two = opaque(one + one);
  const std::intptr_t eight = opaque(one * 8);
  return {one, two, opaque(two + one), eight, opaque(eight * 3)};
}

// p advanced by four rows, one scaled addition written out: left to the compiler, the four
// strides would take a register of their own for the whole call.
template <class Byte>
KELO_INLINE Byte* fourRowsOn(Byte* p, std::intptr_t one) {
  Byte* q;
  asm("lea (%1,%2,4), %0" : "=r"(q) : "r"(p), "r"(one));
  return q;
}

// Row j of the group at p. Every fourth row has a pointer of its own, formed from the one before;
// the three rows after it are addressed from it by one, two or three strides. A group then costs
// one address step per four rows, and a call three stride registers per direction.
// With Grid, row a + 8·t (a < 8) is row t of the grid of every eighth row from row a, addressed
// alike with strides of eight rows from a pointer of its own: for a butterfly that reads and writes
// its rows by residue classes modulo 8, whose chained pointers would all stay live through the
// group, more of them than there are general registers. A class then needs its pointers only
// while it is read or written.
template <bool Grid, class P>
KELO_INLINE P rowAt(P p, const Stride& s, int j) {
  using Byte = std::conditional_t<std::is_const_v<std::remove_pointer_t<P>>, const char, char>;
  auto* b = reinterpret_cast<Byte*>(p);
  if (Grid && j >= 8) {
    b = opaque(reinterpret_cast<Byte*>(rowAt<false>(p, s, j % 8)));
    for (int k = 0; k < j / 32; ++k) b = fourRowsOn(b, s.eight);
    const std::intptr_t offset[4] = {0, s.eight, 2 * s.eight, s.twentyFour};
    return reinterpret_cast<P>(b + offset[j / 8 % 4]);
  }
  for (int k = 0; k < j / 4; ++k) b = fourRowsOn(b, s.one);
  const std::intptr_t offset[4] = {0, s.one, s.two, s.three};
  return reinterpret_cast<P>(b + offset[j % 4]);
}

// The twiddles of rows 1 .. R - 1 in the twiddled kinds, the same for every group of a call. A
// radix of at most 8 leaves room for them in registers: they are read once per call. Larger
// radices read each where it is used.
template <int R, bool Twiddled>
struct RowTwiddles {
  using T = simd::Twiddle<Real, 512>;
  static constexpr bool kHeld = Twiddled && R <= 8;
  const Real* w;
  std::array<T, kHeld ? R - 1 : 0> held;
  explicit RowTwiddles(const Real* table) : w(table) {
    if constexpr (kHeld)
      unroll<R - 1>([&](auto j) KELO_LAMBDA_INLINE { held[j] = simd::loadTwiddle<512>(w + 2 * j); });
  }
  KELO_INLINE T operator[](int j) const {
    if constexpr (kHeld) return held[j];
    else return simd::loadTwiddle<512>(w + 2 * j);
  }
};

// The rows of one group as a butterfly that streams reads them: row j at p + j·dist, loaded by
// `load` and, in the twiddled kinds, turned by twiddle j - 1 of w.
template <bool Backward, bool Twiddled, int R, bool Grid, class Load>
struct Source {
  const Real* p;
  Stride dist;
  const RowTwiddles<R, Twiddled>& w;
  Load load;
  KELO_INLINE W operator[](int j) const {
    const W v = load(rowAt<Grid>(p, dist, j));
    if constexpr (Twiddled) {
      if (j > 0) return simd::cmulDir<Backward>(v, w[j - 1]);
    }
    return v;
  }
};

// The outputs of one group as a butterfly that streams writes them: y[k] = v stores v at p + k·dist.
template <bool Grid, class Store>
struct Sink {
  Real* p;
  Stride dist;
  Store store;
  struct Slot {
    const Sink& sink;
    int k;
    KELO_INLINE void operator=(W v) const { sink.store(rowAt<Grid>(sink.p, sink.dist, k), v); }
  };
  KELO_INLINE Slot operator[](int k) const { return {*this, k}; }
};

template <class B, class In, class Out>
concept Streams = requires(const B& b, const In& x, Out& y) { b(x, y); };

// A butterfly that reads and writes its rows by residue classes modulo 8 says so with
// static constexpr bool kGridRows = true; its rows are then addressed as a grid (rowAt).
template <class B>
concept GridRows = requires { requires B::kGridRows; };

template <template <bool, bool> class B, bool Backward, VecKind Kind>
KELO_INLINE void vectorPass(std::int64_t count, std::int64_t idist, std::int64_t odist,
                            const Real* scaleOrTwiddles, const Real* in, Real* out) {
  if (count <= 0) return;
  using Butterfly = B<Backward, Kind == VecScaled>;
  constexpr int R = Butterfly::kRadix;
  constexpr bool kTwiddled = Kind == VecTwiddled;
  constexpr bool kGrid = GridRows<Butterfly>;
  // The scale is read once per call, and only by the scaled kinds.
  const Butterfly butterfly =
      makeStage<Butterfly, Kind == VecScaled>(Kind == VecScaled ? scaleOrTwiddles[0] : Real(0));

  const Stride is = strideOf(idist), os = strideOf(odist);
  const RowTwiddles<R, kTwiddled> twiddles(scaleOrTwiddles);

  // One group: all rows are loaded before the first store, so in place needs no scratch.
  auto step = [&](const Real* src, Real* dst, auto load, auto store) KELO_LAMBDA_INLINE {
    const Source<Backward, kTwiddled, R, kGrid, decltype(load)> x{src, is, twiddles, load};
    Sink<kGrid, decltype(store)> y{dst, os, store};
    if constexpr (Streams<Butterfly, decltype(x), decltype(y)>) {
      butterfly(x, y);
    } else {
      Rows<R> rows;
      unroll<R>([&](auto j) KELO_LAMBDA_INLINE { rows[j] = x[j]; });
      butterfly(rows);
      unroll<R>([&](auto k) KELO_LAMBDA_INLINE { y[k] = rows[k]; });
    }
  };

  // The group pointers are advanced out of the optimiser's sight: it would otherwise recompute
  // them after the loop from the count, keeping the first ones alive through it.
  const int rest = 2 * static_cast<int>(count % L);  // scalars of the masked step
  for (std::int64_t g = count / L; g > 0; --g) {
    step(in, out, [](const Real* p) KELO_LAMBDA_INLINE { return simd::load<512>(p); },
         [](Real* p, W v) KELO_LAMBDA_INLINE { simd::store(p, v); });
    in = opaque(in + V);
    out = opaque(out + V);
  }
  if (rest > 0)
    step(in, out, [rest](const Real* p) KELO_LAMBDA_INLINE { return simd::loadFirst<512>(p, rest); },
         [rest](Real* p, W v) KELO_LAMBDA_INLINE { simd::storeFirst(p, v, rest); });
}

}  // namespace kelo::fft::vk

// The twelve named kernels of radix R from the butterfly template B. The frame loads every row of
// a group before it stores one, so the in-place kernel is the out-of-place one with the same
// pointer and distance: one body, which the in-place entry calls.
#define KELO_VECTOR_KERNEL_PAIR(R, B, Dir, Backward, KindName, Kind)                                \
  [[gnu::noinline]] KELO_KERNEL_FLATTEN void vectorKernel##R##Dir##KindName##Ooplace(               \
      std::int64_t count, std::int64_t idist, std::int64_t odist, const Real* scaleOrTwiddles,      \
      const Real* in, Real* out) {                                                                  \
    vk::vectorPass<B, Backward, Kind>(count, idist, odist, scaleOrTwiddles, in, out);               \
  }                                                                                                 \
  void vectorKernel##R##Dir##KindName##Inplace(std::int64_t count, std::int64_t dist,               \
                                               const Real* scaleOrTwiddles, Real* data) {           \
    vectorKernel##R##Dir##KindName##Ooplace(count, dist, dist, scaleOrTwiddles, data, data);        \
  }

#define KELO_DEFINE_VECTOR_KERNELS(R, B)                                                            \
  KELO_VECTOR_KERNEL_PAIR(R, B, Bwd, true, Plain, VecPlain)                                         \
  KELO_VECTOR_KERNEL_PAIR(R, B, Bwd, true, Scaled, VecScaled)                                       \
  KELO_VECTOR_KERNEL_PAIR(R, B, Bwd, true, Twiddled, VecTwiddled)                                   \
  KELO_VECTOR_KERNEL_PAIR(R, B, Fwd, false, Plain, VecPlain)                                        \
  KELO_VECTOR_KERNEL_PAIR(R, B, Fwd, false, Scaled, VecScaled)                                      \
  KELO_VECTOR_KERNEL_PAIR(R, B, Fwd, false, Twiddled, VecTwiddled)

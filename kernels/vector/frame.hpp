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
// Butterflies also serve as stages of larger ones (prime-factor compositions).
#include <array>
#include <cstdint>

#include "kernels/vector/ops.hpp"
#include "kernels/vector/table.hpp"

namespace kelo::fft::vk {

// A butterfly stage, scaled by s or plain.
template <class B, bool Scaled>
KELO_INLINE B makeStage(Real s) {
  if constexpr (Scaled) return B(s);
  else return B();
}

template <template <bool, bool> class B, bool Backward, VecKind Kind>
KELO_INLINE void vectorPass(std::int64_t count, std::int64_t idist, std::int64_t odist,
                            const Real* scaleOrTwiddles, const Real* in, Real* out) {
  if (count <= 0) return;
  using Butterfly = B<Backward, Kind == VecScaled>;
  constexpr int R = Butterfly::kRadix;
  // The scale is read once per call, and only by the scaled kinds.
  const Butterfly butterfly =
      makeStage<Butterfly, Kind == VecScaled>(Kind == VecScaled ? scaleOrTwiddles[0] : Real(0));

  // One group: all rows are loaded before the first store, so in place needs no scratch.
  auto step = [&](const Real* src, Real* dst, auto load, auto store) KELO_LAMBDA_INLINE {
    Rows<R> x;
    unroll<R>([&](auto j) KELO_LAMBDA_INLINE { x[j] = load(src + j * idist); });
    if constexpr (Kind == VecTwiddled) {
      const Real* w = scaleOrTwiddles;
      unroll<R - 1>([&](auto m) KELO_LAMBDA_INLINE {
        x[m + 1] = simd::cmulDir<Backward>(x[m + 1], simd::loadTwiddle<512>(w + 2 * m));
      });
    }
    butterfly(x);
    unroll<R>([&](auto k) KELO_LAMBDA_INLINE { store(dst + k * odist, x[k]); });
  };

  const std::int64_t groups = count / L;
  for (std::int64_t g = 0; g < groups; ++g, in += V, out += V)
    step(in, out, [](const Real* p) KELO_LAMBDA_INLINE { return simd::load<512>(p); },
         [](Real* p, W v) KELO_LAMBDA_INLINE { simd::store(p, v); });
  const int rest = 2 * static_cast<int>(count % L);  // scalars of the masked step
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

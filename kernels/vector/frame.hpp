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
  const Butterfly butterfly = makeStage<Butterfly, Kind == VecScaled>(Kind == VecScaled ? scaleOrTwiddles[0] : Real(0));

  // One group: all rows are loaded before the first store, so in place needs no scratch. Every
  // lambda is forced inline, so the kernel calls nothing.
  auto step = [&](const Real* src, Real* dst, auto load, auto store) __attribute__((always_inline)) {
    Rows<R> x;
    unroll<R>([&](auto j) __attribute__((always_inline)) { x[j] = load(src + j * idist); });
    if constexpr (Kind == VecTwiddled) {
      const Real* w = scaleOrTwiddles;
      unroll<R - 1>([&](auto m) __attribute__((always_inline)) {
        x[m + 1] = simd::cmulDir<Backward>(x[m + 1], simd::broadcastTwiddle<512>(w[2 * m], w[2 * m + 1]));
      });
    }
    butterfly(x);
    unroll<R>([&](auto k) __attribute__((always_inline)) { store(dst + k * odist, x[k]); });
  };

  const std::int64_t groups = count / L;
  for (std::int64_t g = 0; g < groups; ++g, in += V, out += V)
    step(in, out, [](const Real* p) __attribute__((always_inline)) { return simd::load<512>(p); },
         [](Real* p, W v) __attribute__((always_inline)) { simd::store(p, v); });
  const int rest = 2 * static_cast<int>(count % L);  // scalars of the masked step
  if (rest > 0)
    step(
        in, out, [rest](const Real* p) __attribute__((always_inline)) { return simd::loadFirst<512>(p, rest); },
        [rest](Real* p, W v) __attribute__((always_inline)) { simd::storeFirst(p, v, rest); });
}

}  // namespace kelo::fft::vk

// The twelve named kernels of radix R from the butterfly template B. Each is flattened: the
// frame, the butterfly and every stage and lambda within are inlined, so a kernel calls nothing.
#define KELO_VECTOR_KERNEL_PAIR(R, B, Dir, Backward, KindName, Kind)                                      \
  __attribute__((flatten)) void vectorKernel##R##Dir##KindName##Inplace(                                   \
      std::int64_t count, std::int64_t dist, const Real* scaleOrTwiddles, Real* data) {                    \
    vk::vectorPass<B, Backward, Kind>(count, dist, dist, scaleOrTwiddles, data, data);                     \
  }                                                                                                        \
  __attribute__((flatten)) void vectorKernel##R##Dir##KindName##Ooplace(                                   \
      std::int64_t count, std::int64_t idist, std::int64_t odist, const Real* scaleOrTwiddles,             \
      const Real* in, Real* out) {                                                                         \
    vk::vectorPass<B, Backward, Kind>(count, idist, odist, scaleOrTwiddles, in, out);                      \
  }

#define KELO_DEFINE_VECTOR_KERNELS(R, B)                          \
  KELO_VECTOR_KERNEL_PAIR(R, B, Bwd, true, Plain, VecPlain)       \
  KELO_VECTOR_KERNEL_PAIR(R, B, Bwd, true, Scaled, VecScaled)     \
  KELO_VECTOR_KERNEL_PAIR(R, B, Bwd, true, Twiddled, VecTwiddled) \
  KELO_VECTOR_KERNEL_PAIR(R, B, Fwd, false, Plain, VecPlain)      \
  KELO_VECTOR_KERNEL_PAIR(R, B, Fwd, false, Scaled, VecScaled)    \
  KELO_VECTOR_KERNEL_PAIR(R, B, Fwd, false, Twiddled, VecTwiddled)

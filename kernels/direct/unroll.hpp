#pragma once
// Compile-time loops: the body sees each index as a constant.
#include <type_traits>
#include <utility>

#include "simd/vec.hpp"

// Lambdas of a kernel body are inlined like the rest of it: the transform is straight-line code.
#define KELO_INLINE_LAMBDA __attribute__((always_inline))

// A stage of a longer transform. The native kernels are one straight-line body per transform; the
// emulated test copies compute the same values with the stages as functions of their own, shared
// by every call with the same types, which keeps their compile time in bounds.
#if KELO_SIMD_EMULATED
#define KELO_DIRECT_STAGE [[gnu::noinline]]
#else
#define KELO_DIRECT_STAGE KELO_INLINE
#endif

namespace kelo::fft::direct {

template <int N, class F>
KELO_INLINE void unroll(F&& f) {
  [&]<int... I>(std::integer_sequence<int, I...>) KELO_INLINE_LAMBDA { (f(std::integral_constant<int, I>{}), ...); }(
      std::make_integer_sequence<int, N>{});
}

}  // namespace kelo::fft::direct

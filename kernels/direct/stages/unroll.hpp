#pragma once
// Compile-time loops: the body sees each index as a constant.
#include <type_traits>
#include <utility>

#include "simd/vec.hpp"

namespace kelo::fft::direct {

template <int N, class F>
KELO_INLINE void unroll(F&& f) {
  [&]<int... I>(std::integer_sequence<int, I...>) { (f(std::integral_constant<int, I>{}), ...); }(
      std::make_integer_sequence<int, N>{});
}

}  // namespace kelo::fft::direct

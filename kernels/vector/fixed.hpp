#pragma once
// The constants of the butterflies too large to hold them in registers (radix 32 and 64): one
// table per butterfly, fixed at build time and read where each value is used (inMemory). Both
// take their eighth and sixteenth turns in the same forms; their own turns follow.
#include <array>
#include <cstddef>

#include "kernels/vector/frame.hpp"

namespace kelo::fft::vk {

template <std::size_t N>
struct FixedConstants {
  W r;            // √(1/2)
  W rNP, rPN;      // (-√(1/2), √(1/2)) and (√(1/2), -√(1/2)) in every lane
  W cos16, tan16;  // cos(π/8) and tan(π/8)
  std::array<simd::Twiddle<Real, 512>, N> turns;
};

template <std::size_t N>
constexpr FixedConstants<N> fixedConstants(const std::array<simd::Twiddle<Real, 512>, N>& turns) {
  constexpr Real r = cosTurn<Real>(1, 8);
  return {simd::broadcast<Real, 512>(r),
          simd::broadcastComplex<Real, 512>(-r, r),
          simd::broadcastComplex<Real, 512>(r, -r),
          simd::broadcast<Real, 512>(cosTurn<Real>(1, 16)),
          simd::broadcast<Real, 512>(tanTurn<Real>(1, 16)),
          turns};
}

}  // namespace kelo::fft::vk

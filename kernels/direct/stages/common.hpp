#pragma once
// What every stage transform uses: broadcast constants, their products with the scale, the
// twiddle registers built from exact angles, and the ±σ·i rotations that cost no multiplication.
#include <array>

#include "kernels/constants.hpp"
#include "kernels/direct/partial_access.hpp"
#include "kernels/direct/unroll.hpp"

namespace kelo::fft::direct {

// x in every scalar of a register like W.
template <class W>
KELO_INLINE W bc(typename W::Scalar x) {
  return simd::broadcast<typename W::Scalar, W::kBits>(x);
}

// s·c rounded once, in every scalar.
template <class W>
KELO_INLINE W scaled(typename W::Scalar s, typename W::Scalar c) {
  return simd::mul(bc<W>(s), bc<W>(c));
}

// a + σ·i·b and a − σ·i·b (σ = +1 backward, −1 forward).
template <bool Backward, class W>
KELO_INLINE W addSigmaI(W a, W b) {
  return simd::add(a, simd::mulSigmaI<Backward>(b));
}
template <bool Backward, class W>
KELO_INLINE W subSigmaI(W a, W b) {
  return simd::sub(a, simd::mulSigmaI<Backward>(b));
}

// form(y): a stage form on its registers, out of line in the emulated copies (KELO_DIRECT_STAGE).
template <class Form, class W, std::size_t K>
KELO_DIRECT_STAGE std::array<W, K> runForm(const Form& form, const std::array<W, K>& y) {
  return form(y);
}

// x·w backward and x·conj(w) forward, out of line in the emulated copies like runForm.
template <bool Backward, class T, int Bits>
KELO_DIRECT_STAGE simd::Vec<T, Bits> twiddled(simd::Vec<T, Bits> x, const simd::Twiddle<T, Bits>& w) {
  return simd::cmulDir<Backward>(x, w);
}

// Exponent of a lane that carries no value: its factor is 0.
inline constexpr int kNoLane = -1;

// The twiddle register of W whose lane i holds exp(+2πi·E[i]/N) (the backward sign; the forward
// transforms multiply by its conjugate). Lanes past E, or with kNoLane, hold 0.
template <class W, int N, auto E>
KELO_INLINE simd::Twiddle<typename W::Scalar, W::kBits> twiddle() {
  using T = typename W::Scalar;
  struct Parts {
    std::array<T, W::kScalars> cos{}, sin{};
  };
  static constexpr Parts parts = []() consteval {
    Parts p{};
    for (std::size_t i = 0; i < E.size(); ++i) {
      if (E[i] == kNoLane) continue;
      p.cos[2 * i] = p.cos[2 * i + 1] = cosTurn<T>(E[i], N);
      p.sin[2 * i] = p.sin[2 * i + 1] = sinTurn<T>(E[i], N);
    }
    return p;
  }();
  return simd::makeTwiddle(simd::load<W::kBits>(parts.cos.data()), simd::load<W::kBits>(parts.sin.data()));
}

// Lane exponents Step·(First + i) for i = 0 .. K-1: the factors w_N(k·c) of one row k = Step
// over the columns First .. First + K - 1, or of one column c = Step over rows First onwards.
template <int K>
constexpr std::array<int, K> ramp(int step, int first = 0) {
  std::array<int, K> e{};
  for (int i = 0; i < K; ++i) e[i] = step * (first + i);
  return e;
}

}  // namespace kelo::fft::direct

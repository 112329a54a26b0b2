#pragma once
// The radix-16 combine pass of the radix-16 recursion, in place: for every block b and column c
// the sixteen sub-results (j, b, c) are twiddled by their block's section and replaced by their
// 16-point DFT. Value (j, b, c) lies at scalar j·stride + 2·cols·b + 2c from data.
#include <cassert>
#include <cstdint>

#include "kernels/row/dft.hpp"
#include "simd/simd.hpp"

namespace kelo::fft::row {

template <bool Backward>
const Real* combine16(std::int64_t blocks, std::int64_t cols, std::int64_t stride, const Real* twid, Real* data) {
  using V = simd::Vec<Real, 512>;
  if (blocks <= 0) return twid;  // no block: no section to read or skip
  const Real* next = twid + 30 * (blocks - 1);
  if (cols < L) return next;
  assert(cols % L == 0 && "the column count is a multiple of the register width");
  const std::int64_t width = cols / L * L;

  // Column groups outer, blocks inner: a block's twiddles are read where they are used (broadcast
  // from memory by the multiplies), not held across a short column loop.
  for (std::int64_t c = 0; c < width; c += L) {
    Real* p = data + 2 * c;
    V x[16];
    // Block 0: every twiddle is 1.
    for (int j = 0; j < 16; ++j) x[j] = simd::load<512>(p + j * stride);
    dft::transform<16, Backward>(x);
    for (int j = 0; j < 16; ++j) simd::store(p + j * stride, x[j]);

    for (std::int64_t b = 1; b < blocks; ++b) {
      const Real* tw = twid + 30 * (b - 1);
      Real* q = p + 2 * cols * b;
      x[0] = simd::load<512>(q);
      dft::forEach<15>([&](auto i) {
        constexpr int j = i + 1;
        x[j] = simd::cmulDir<Backward>(simd::load<512>(q + j * stride), simd::loadTwiddle<512>(tw + 2 * i));
      });
      dft::transform<16, Backward>(x);
      dft::forEach<16>([&](auto j) { simd::store(q + j * stride, x[j]); });
    }
  }
  return next;
}

}  // namespace kelo::fft::row

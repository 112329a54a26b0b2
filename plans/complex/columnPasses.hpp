#pragma once
// The column passes of the cache-blocked vector-mode plans over one block of c transforms that lie
// side by side (transform t at 2t scalars from the block's start), element j of the input at
// in + j·inStride and of the output at out + j·outStride. work holds the block's scratch.
#include <cstdint>

#include "plans/complex/VecThreePass.hpp"
#include "plans/complex/VecTwoPass.hpp"

namespace kelo::fft {

// n = r1·r2: pass 1 to scratch rows 2·block apart (output q of sequence k in row k·r1 + q),
// pass 2 with twiddles back in natural order. Only pass 1 scales.
template <bool Backward>
inline void twoPassBlock(const TwoPassKernels& k, const Real* scale, std::int64_t c,
                         std::int64_t block, std::int64_t r1, std::int64_t r2, const Real* twid,
                         const Real* in, std::int64_t inStride, Real* out,
                         std::int64_t outStride, Real* work) {
  const OoplaceKernel pass1 = scale ? (Backward ? k.pass1BackwardScaled : k.pass1ForwardScaled)
                                    : (Backward ? k.pass1Backward : k.pass1Forward);
  const OoplaceKernel pass2 = Backward ? k.pass2Backward : k.pass2Forward;
  const OoplaceKernel pass2Twiddled = Backward ? k.pass2BackwardTwiddled : k.pass2ForwardTwiddled;
  const std::int64_t row = 2 * block;
  for (std::int64_t s = 0; s < r2; ++s)
    pass1(c, r2 * inStride, row, scale, in + s * inStride, work + row * r1 * s);
  pass2(c, row * r1, r1 * outStride, nullptr, work, out);
  for (std::int64_t q = 1; q < r1; ++q)
    pass2Twiddled(c, row * r1, r1 * outStride, twid + 2 * (r2 - 1) * (q - 1), work + row * q,
                  out + q * outStride);
}

// n = r1·r2·r3: pass 1 to scratch rows 2c apart, pass 2 in place on the scratch over c·r3
// columns, pass 3 with twiddles back in natural order. Only pass 1 scales.
template <bool Backward>
inline void threePassBlock(const ThreePassKernels& k, const Real* scale, std::int64_t c,
                           std::int64_t r1, std::int64_t r2, std::int64_t r3, const Real* twid,
                           const Real* in, std::int64_t inStride, Real* out,
                           std::int64_t outStride, Real* work) {
  const OoplaceKernel pass1 = scale ? (Backward ? k.pass1BackwardScaled : k.pass1ForwardScaled)
                                    : (Backward ? k.pass1Backward : k.pass1Forward);
  const InplaceKernel pass2 = Backward ? k.pass2Backward : k.pass2Forward;
  const InplaceKernel pass2Twiddled = Backward ? k.pass2BackwardTwiddled : k.pass2ForwardTwiddled;
  const OoplaceKernel pass3 = Backward ? k.pass3Backward : k.pass3Forward;
  const OoplaceKernel pass3Twiddled = Backward ? k.pass3BackwardTwiddled : k.pass3ForwardTwiddled;
  const std::int64_t w = 2 * c;
  const std::int64_t K = r1 * r2;
  for (std::int64_t a = 0; a < r3; ++a)
    for (std::int64_t b = 0; b < r2; ++b)
      pass1(c, r2 * r3 * inStride, w * r3, scale, in + (a + r3 * b) * inStride,
            work + w * (a + r3 * r1 * b));
  pass2(c * r3, w * r3 * r1, nullptr, work);
  for (std::int64_t q = 1; q < r1; ++q)
    pass2Twiddled(c * r3, w * r3 * r1, twid + 2 * (r2 - 1) * (q - 1), work + w * r3 * q);
  const Real* twid3 = twid + 2 * (r1 - 1) * (r2 - 1);
  pass3(c, w, K * outStride, nullptr, work, out);
  for (std::int64_t q = 1; q < K; ++q)
    pass3Twiddled(c, w, K * outStride, twid3 + 2 * (r3 - 1) * (q - 1), work + w * r3 * q,
                  out + q * outStride);
}

}  // namespace kelo::fft

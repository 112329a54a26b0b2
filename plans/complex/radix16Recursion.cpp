/*
 * Splits a transform into 16 interleaved subtransforms, recursing until they have leafRadix
 * points, and combines them on the way back up. Only the leaves read the input and apply the
 * scale; all the combine passes work in place in out. Since leaves write out while later ones
 * still have input to read, in and out must not overlap.
 */
#include "plans/complex/radix16Recursion.hpp"

#include "kernels/row/row.hpp"

namespace kelo::fft {

template <bool Backward>
const Real* radix16Recursion(const Radix16Shape& shape, std::int64_t span, std::int64_t size,
                             std::int64_t inStride, OoplaceKernel kernel, const Real* scale,
                             const Real* twiddles, const Real* in, Real* out) {
  // The size must be leafRadix·16^k with k at least 1. With leafRadix 4 and size 1024, s is 64 and
  // recurses; at size 64, s is 4 and the leaves run, their input stride now 256 times the first
  // inStride.
  const std::int64_t s = size / 16, a = span / 16;
  const Real* kept = twiddles;
  if (s > shape.leafRadix) {
    // Each child starts from the same twiddles and returns the same end pointer, so keeping the
    // last one is enough. The table therefore runs from the lowest level upwards.
    for (int i = 0; i < 16; ++i)
      kept = radix16Recursion<Backward>(shape, a, s, 16 * inStride, kernel, scale, twiddles,
                                        in + i * inStride, out + i * a);
  } else {
    // With rowCols 8 and count 4, two calls fill each row set, the second writing 8 scalars
    // further on. The count must divide rowCols, as every call handles a full count.
    for (int i = 0; i < 16; ++i)
      for (std::int64_t q = 0; q * shape.count < shape.rowCols; ++q)
        kernel(shape.count, 16 * inStride, 2 * shape.rowCols, scale,
               in + i * inStride + q * shape.elemStride, out + i * a + 2 * q * shape.count);
  }
  // Must follow all 16 children, whose results lie a scalars apart in out.
  if constexpr (Backward) return radix16TwiddlePassBwd(s, shape.rowCols, a, kept, out);
  else return radix16TwiddlePassFwd(s, shape.rowCols, a, kept, out);
}

const Real* radix16RecursionFwd(std::int64_t span, std::int64_t leafRadix, std::int64_t size,
                                std::int64_t cols, std::int64_t inStride, OoplaceKernel kernel,
                                const Real* scale, const Real* twiddles, const Real* in,
                                Real* out) {
  // With count equal to rowCols only q = 0 occurs, so the element stride has no effect here.
  return radix16Recursion<false>({leafRadix, cols, 2 * cols, cols}, span, size, inStride, kernel,
                                 scale, twiddles, in, out);
}

const Real* radix16RecursionBwd(std::int64_t span, std::int64_t leafRadix, std::int64_t size,
                                std::int64_t cols, std::int64_t inStride, OoplaceKernel kernel,
                                const Real* scale, const Real* twiddles, const Real* in,
                                Real* out) {
  return radix16Recursion<true>({leafRadix, cols, 2 * cols, cols}, span, size, inStride, kernel,
                                scale, twiddles, in, out);
}

template const Real* radix16Recursion<false>(const Radix16Shape&, std::int64_t, std::int64_t,
                                             std::int64_t, OoplaceKernel, const Real*,
                                             const Real*, const Real*, Real*);
template const Real* radix16Recursion<true>(const Radix16Shape&, std::int64_t, std::int64_t,
                                            std::int64_t, OoplaceKernel, const Real*, const Real*,
                                            const Real*, Real*);

}  // namespace kelo::fft

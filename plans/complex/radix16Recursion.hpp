#pragma once
// The depth-first radix-16 decimation in time of the radix-16 plans. A node of transform length
// `size` reads its `size` input rows `inStride` scalars apart and leaves its `size` output rows
// in natural order in the `span` scalars at out, each row of rowCols contiguous complex values.
// An input row is rowCols / count element groups `elemStride` scalars apart, each of `count`
// contiguous complex values (packed data: one group of all the columns). The leaves are
// r1-point kernels (leafRadix) over one element group each; every node ends with one in-place
// radix-16 combine pass, whose twiddles the nodes of one level share. Returns the twiddle
// pointer past this node's level.
#include <cstdint>

#include "kernels/types.hpp"

namespace kelo::fft {

struct Radix16Shape {
  std::int64_t leafRadix;
  std::int64_t count;       // complex columns of one kernel call
  std::int64_t elemStride;  // scalars between the element groups of one input row
  std::int64_t rowCols;     // complex columns of one row, a multiple of L
};

template <bool Backward>
const Real* radix16Recursion(const Radix16Shape& shape, std::int64_t span, std::int64_t size,
                             std::int64_t inStride, OoplaceKernel kernel, const Real* scale,
                             const Real* twiddles, const Real* in, Real* out);

extern template const Real* radix16Recursion<false>(const Radix16Shape&, std::int64_t,
                                                    std::int64_t, std::int64_t, OoplaceKernel,
                                                    const Real*, const Real*, const Real*,
                                                    Real*);
extern template const Real* radix16Recursion<true>(const Radix16Shape&, std::int64_t,
                                                   std::int64_t, std::int64_t, OoplaceKernel,
                                                   const Real*, const Real*, const Real*, Real*);

// The recursion of the packed plans, forward and backward: every input row is one group of
// `cols` contiguous complex values (r3 of the plan), the leaves are kernels of leafRadix (r1).
const Real* radix16RecursionFwd(std::int64_t span, std::int64_t leafRadix, std::int64_t size,
                                std::int64_t cols, std::int64_t inStride, OoplaceKernel kernel,
                                const Real* scale, const Real* twiddles, const Real* in,
                                Real* out);
const Real* radix16RecursionBwd(std::int64_t span, std::int64_t leafRadix, std::int64_t size,
                                std::int64_t cols, std::int64_t inStride, OoplaceKernel kernel,
                                const Real* scale, const Real* twiddles, const Real* in,
                                Real* out);

// k of a radix-16 list [3][r1][(16 << 16) | k][r3], from the low byte of its power word.
inline std::int64_t radix16Levels(const std::int32_t* factors) { return factors[2] & 0xff; }

// Scalars of the radix-16 part of a twiddle table: the runs of the levels r1·16 … r1·16^k,
// h = r1·16^k − r1 − 15k complex values.
inline std::int64_t radix16TwiddleScalars(std::int64_t r1, std::int64_t rows,
                                          std::int64_t levels) {
  return 2 * (rows - r1 - 15 * levels);
}

}  // namespace kelo::fft

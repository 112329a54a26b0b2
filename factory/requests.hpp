#pragma once
// Classification of a request's innermost dimension.
#include <cstdint>

#include "core/Factory.hpp"
#include "simd/precision.hpp"

namespace kelo::fft {

// 0: every dimension strided; 1: the last dimension contiguous; 2: real half length.
enum InnerKind : std::uint8_t { kInnerStrided = 0, kInnerContiguous = 1, kInnerRealHalf = 2 };

// Whether a dimension count can come from a host: its records must fit in memory. The all-ones
// count marks the column request of a composite plan, which only the library itself makes.
inline bool hostCount(std::uint64_t count) { return count <= SIZE_MAX / sizeof(Dim); }

inline bool unitComplexStride(std::int64_t stride) { return stride == 0 || stride == 2; }

// count >= 1. The innermost dimension is contiguous when its element stride is the unit stride
// and, in a request of several dimensions, its length is above 1.
inline std::uint8_t innerKindInplace(std::uint64_t count, const Dim* dims) {
  const Dim& d = dims[count - 1];
  return (count == 1 || d.n > 1) && unitComplexStride(d.istride) ? kInnerContiguous
                                                                  : kInnerStrided;
}

// The kind of a real request, from the length of its innermost (real) dimension: even lengths
// from 2L + 1 on are transformed through a complex transform of half the length, all others two
// rows at a time through one of the full length.
inline std::uint8_t innerKindReal(std::int64_t n) {
  return n % 2 == 0 && n >= 2 * L + 1 ? kInnerRealHalf : kInnerContiguous;
}

inline std::uint8_t innerKindOoplace(std::uint64_t count, const Dim* dims) {
  const Dim& d = dims[count - 1];
  return innerKindInplace(count, dims) == kInnerContiguous && unitComplexStride(d.ostride)
             ? kInnerContiguous
             : kInnerStrided;
}

}  // namespace kelo::fft

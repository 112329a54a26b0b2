#pragma once
// Classification of a request's innermost dimension.
#include <cstdint>

#include "core/Factory.hpp"
#include "simd/precision.hpp"

namespace kelo::fft {

// 0: every dimension strided; 1: the last dimension contiguous; 2: real half length.
enum InnerKind : std::uint8_t { kInnerStrided = 0, kInnerContiguous = 1, kInnerRealHalf = 2 };

// The most dimensions a request may have. A transform of more than 63 dimensions of length 2 or
// more would hold more than 2^63 elements, so further dimensions could only be of length 1. Plans
// nest one sub-plan per dimension (a real out-of-place plan also one stage per inner rank at every
// level): planning and running one takes about 1 KiB of the thread's stack per dimension, up to
// about 64 KiB at this bound (75 KiB in the emulated builds).
inline constexpr std::uint64_t kMaxDimensions = 64;

// Whether a dimension count can come from a host: at most kMaxDimensions. The all-ones count
// marks the column request of a composite plan, which only the library itself makes.
inline bool hostCount(std::uint64_t count) { return count <= kMaxDimensions; }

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

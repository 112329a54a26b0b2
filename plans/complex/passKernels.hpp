#pragma once
// The four out-of-place kernels of a first pass (plain and scaled, forward and backward) and the
// row twiddle pair of a last pass, copied out of the kernel tables when a plan is built.
#include <cstdint>

#include "kernels/types.hpp"

namespace kelo::fft {

struct FirstPassKernels {
  OoplaceKernel forward;
  OoplaceKernel backward;
  OoplaceKernel forwardScaled;
  OoplaceKernel backwardScaled;

  explicit FirstPassKernels(std::int64_t radix);

  // The kernel of one operation: scaled when scale is not null.
  template <bool Backward>
  OoplaceKernel pick(const Real* scale) const {
    if constexpr (Backward) return scale ? backwardScaled : backward;
    else return scale ? forwardScaled : forward;
  }
};

struct RowPassKernels {
  RowTwiddlePassFn forward;
  RowTwiddlePassFn backward;

  explicit RowPassKernels(std::int64_t radix);

  template <bool Backward>
  RowTwiddlePassFn pick() const {
    return Backward ? backward : forward;
  }
};

}  // namespace kelo::fft

#pragma once
// The kernels a plan copies out of the kernel tables when it is built: the plain and scaled
// kernels of one placement (a direct plan, a vector-mode direct plan, the first pass of a
// multi-pass plan), the plain and twiddled kernels of a later column pass, and the row twiddle
// pair of a last pass.
#include <cstdint>

#include "kernels/types.hpp"
#include "simd/precision.hpp"

namespace kelo::fft {

template <class Kernel>
struct KernelQuad {
  Kernel forward;
  Kernel backward;
  Kernel forwardScaled;
  Kernel backwardScaled;

  // The kernel of one operation: scaled when scale is not null.
  template <bool Backward>
  Kernel pick(const Real* scale) const {
    if constexpr (Backward) return scale ? backwardScaled : backward;
    else return scale ? forwardScaled : forward;
  }
};

// The direct kernels of length n; the plain and scaled vector kernels of a radix.
template <class Kernel>
KernelQuad<Kernel> directQuad(std::int64_t n);
template <class Kernel>
KernelQuad<Kernel> vectorQuad(std::int64_t radix);

template <class Kernel>
struct TwiddledPassKernels {
  Kernel forward;
  Kernel backward;
  Kernel forwardTwiddled;
  Kernel backwardTwiddled;

  explicit TwiddledPassKernels(std::int64_t radix);

  template <bool Backward>
  Kernel plain() const {
    return Backward ? backward : forward;
  }
  template <bool Backward>
  Kernel twiddled() const {
    return Backward ? backwardTwiddled : forwardTwiddled;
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

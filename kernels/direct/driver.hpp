#pragma once
// The batch loop shared by every direct kernel, and the eight named variants of a length.
//
// A length is a class template Body<T, Backward, Scaled>: constructed once per call from the scale
// (1 when unscaled; the pointer is then never read), it transforms one transform from `in` to
// `out`, reading all of its input before it writes any output, so in == out is an in-place call.
#include <cstdint>

#include "kernels/direct/kernels.hpp"
#include "simd/simd.hpp"

namespace kelo::fft::direct {

template <template <class, bool, bool> class Body, bool Forward, bool Scaled>
void runOoplace(std::int64_t count, std::int64_t idist, std::int64_t odist, const Real* scale,
                const Real* in, Real* out) {
  if (count < 1) return;
  const Body<Real, !Forward, Scaled> body(Scaled ? *scale : Real(1));
  for (std::int64_t t = 0; t < count; ++t) {
    body(in, out);
    in += idist;
    out += odist;
  }
}

// A body whose in-place form does nothing (the unscaled length-1 transform) says so by kIdentity.
template <class B>
constexpr bool isIdentity() {
  if constexpr (requires { B::kIdentity; }) return B::kIdentity;
  else return false;
}

template <template <class, bool, bool> class Body, bool Forward, bool Scaled>
void runInplace(std::int64_t count, std::int64_t dist, const Real* scale, Real* data) {
  if constexpr (!isIdentity<Body<Real, !Forward, Scaled>>())
    runOoplace<Body, Forward, Scaled>(count, dist, dist, scale, data, data);
}

}  // namespace kelo::fft::direct

#define KELO_DIRECT_PAIR(n, Name, forward, scaled, ...)                                               \
  void directKernel##n##Name##Inplace(std::int64_t count, std::int64_t dist, const Real* scale,      \
                                      Real* data) {                                                   \
    direct::runInplace<__VA_ARGS__, forward, scaled>(count, dist, scale, data);                             \
  }                                                                                                   \
  void directKernel##n##Name##Ooplace(std::int64_t count, std::int64_t idist, std::int64_t odist,    \
                                      const Real* scale, const Real* in, Real* out) {                 \
    direct::runOoplace<__VA_ARGS__, forward, scaled>(count, idist, odist, scale, in, out);                  \
  }

// The eight kernels directKernel<n>{Bwd,Fwd}[Scaled]{Inplace,Ooplace} of one length.
#define KELO_DIRECT_KERNELS(n, ...)                         \
  namespace kelo::fft {                                     \
  KELO_DIRECT_PAIR(n, Bwd, false, false, __VA_ARGS__)       \
  KELO_DIRECT_PAIR(n, BwdScaled, false, true, __VA_ARGS__)  \
  KELO_DIRECT_PAIR(n, Fwd, true, false, __VA_ARGS__)        \
  KELO_DIRECT_PAIR(n, FwdScaled, true, true, __VA_ARGS__)   \
  }

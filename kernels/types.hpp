#pragma once
// Function types of the kernels and the entries of their constant tables.
#include <cstdint>

#include "simd/precision.hpp"

namespace kelo::fft {

// (count, dist, scale or twiddles, data): transforms or passes in place.
using InplaceKernel = void (*)(std::int64_t count, std::int64_t dist, const Real* scaleOrTwiddles, Real* data);
// (count, idist, odist, scale or twiddles, in, out): the same out of place; in is never written.
using OoplaceKernel = void (*)(std::int64_t count, std::int64_t idist, std::int64_t odist,
                               const Real* scaleOrTwiddles, const Real* in, Real* out);

// One entry of a kernel table: even variants are in place, odd ones out of place.
union KernelEntry {
  InplaceKernel inplace;
  OoplaceKernel ooplace;
};

// (rows, outStride, twiddles, in, out): a row twiddle pass, out of place.
using RowTwiddlePassFn = void (*)(std::int64_t rows, std::int64_t outStride, const Real* twiddles, const Real* in,
                                  Real* out);

}  // namespace kelo::fft

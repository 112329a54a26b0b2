#pragma once
// The pointwise passes of the chirp-z plans. Counts are complex values; pointers are interleaved
// complex data without alignment; x[j; s] is the complex value at x + j·s scalars. The chirp is
// read in whole vectors up to ceil(n, L) values, the filter and the work buffer up to M, a
// multiple of L.
#include <cstdint>

#include "simd/precision.hpp"

namespace kelo::fft {

// work_j = src_j · conj(c_j) (Fwd) or src_j · c_j (Bwd) for j < n; work_j = 0 for n <= j < M.
void bluesteinPreFwd(std::int64_t n, std::int64_t M, const Real* chirp, const Real* src,
                     Real* work);
void bluesteinPreBwd(std::int64_t n, std::int64_t M, const Real* chirp, const Real* src,
                     Real* work);
void bluesteinPreStridedFwd(std::int64_t n, std::int64_t stride, std::int64_t M,
                            const Real* chirp, const Real* src, Real* work);
void bluesteinPreStridedBwd(std::int64_t n, std::int64_t stride, std::int64_t M,
                            const Real* chirp, const Real* src, Real* work);

// work_k = work_k · F_k (Fwd) or work_k · conj(F_k) (Bwd) for k < M.
void bluesteinFilterFwd(std::int64_t M, const Real* filter, Real* work);
void bluesteinFilterBwd(std::int64_t M, const Real* filter, Real* work);

// dst_k = work_k · conj(c_k) (Fwd) or work_k · c_k (Bwd) for k < n; nothing else is written.
void bluesteinPostFwd(std::int64_t n, const Real* chirp, const Real* work, Real* dst);
void bluesteinPostBwd(std::int64_t n, const Real* chirp, const Real* work, Real* dst);
void bluesteinPostStridedFwd(std::int64_t n, std::int64_t stride, const Real* chirp,
                             const Real* work, Real* dst);
void bluesteinPostStridedBwd(std::int64_t n, std::int64_t stride, const Real* chirp,
                             const Real* work, Real* dst);

}  // namespace kelo::fft

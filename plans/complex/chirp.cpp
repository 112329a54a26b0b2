/*
 * Multiplies complex arrays pointwise for the stages of a chirp-z transform, which computes a
 * length-n transform as a convolution of length M. The pre step fills the work buffer with input
 * times chirp and pads it with zeros, the filter step multiplies the transformed buffer, and the
 * post step applies the chirp to the result. The caller transforms the buffer before and after the
 * filter step. Templates fix the conjugation at compile time, and the exported functions map each
 * direction to it.
 */
#include "plans/complex/chirp.hpp"

#include <cstring>

#include "simd/simd.hpp"

namespace kelo::fft {
namespace {

using W = simd::Vec<Real, 512>;

// x·c, or x·conj(c) when Conj, for an interleaved register c of factors.
template <bool Conj>
KELO_INLINE W times(W x, W c) {
  // For x = 1 + 2i and c = 3 + 4i the plain product is -5 + 10i and the conjugated one 11 + 2i.
  const auto factor = simd::makeTwiddle(simd::dupReal(c), simd::dupImag(c));
  if constexpr (Conj) return simd::cmulConj(x, factor);
  else return simd::cmul(x, factor);
}

// L complex values through the stride, or the first `count` of them with zeros after.
KELO_INLINE W gatherLanes(const Real* src, std::int64_t stride, std::int64_t count) {
  // Lanes past count keep these zeros, so a short last group reads nothing beyond the source's
  // last element.
  alignas(64) Real lanes[V] = {};
  for (std::int64_t l = 0; l < count; ++l) {
    lanes[2 * l] = src[l * stride];
    lanes[2 * l + 1] = src[l * stride + 1];
  }
  return simd::load<512>(lanes);
}

// Writes back only the first count lanes, leaving the gaps between strided elements untouched.
KELO_INLINE void scatterLanes(W x, std::int64_t stride, std::int64_t count, Real* dst) {
  alignas(64) Real lanes[V];
  simd::store(lanes, x);
  for (std::int64_t l = 0; l < count; ++l) {
    dst[l * stride] = lanes[2 * l];
    dst[l * stride + 1] = lanes[2 * l + 1];
  }
}

// Zeros from ceil(n, L) up to M.
void zeroTail(std::int64_t n, std::int64_t M, Real* work) {
  // The last partial register already stored zeros up to this rounded count. With L = 8, n = 13
  // and M = 32, filled is 16 and values 16 to 31 are cleared here.
  const std::int64_t filled = (n + L - 1) / L * L;
  if (M > filled)
    std::memset(work + 2 * filled, 0, static_cast<std::size_t>(2 * (M - filled)) * sizeof(Real));
}

template <bool Conj>
void pre(std::int64_t n, std::int64_t M, const Real* chirp, const Real* src, Real* work) {
  std::int64_t j = 0;
  for (; j + L <= n; j += L)
    simd::store(work + 2 * j, times<Conj>(simd::load<512>(src + 2 * j), simd::load<512>(chirp + 2 * j)));
  if (j < n) {
    // The partial load counts scalars, not complex values, and keeps the read inside src. The
    // chirp is padded to whole registers, so it can be loaded in full.
    const W x = simd::loadFirst<512>(src + 2 * j, static_cast<int>(2 * (n - j)));
    simd::store(work + 2 * j, times<Conj>(x, simd::load<512>(chirp + 2 * j)));
  }
  zeroTail(n, M, work);
}

template <bool Conj>
void preStrided(std::int64_t n, std::int64_t stride, std::int64_t M, const Real* chirp,
                const Real* src, Real* work) {
  for (std::int64_t j = 0; j < n; j += L) {
    const W x = gatherLanes(src + j * stride, stride, n - j < L ? n - j : L);
    simd::store(work + 2 * j, times<Conj>(x, simd::load<512>(chirp + 2 * j)));
  }
  zeroTail(n, M, work);
}

template <bool Conj>
void filter(std::int64_t M, const Real* f, Real* work) {
  // There is no tail loop: M must be a multiple of L, or the last store would run past the buffer.
  for (std::int64_t k = 0; k < M; k += L)
    simd::store(work + 2 * k, times<Conj>(simd::load<512>(work + 2 * k), simd::load<512>(f + 2 * k)));
}

template <bool Conj>
void post(std::int64_t n, const Real* chirp, const Real* work, Real* dst) {
  std::int64_t k = 0;
  for (; k + L <= n; k += L)
    simd::store(dst + 2 * k, times<Conj>(simd::load<512>(work + 2 * k), simd::load<512>(chirp + 2 * k)));
  if (k < n) {
    // Work and chirp are readable to the end of the register, but dst may hold another transform
    // right after n. For n = 13 and L = 8 only 10 scalars are stored.
    const W y = times<Conj>(simd::load<512>(work + 2 * k), simd::load<512>(chirp + 2 * k));
    simd::storeFirst(dst + 2 * k, y, static_cast<int>(2 * (n - k)));
  }
}

template <bool Conj>
void postStrided(std::int64_t n, std::int64_t stride, const Real* chirp, const Real* work,
                 Real* dst) {
  for (std::int64_t k = 0; k < n; k += L) {
    const W y = times<Conj>(simd::load<512>(work + 2 * k), simd::load<512>(chirp + 2 * k));
    scatterLanes(y, stride, n - k < L ? n - k : L, dst + k * stride);
  }
}

}  // namespace

// Forward conjugates the chirp both here and in the post step, since jk = (j² + k² - (k - j)²) /
// 2. For j = 2 and k = 3 that is (4 + 9 - 1) / 2 = 6; the (k - j)² term is left to the filter.
void bluesteinPreFwd(std::int64_t n, std::int64_t M, const Real* chirp, const Real* src,
                     Real* work) {
  pre<true>(n, M, chirp, src, work);
}
void bluesteinPreBwd(std::int64_t n, std::int64_t M, const Real* chirp, const Real* src,
                     Real* work) {
  pre<false>(n, M, chirp, src, work);
}
void bluesteinPreStridedFwd(std::int64_t n, std::int64_t stride, std::int64_t M,
                            const Real* chirp, const Real* src, Real* work) {
  preStrided<true>(n, stride, M, chirp, src, work);
}
void bluesteinPreStridedBwd(std::int64_t n, std::int64_t stride, std::int64_t M,
                            const Real* chirp, const Real* src, Real* work) {
  preStrided<false>(n, stride, M, chirp, src, work);
}
// The conjugation is reversed against the pre and post steps because that term has the opposite
// sign. Backward conjugates the same stored values, so one filter table serves both directions.
void bluesteinFilterFwd(std::int64_t M, const Real* filterValues, Real* work) {
  filter<false>(M, filterValues, work);
}
void bluesteinFilterBwd(std::int64_t M, const Real* filterValues, Real* work) {
  filter<true>(M, filterValues, work);
}
void bluesteinPostFwd(std::int64_t n, const Real* chirp, const Real* work, Real* dst) {
  post<true>(n, chirp, work, dst);
}
void bluesteinPostBwd(std::int64_t n, const Real* chirp, const Real* work, Real* dst) {
  post<false>(n, chirp, work, dst);
}
void bluesteinPostStridedFwd(std::int64_t n, std::int64_t stride, const Real* chirp,
                             const Real* work, Real* dst) {
  postStrided<true>(n, stride, chirp, work, dst);
}
void bluesteinPostStridedBwd(std::int64_t n, std::int64_t stride, const Real* chirp,
                             const Real* work, Real* dst) {
  postStrided<false>(n, stride, chirp, work, dst);
}

}  // namespace kelo::fft

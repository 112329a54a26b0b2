/*
 * Splits a contiguous length into one to three factors, ending in a row radix whenever there is
 * more than one. A split table is asked first, then the direct lengths; the rest is searched by
 * size, as two factors below 4096 or around a radix-16 recursion from there on, with three factors
 * as the shared fallback. A result of 0 appends nothing, and the factor list builder then tries
 * Bluestein, whose convolution length is split here too.
 */
#include <bit>

#include "factory/factorizers.hpp"
#include "factory/radixSets.hpp"
#include "factory/splitEntry.hpp"
#include "simd/precision.hpp"

namespace kelo::fft {
namespace {

constexpr std::int64_t kLargestRadix = vectorRadices.back();

// A split whose last factor is a multiple of L beats one whose last factor is not; otherwise the
// smaller sum wins.
bool better(std::int64_t t, std::int64_t sum, std::int64_t bestT, std::int64_t bestSum) {
  // Alignment outranks the sum: with L = 8, a last factor of 16 beats one of 12 even when its sum
  // is larger.
  const bool aligned = t % L == 0, bestAligned = bestT % L == 0;
  if (aligned != bestAligned) return aligned;
  return sum < bestSum;
}

int twoFactors(std::int64_t n, FactorList* out) {
  std::int64_t bestT = 0, bestQ = 0;
  for (std::int32_t t : rowTwiddlePassRadices) {
    if (n % t != 0) continue;
    const std::int64_t q = n / t;
    if (isVectorRadix(q) && (bestT == 0 || better(t, t + q, bestT, bestT + bestQ))) {
      bestT = t;
      bestQ = q;
    }
  }
  if (bestT == 0) return 0;
  return emitFactors(out, {static_cast<std::int32_t>(bestQ), static_cast<std::int32_t>(bestT)});
}

// n = c * 2^p with c = 8 .. 15: a first pass, a radix-16 recursion and a last pass of 16, 32 or 64.
int radix16Form(std::int64_t n, FactorList* out) {
  // At most one c fits, because 8 to 15 spans less than a doubling, so the first hit can return.
  // For n = 6144, c = 12 leaves 512 = 2^9, so p = 5, k = 1 and the split is 24 * 16 * 16. Callers
  // must pass n >= 4096: then n / c is at least 512 and k at least 1, while a smaller n could
  // yield 16^0, which the list check refuses.
  for (std::int64_t c = 8; c <= 15; ++c) {
    if (n % c != 0 || !std::has_single_bit(static_cast<std::uint64_t>(n / c))) continue;
    const int p = std::countr_zero(static_cast<std::uint64_t>(n / c)) - 4;
    const std::int32_t k = static_cast<std::int32_t>(p / 4);
    std::int64_t first = 2 * c, last = 16;
    switch (p % 4) {
      case 0: first = c; break;
      case 1: break;
      case 2: last = 32; break;
      // The remaining factor 8 is shared between both ends: 20480 (c = 10) becomes 40 * 16 * 32,
      // and 22528 (c = 11) becomes 22 * 16 * 64.
      default:
        first = c <= 10 ? 4 * c : 2 * c;
        last = c <= 10 ? 32 : 64;
        break;
    }
    return emitFactors(out, {static_cast<std::int32_t>(first), powerWord(16, k),
                             static_cast<std::int32_t>(last)});
  }
  return 0;
}

int threeFactors(std::int64_t n, FactorList* out) {
  if (n > 262144) return 0;
  std::int64_t bestT = 0, bestI = 0, bestJ = 0;
  for (std::int32_t t : rowTwiddlePassRadices) {
    if (n % t != 0) continue;
    const std::int64_t rest = n / t;
    if (rest > kLargestRadix * kLargestRadix) continue;
    for (std::int32_t I : vectorRadices) {
      // When I * kLargestRadix < rest, the partner J would exceed the largest radix, so the
      // division is spared.
      if (I == 1 || I * kLargestRadix < rest || rest % I != 0) continue;
      const std::int64_t J = rest / I;
      if (!isVectorRadix(J)) continue;
      // Ascending t and I make the later candidate lose every tie.
      if (bestT == 0 || better(t, t + I + J, bestT, bestT + bestI + bestJ)) {
        bestT = t;
        bestI = I;
        bestJ = J;
      }
    }
  }
  if (bestT == 0) return 0;
  return emitFactors(out, {static_cast<std::int32_t>(bestJ), static_cast<std::int32_t>(bestI),
                           static_cast<std::int32_t>(bestT)});
}

}  // namespace

int factorizeContiguous(std::int64_t n, FactorList* out) {
  if (const SplitEntry* e = findContiguousSplit(n)) return emitSplit(*e, out);
  if (n <= 16 * L && isDirectSize(n)) return emitFactors(out, {static_cast<std::int32_t>(n)});
  if (n < 4096) {
    if (int c = twoFactors(n, out)) return c;
  } else if (int c = radix16Form(n, out)) {
    return c;
  }
  return threeFactors(n, out);
}

}  // namespace kelo::fft

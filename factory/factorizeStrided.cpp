/*
 * Splits a length for passes that run across columns, so every factor is a vector radix or a power
 * of 16. The split table comes first, then a single radix for lengths up to 64, a radix-16 form
 * from 4096 on, and searches for the smallest sum of two or three radices. When all of them give
 * 0, nothing is appended and the factor list builder falls back to Bluestein over a contiguous
 * length.
 */
#include <bit>

#include "factory/factorizers.hpp"
#include "factory/radixSets.hpp"
#include "factory/splitEntry.hpp"
#include "simd/precision.hpp"

namespace kelo::fft {
namespace {

constexpr std::int64_t kLargestRadix = vectorRadices.back();

// Cost of a radix as the first or last pass of a radix-16 form.
std::int64_t passCost(std::int64_t r) { return std::max(2 * (16 / r), r / 16); }

// k >= 1 when v = 16^k, else 0.
std::int32_t powerOf16(std::int64_t v) {
  // Refusing v below 16 also refuses 1 = 16^0, so 0 can stand for no recursion. 256 has 8 trailing
  // zero bits and gives 2; 128 has 7 and gives 0.
  if (v < 16 || !std::has_single_bit(static_cast<std::uint64_t>(v))) return 0;
  const int bits = std::countr_zero(static_cast<std::uint64_t>(v));
  return bits % 4 == 0 ? static_cast<std::int32_t>(bits / 4) : 0;
}

// n = r1 * 16^k * r2 with r1 >= L, r2 a multiple of L not above r1, at the least pass cost.
int radix16Form(std::int64_t n, FactorList* out) {
  std::int64_t best = 512, bestR1 = 0, bestR2 = 0;
  std::int32_t bestK = 0;
  for (std::int32_t r1 : vectorRadices) {
    if (r1 < L || n % r1 != 0) continue;
    const std::int64_t m = n / r1;
    // r2 becomes the pass after the recursion, which needs a multiple of L. For n = 4096, 16 * 16
    // * 16 costs 2 + 2 = 4 and beats 32 * 16 * 8 at 2 + 4 = 6.
    for (std::int64_t r2 = L; r2 <= r1; r2 += L) {
      if (!isVectorRadix(r2) || m % r2 != 0) continue;
      const std::int32_t k = powerOf16(m / r2);
      if (k == 0) continue;
      const std::int64_t cost = passCost(r1) + passCost(r2);
      if (cost < best) {
        best = cost;
        bestR1 = r1;
        bestR2 = r2;
        bestK = k;
      }
    }
  }
  if (bestK == 0) return 0;
  return emitFactors(out, {static_cast<std::int32_t>(bestR1), powerWord(16, bestK),
                           static_cast<std::int32_t>(bestR2)});
}

int twoRadices(std::int64_t n, FactorList* out) {
  std::int64_t bestR = 0, bestQ = 0;
  for (std::int32_t r : vectorRadices) {
    if (r == 1 || n % r != 0) continue;
    const std::int64_t q = n / r;
    // The strict comparison keeps the first of equal sums. A pair is met with its smaller radix as
    // r first and its mirror image loses the tie, so the larger radix is emitted first.
    if (isVectorRadix(q) && (bestR == 0 || r + q < bestR + bestQ)) {
      bestR = r;
      bestQ = q;
    }
  }
  if (bestR == 0) return 0;
  return emitFactors(out, {static_cast<std::int32_t>(bestQ), static_cast<std::int32_t>(bestR)});
}

int threeRadices(std::int64_t n, FactorList* out) {
  if (n > 262144) return 0;
  std::int64_t bestA = 0, bestB = 0, bestJ = 0;
  for (std::int32_t a : vectorRadices) {
    if (a == 1 || n % a != 0) continue;
    const std::int64_t rest = n / a;
    if (rest > kLargestRadix * kLargestRadix) continue;
    for (std::int32_t b : vectorRadices) {
      if (b == 1 || b * kLargestRadix < rest || rest % b != 0) continue;
      const std::int64_t J = rest / b;
      // Orderings of the same three radices tie as well; the first one met has a <= b <= J, so the
      // list is written in descending order.
      if (isVectorRadix(J) && (bestA == 0 || a + b + J < bestA + bestB + bestJ)) {
        bestA = a;
        bestB = b;
        bestJ = J;
      }
    }
  }
  if (bestA == 0) return 0;
  return emitFactors(out, {static_cast<std::int32_t>(bestJ), static_cast<std::int32_t>(bestB),
                           static_cast<std::int32_t>(bestA)});
}

}  // namespace

int factorizeStrided(std::int64_t n, FactorList* out) {
  if (const SplitEntry* e = findStridedSplit(n)) return emitSplit(*e, out);
  if (n <= 64) {
    // 1 is tested separately because isVectorRadix does not accept it, though it is a valid whole
    // length.
    if (n == 1 || isVectorRadix(n)) return emitFactors(out, {static_cast<std::int32_t>(n)});
  } else if (n >= 4096) {
    if (int c = radix16Form(n, out)) return c;
    // Only 4096 itself still tries two radices after the radix-16 form fails. Above 262144
    // threeRadices gives 0 at once, so such lengths are split by the table or the radix-16 form
    // alone.
    if (n > 4096) return threeRadices(n, out);
  }
  if (int c = twoRadices(n, out)) return c;
  return threeRadices(n, out);
}

}  // namespace kelo::fft

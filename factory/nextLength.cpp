#include <bit>
#include <limits>

#include "factory/factorizers.hpp"
#include "factory/radixSets.hpp"
#include "simd/precision.hpp"

namespace kelo::fft {
namespace {

// Above this bound both factorizers accept only their radix-16 forms, whose lengths are found in
// closed form instead of by stepping.
constexpr std::int64_t kSearchBound = 262144;
constexpr std::uint64_t kMaxLength = std::numeric_limits<std::int64_t>::max();

template <class Accepts>
std::int64_t stepUpTo(std::int64_t n, std::int64_t bound, Accepts accepts) {
  for (std::int64_t x = n; x <= bound; ++x)
    if (accepts(x)) return x;
  return 0;
}

// Smallest c * 2^p >= x with c = 8 .. 15 (x > 2^17).
std::uint64_t nextContiguousRadix16(std::uint64_t x) {
  const int p = static_cast<int>(std::bit_width(x)) - 4;  // x < 16 * 2^p
  const std::uint64_t unit = std::uint64_t{1} << p;
  const std::uint64_t c = (x + unit - 1) / unit;  // 8 .. 16
  return c * unit;
}

// Smallest r1 * 16^k * r2 >= x over the radix pairs of the strided radix-16 form.
std::uint64_t nextStridedRadix16(std::uint64_t x) {
  std::uint64_t best = 0;
  for (std::int32_t r1 : vectorRadices) {
    if (r1 < L) continue;
    for (std::int64_t r2 = L; r2 <= r1; r2 += L) {
      if (!isVectorRadix(r2)) continue;
      std::uint64_t v = static_cast<std::uint64_t>(r1 * r2) * 16;
      while (v < x && v <= kMaxLength / 16) v *= 16;
      if (v >= x && v <= kMaxLength && (best == 0 || v < best)) best = v;
    }
  }
  return best;
}

}  // namespace

std::int64_t nextStridedLength(std::int64_t n) {
  if (std::int64_t x = stepUpTo(n, kSearchBound, [](std::int64_t v) {
        return factorizeStrided(v, nullptr) != 0;
      }))
    return x;
  const std::uint64_t from = static_cast<std::uint64_t>(std::max(n, kSearchBound + 1));
  return static_cast<std::int64_t>(nextStridedRadix16(from));
}

std::int64_t nextContiguousLength(std::int64_t n) {
  if (std::int64_t x = stepUpTo(n, kSearchBound, [](std::int64_t v) {
        return factorizeContiguous(v, nullptr) != 0;
      }))
    return x;
  const std::uint64_t from = static_cast<std::uint64_t>(std::max(n, kSearchBound + 1));
  const std::uint64_t x = nextContiguousRadix16(from);
  return x <= kMaxLength ? static_cast<std::int64_t>(x) : 0;
}

}  // namespace kelo::fft

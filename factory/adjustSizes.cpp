#include "factory/adjustSizes.hpp"

#include <algorithm>
#include <limits>

#include "factory/factorizers.hpp"
#include "factory/requests.hpp"
#include "simd/precision.hpp"

namespace kelo::fft {
namespace {

// Replaces n by the first accepted length from max(n, 1) on; a length with no accepted length
// above it within the signed 64-bit range stays as it is.
bool raise(Dim& d, bool contiguous) {
  const std::int64_t from = std::max<std::int64_t>(d.n, 1);
  const std::int64_t next = contiguous ? nextContiguousLength(from) : nextStridedLength(from);
  if (next == 0 || next == d.n) return false;
  d.n = next;
  return true;
}

// Replaces the even length n by twice the first half length from n/2 on that has a contiguous
// split; leaves it when there is none within the signed 64-bit range.
bool raiseHalf(Dim& d) {
  const std::int64_t half = nextContiguousLength(d.n / 2);
  if (half == 0 || half > std::numeric_limits<std::int64_t>::max() / 2 || 2 * half == d.n)
    return false;
  d.n = 2 * half;
  return true;
}

}  // namespace

bool adjustSizesComplex(std::uint64_t count, Dim* dims, bool ooplace) {
  if (count == 0) return false;
  bool changed = false;
  for (std::uint64_t i = 0; i + 1 < count; ++i) changed |= raise(dims[i], false);
  const std::uint8_t kind = ooplace ? innerKindOoplace(count, dims) : innerKindInplace(count, dims);
  changed |= raise(dims[count - 1], kind == kInnerContiguous);
  return changed;
}

bool adjustSizesReal(std::uint64_t count, Dim* dims) {
  if (count == 0) return false;
  bool changed = false;
  for (std::uint64_t i = 0; i + 1 < count; ++i) changed |= raise(dims[i], false);
  Dim& d = dims[count - 1];
  if (innerKindReal(d.n) != kInnerRealHalf) {
    if (d.n >= 1 && factorizeContiguous(d.n, nullptr) != 0) return changed;
    if (d.n == std::numeric_limits<std::int64_t>::max()) return changed;
    d.n = std::max<std::int64_t>(2 * L + 2, d.n + 1 + (d.n + 1) % 2);
    changed = true;
  }
  return raiseHalf(d) || changed;
}

}  // namespace kelo::fft

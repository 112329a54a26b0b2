#include "factory/adjustSizes.hpp"

#include <algorithm>

#include "factory/factorizers.hpp"
#include "factory/requests.hpp"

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

}  // namespace

bool adjustSizesComplex(std::uint64_t count, Dim* dims, bool ooplace) {
  if (count == 0) return false;
  bool changed = false;
  for (std::uint64_t i = 0; i + 1 < count; ++i) changed |= raise(dims[i], false);
  const std::uint8_t kind = ooplace ? innerKindOoplace(count, dims) : innerKindInplace(count, dims);
  changed |= raise(dims[count - 1], kind == kInnerContiguous);
  return changed;
}

}  // namespace kelo::fft

#include "factory/factorList.hpp"

#include <limits>

#include "core/TwidLayout.hpp"
#include "factory/factorizers.hpp"
#include "factory/requests.hpp"
#include "factory/twidTableSize.hpp"

namespace kelo::fft {
namespace {

bool validRequest(std::uint64_t count, const Dim* dims) {
  for (std::uint64_t i = 0; i < count; ++i)
    if (dims[i].n < 1 || dims[i].istride < 0 || dims[i].ostride < 0) return false;
  return true;
}

// Bluestein's convolution over the first accepted contiguous length from 2n - 1 on.
bool appendBluestein(std::int64_t n, FactorList& out) {
  if (n > std::numeric_limits<std::int64_t>::max() / 2) return false;
  const std::int64_t m = nextContiguousLength(2 * n - 1);
  if (m == 0) return false;
  const std::size_t header = out.size();
  factorizeContiguous(m, &out);
  out[header] |= kBluesteinFlag;
  return true;
}

bool appendDimension(std::int64_t n, bool contiguous, FactorList& out) {
  if (n < 1) return false;
  const int found = contiguous ? factorizeContiguous(n, &out) : factorizeStrided(n, &out);
  return found != 0 || appendBluestein(n, out);
}

}  // namespace

void buildFactorList(std::uint64_t count, const Dim* dims, std::uint8_t innerKind,
                     FactorList& out) {
  const std::size_t start = out.size();
  bool ok = validRequest(count, dims);
  for (std::uint64_t i = 0; ok && i < count; ++i) {
    const bool last = i + 1 == count;
    if (!last || innerKind == kInnerStrided) {
      ok = appendDimension(dims[i].n, false, out);
    } else {
      ok = appendDimension(innerKind == kInnerRealHalf ? dims[i].n / 2 : dims[i].n, true, out);
    }
  }
  if (ok && !twidTableSizeFits(count, dims, innerKind, out.data() + start)) ok = false;
  if (!ok) {
    out.resize(start);
    out.push_back(0);
  }
}

}  // namespace kelo::fft

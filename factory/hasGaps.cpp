#include "factory/hasGaps.hpp"

namespace kelo::fft {
namespace {

// The packed stride p of the dimension just outside the innermost is 2·n of the innermost; each
// step outward multiplies it by that dimension's length. p wraps instead of overflowing: a
// wrapped value matches no stride a request can address.
template <class Packed>
bool gapsWalk(std::uint64_t rank, const Dim* dims, Packed packed) {
  std::uint64_t p = 2 * static_cast<std::uint64_t>(dims[rank - 1].n);
  for (std::uint64_t k = rank - 2; k >= 1; --k) {
    if (!packed(dims[k], p)) return true;
    p *= static_cast<std::uint64_t>(dims[k].n);
  }
  return false;
}

bool packedStride(std::int64_t stride, std::uint64_t p) {
  return stride == 0 || static_cast<std::uint64_t>(stride) == p;
}

}  // namespace

bool hasGapsInplace(std::uint64_t rank, const Dim* dims) {
  return gapsWalk(rank, dims, [](const Dim& d, std::uint64_t p) {
    return packedStride(d.istride, p) && d.ostride == 0;
  });
}

bool hasGapsOoplace(std::uint64_t rank, const Dim* dims) {
  return gapsWalk(rank, dims, [](const Dim& d, std::uint64_t p) {
    return packedStride(d.istride, p) && packedStride(d.ostride, p);
  });
}

}  // namespace kelo::fft

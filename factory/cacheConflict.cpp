#include "factory/cacheConflict.hpp"

#include <numeric>

#include "factory/requests.hpp"
#include "simd/precision.hpp"

namespace kelo::fft {
namespace {

constexpr std::int64_t kMinConflictStride = std::int64_t{16384} * V;  // 1 MiB of scalars

// The rest of both tests once the stride s is known: at least 1 MiB, whole 64-byte lines, and
// few cache positions: modulus / gcd(modulus, s) below 8 (modulus 0: always).
bool conflictingStride(std::int64_t s, std::uint32_t modulus) {
  if (s < kMinConflictStride || s % V != 0) return false;
  if (modulus == 0) return true;
  const std::uint64_t g = std::gcd(std::uint64_t{modulus}, static_cast<std::uint64_t>(s));
  return modulus / g < 8;
}

// The outer stride of a three-dimensional request on one side (its three strides): the given
// one, else the middle length times the middle stride, else the packed extent of the inner two
// dimensions. Products wrap instead of overflowing; a wrapped value is no conflict.
std::int64_t outerStride(const Dim* dims, std::int64_t Dim::*stride) {
  if (dims[0].*stride != 0) return dims[0].*stride;
  const auto n1 = static_cast<std::uint64_t>(dims[1].n);
  if (dims[1].*stride != 0)
    return static_cast<std::int64_t>(n1 * static_cast<std::uint64_t>(dims[1].*stride));
  const auto inner = static_cast<std::uint64_t>(dims[2].*stride != 0 ? dims[2].*stride : 2);
  return static_cast<std::int64_t>(n1 * static_cast<std::uint64_t>(dims[2].n) * inner);
}

}  // namespace

bool cacheConflict1d(bool outOfPlace, const Dim& dim, const Dim& batch, std::uint32_t modulus) {
  if (!unitComplexStride(batch.istride)) return false;
  if (outOfPlace && !unitComplexStride(batch.ostride)) return false;
  if (static_cast<std::uint64_t>(batch.n) < 4u * V) return false;
  if (dim.istride == 0) return false;
  if (outOfPlace && (dim.ostride == 0 || dim.ostride % V != 0)) return false;
  return conflictingStride(dim.istride, modulus);
}

bool cacheConflict3dInplace(const Dim* dims, std::int64_t innerLength, std::uint32_t modulus) {
  return innerLength >= 4 * V && conflictingStride(outerStride(dims, &Dim::istride), modulus);
}

bool cacheConflict3dOoplace(const Dim* dims, std::int64_t innerLength, std::uint32_t modulus) {
  return innerLength >= 4 * V && outerStride(dims, &Dim::ostride) % V == 0 &&
         conflictingStride(outerStride(dims, &Dim::istride), modulus);
}

}  // namespace kelo::fft

#include "factory/cacheConflict.hpp"

#include <numeric>

#include "factory/requests.hpp"
#include "simd/precision.hpp"

namespace kelo::fft {
bool cacheConflict1d(bool outOfPlace, const Dim& dim, const Dim& batch, std::uint32_t modulus) {
  const std::int64_t s = dim.istride;
  if (!unitComplexStride(batch.istride)) return false;
  if (outOfPlace && !unitComplexStride(batch.ostride)) return false;
  if (static_cast<std::uint64_t>(batch.n) < 4u * V) return false;
  if (s == 0 || s < std::int64_t{16384} * V || s % V != 0) return false;
  if (outOfPlace && (dim.ostride == 0 || dim.ostride % V != 0)) return false;
  if (modulus == 0) return true;
  const std::uint64_t g = std::gcd(std::uint64_t{modulus}, static_cast<std::uint64_t>(s));
  return modulus / g < 8;
}

}  // namespace kelo::fft

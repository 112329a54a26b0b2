#pragma once
// Calling one variant of a direct kernel the way the plans do, from a test.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "kernels/direct/kernels.hpp"
#include "tests/support/reference.hpp"

namespace kelo::test {

using fft::Real;

inline const char* variantName(int v) {
  static const char* const names[8] = {"BwdInplace",       "BwdOoplace",      "BwdScaledInplace",
                                       "BwdScaledOoplace", "FwdInplace",      "FwdOoplace",
                                       "FwdScaledInplace", "FwdScaledOoplace"};
  return names[v];
}

struct Variant {
  int v = 0;
  bool forward() const { return (v & fft::kVariantForward) != 0; }
  bool scaled() const { return (v & fft::kVariantScaled) != 0; }
  bool ooplace() const { return (v & fft::kVariantOoplace) != 0; }
  int sign() const { return forward() ? -1 : +1; }
};

// Position of length n in directSizes, or -1.
inline int directIndex(std::int32_t n) {
  for (std::size_t i = 0; i < fft::directSizes.size(); ++i)
    if (fft::directSizes[i] == n) return static_cast<int>(i);
  return -1;
}

// Runs variant v of length n: in place on `out` (which the caller has filled) with distance odist,
// or out of place from `in`.
inline void runDirect(std::int32_t n, Variant var, std::int64_t count, std::int64_t idist, std::int64_t odist,
                      const Real* scale, const Real* in, Real* out) {
  const fft::KernelEntry e = fft::directKernels[8 * static_cast<std::size_t>(directIndex(n)) + var.v];
  if (var.ooplace()) e.ooplace(count, idist, odist, scale, in, out);
  else e.inplace(count, odist, scale, out);
}

// n random complex values with parts in [-1, 1), as scalars of Real.
inline std::vector<Real> randomTransform(std::int64_t n, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<Real> x(static_cast<std::size_t>(2 * n));
  for (auto& v : x) v = static_cast<Real>(u(rng));
  return x;
}

}  // namespace kelo::test

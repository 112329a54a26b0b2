#pragma once
// Exact reference transforms for the tests. Short lengths use the definition with roots of unity
// from exact integer angle reduction; long lengths use a long-double FFT, whose error is far below
// that of any precision under test.
#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

namespace kelo::test {

using Cx = std::complex<long double>;

// exp(sign · 2πi · m / n), m reduced modulo n and to the first octant in integers.
Cx unitRoot(std::int64_t m, std::int64_t n, int sign);

// The DFT y_k = Σ_j x_j exp(sign · 2πi · jk / n); sign = -1 forward, +1 backward.
std::vector<Cx> referenceDft(const std::vector<Cx>& x, int sign);

// The DFT over every dimension of values stored in row-major order, lengths outermost first.
std::vector<Cx> referenceDftNd(const std::vector<Cx>& x, const std::vector<std::int64_t>& lengths,
                               int sign);

// n complex values read from interleaved scalars at x + j·stride (stride in scalars).
template <class T>
std::vector<Cx> gather(const T* x, std::int64_t n, std::int64_t stride = 2) {
  std::vector<Cx> v(static_cast<std::size_t>(n));
  for (std::int64_t j = 0; j < n; ++j)
    v[static_cast<std::size_t>(j)] = Cx(static_cast<long double>(x[j * stride]),
                                        static_cast<long double>(x[j * stride + 1]));
  return v;
}

// Unit roundoff of T.
template <class T>
constexpr long double unitRoundoff() {
  if constexpr (sizeof(T) == 2) return 1.0L / 2048;        // 2^-11
  else if constexpr (sizeof(T) == 4) return 1.0L / 16777216;  // 2^-24
  else return 0x1p-53L;
}

struct Error {
  long double rms = 0;  // ‖y - ref‖₂ / ‖ref‖₂
  long double max = 0;  // max_k |y_k - ref_k| / (‖ref‖₂ / √n)
};

Error compare(const std::vector<Cx>& y, const std::vector<Cx>& ref);

// What a correct transform of length n in precision T stays within, for inputs of unit size:
// a small constant times the unit roundoff times (log2 n + 1). The max-error bound allows for
// the spread of individual outputs around the RMS.
template <class T>
long double rmsBound(std::int64_t n, long double factor = 1) {
  return 3 * factor * unitRoundoff<T>() * (std::log2(static_cast<long double>(n)) + 1);
}
template <class T>
long double maxBound(std::int64_t n, long double factor = 1) {
  return 4 * rmsBound<T>(n, factor) + 8 * factor * unitRoundoff<T>();
}

}  // namespace kelo::test

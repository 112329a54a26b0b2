#include "tests/support/reference.hpp"

#include <fftw3.h>

#include <algorithm>
#include <mutex>
#include <numbers>
#include <stdexcept>

namespace kelo::test {

__extension__ typedef __int128 Wide;

Cx unitRoot(std::int64_t m, std::int64_t n, int sign) {
  // Reduce to r in [0, n), then by symmetry to an angle of at most π/4, so that the long-double
  // sine and cosine are evaluated only where they are accurate to the last bit or so.
  std::int64_t r = m % n;
  if (r < 0) r += n;
  // angle = 2π r / n; work in units of n/8 (octants) with exact integer comparisons.
  const Wide r8 = static_cast<Wide>(r) * 8;
  const int octant = static_cast<int>(r8 / n);
  const Wide rem = r8 - static_cast<Wide>(octant) * n;  // in [0, n)
  // Angle within the octant, as a fraction of π/4: rem / n; mirrored octants use (n - rem) / n.
  const bool mirrored = octant % 2 == 1;
  const long double frac =
      static_cast<long double>(mirrored ? static_cast<Wide>(n) - rem : rem) / static_cast<long double>(n);
  const long double a = frac * (std::numbers::pi_v<long double> / 4);
  long double c = std::cos(a), s = std::sin(a);
  if (mirrored) std::swap(c, s);  // odd octant: the angle is (octant + 1)·π/4 - a
  // Rotate by the quadrant, octants 2q and 2q + 1 alike once the odd ones are mirrored.
  long double x, y;
  switch (octant / 2) {
    case 0: x = c; y = s; break;
    case 1: x = -s; y = c; break;
    case 2: x = -c; y = -s; break;
    default: x = s; y = -c; break;
  }
  return {x, sign < 0 ? -y : y};
}

namespace {

constexpr std::size_t kDirectLimit = 256;  // longer lengths go through the long-double FFT

std::vector<Cx> unitRoots(std::int64_t n, int sign) {
  std::vector<Cx> roots(static_cast<std::size_t>(n));
  for (std::int64_t k = 0; k < n; ++k) roots[static_cast<std::size_t>(k)] = unitRoot(k, n, sign);
  return roots;
}

// roots: the n roots of unity of the direction.
std::vector<Cx> directDft(const std::vector<Cx>& x, const std::vector<Cx>& roots) {
  const auto n = static_cast<std::int64_t>(x.size());
  std::vector<Cx> y(x.size());
  for (std::int64_t k = 0; k < n; ++k) {
    Cx acc = 0;
    std::int64_t idx = 0;
    for (std::int64_t j = 0; j < n; ++j) {
      acc += x[static_cast<std::size_t>(j)] * roots[static_cast<std::size_t>(idx)];
      idx += k;
      if (idx >= n) idx -= n;
    }
    y[static_cast<std::size_t>(k)] = acc;
  }
  return y;
}

std::mutex fftwMutex;  // the long-double FFT's planner is not thread-safe

std::vector<Cx> fastDft(const std::vector<Cx>& x, int sign) {
  const int n = static_cast<int>(x.size());
  std::vector<Cx> y(x.size());
  std::vector<Cx> in(x);
  fftwl_plan plan;
  {
    std::lock_guard<std::mutex> lock(fftwMutex);
    plan = fftwl_plan_dft_1d(n, reinterpret_cast<fftwl_complex*>(in.data()),
                             reinterpret_cast<fftwl_complex*>(y.data()),
                             sign < 0 ? FFTW_FORWARD : FFTW_BACKWARD, FFTW_ESTIMATE);
  }
  if (!plan) throw std::runtime_error("long-double FFT planning failed");
  fftwl_execute(plan);
  std::lock_guard<std::mutex> lock(fftwMutex);
  fftwl_destroy_plan(plan);
  return y;
}

}  // namespace

std::vector<Cx> referenceDft(const std::vector<Cx>& x, int sign) {
  return x.size() <= kDirectLimit ? directDft(x, unitRoots(static_cast<std::int64_t>(x.size()), sign))
                                 : fastDft(x, sign);
}

std::vector<Cx> referenceDftNd(const std::vector<Cx>& x, const std::vector<std::int64_t>& lengths,
                               int sign) {
  std::vector<Cx> y(x), line;
  // Along each dimension in turn: lines of n values `step` apart, one per other index.
  std::int64_t step = 1;
  for (auto n = lengths.rbegin(); n != lengths.rend(); step *= *n, ++n) {
    const std::int64_t block = step * *n;
    const std::vector<Cx> roots =
        *n <= static_cast<std::int64_t>(kDirectLimit) ? unitRoots(*n, sign) : std::vector<Cx>();
    for (std::int64_t base = 0; base < static_cast<std::int64_t>(y.size()); base += block)
      for (std::int64_t c = 0; c < step; ++c) {
        line.clear();
        for (std::int64_t j = 0; j < *n; ++j) line.push_back(y[static_cast<std::size_t>(base + c + j * step)]);
        line = *n <= static_cast<std::int64_t>(kDirectLimit) ? directDft(line, roots)
                                                             : fastDft(line, sign);
        for (std::int64_t j = 0; j < *n; ++j) y[static_cast<std::size_t>(base + c + j * step)] = line[static_cast<std::size_t>(j)];
      }
  }
  return y;
}

Error compare(const std::vector<Cx>& y, const std::vector<Cx>& ref) {
  long double num = 0, den = 0, worst = 0;
  for (std::size_t k = 0; k < ref.size(); ++k) {
    const long double d = std::abs(y[k] - ref[k]);
    num += d * d;
    den += std::norm(ref[k]);
    worst = std::max(worst, d);
  }
  Error e;
  if (den == 0) {
    e.rms = std::sqrt(num);
    e.max = worst;
    return e;
  }
  e.rms = std::sqrt(num / den);
  e.max = worst / std::sqrt(den / static_cast<long double>(ref.size()));
  return e;
}

}  // namespace kelo::test

#include "core/TwiddleWriters.hpp"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "core/TwidLayout.hpp"

namespace kelo::fft {
namespace {

__extension__ typedef unsigned __int128 u128;

struct Root {
  long double re, im;
};

// exp(+2*pi*i*a/N) for any a: the angle is reduced exactly in integers to one octant, evaluated
// there in long double, and placed by symmetry.
Root unitRoot(u128 a, u128 N) {
  a %= N;
  const u128 scaled = 4 * a;  // quarter turns times N
  const unsigned quadrant = static_cast<unsigned>(scaled / N);
  const u128 rem = scaled - quadrant * N;  // angle within the quadrant: (pi/2) * rem / N
  long double c, s;
  if (rem == 0) {
    c = 1.0L;
    s = 0.0L;
  } else if (2 * rem == N) {
    c = s = std::sqrt(0.5L);
  } else {
    const bool upper = 2 * rem > N;  // beyond the octant: use the complementary angle
    const u128 part = upper ? N - rem : rem;
    const long double theta =
        std::numbers::pi_v<long double> / 2 * (static_cast<long double>(part) /
                                               static_cast<long double>(N));
    const long double cosT = std::cos(theta), sinT = std::sin(theta);
    c = upper ? sinT : cosT;
    s = upper ? cosT : sinT;
  }
  Root r;
  switch (quadrant) {
    case 0: r = {c, s}; break;
    case 1: r = {-s, c}; break;
    case 2: r = {-c, -s}; break;
    default: r = {s, -c}; break;
  }
  r.re += 0.0L;  // no negative zeros
  r.im += 0.0L;
  return r;
}

template <class T>
constexpr std::uint64_t lanesOf() {
  return 32 / sizeof(T);  // complex values per 512-bit register
}

template <class T>
struct Writer {
  T* out;
  std::uint64_t pos = 0;  // complex entries written so far

  void put(long double re, long double im) {
    out[2 * pos] = static_cast<T>(re);
    out[2 * pos + 1] = static_cast<T>(im);
    ++pos;
  }
  void put(Root r) { put(r.re, r.im); }
  void twiddle(u128 a, u128 N) { put(unitRoot(a, N)); }
  // Zero filler up to the next multiple of `multiple` complex entries.
  void padTo(std::uint64_t multiple) {
    while (pos % multiple != 0) put(0.0L, 0.0L);
  }

  // Column run of a pass of radix r after passes whose radices multiply to K.
  void columnRun(u128 K, std::uint64_t r) {
    const u128 N = K * r;
    for (u128 k = 1; k < K; ++k)
      for (std::uint64_t j = 1; j < r; ++j) twiddle(k * j, N);
  }

  // Column runs of factor words [first, last), after passes whose radices multiply to P.
  u128 columnRuns(const std::uint32_t* first, const std::uint32_t* last, u128 P) {
    for (const std::uint32_t* f = first; f != last; ++f) {
      if (isPowerWord(*f)) {
        for (std::uint32_t e = 0; e < powerExponent(*f); ++e) {
          columnRun(P, powerRadix(*f));
          P *= powerRadix(*f);
        }
      } else {
        columnRun(P, *f);
        P *= *f;
      }
    }
    return P;
  }

  // Row part of a sub-list: middle runs (whole vectors), then the row twiddles of the last pass.
  void rowPart(const std::uint32_t* list) {
    const std::uint64_t L = lanesOf<T>();
    const unsigned c = factorCount(list[0]);
    if (c < 2) return;
    const std::uint32_t* factors = list + 1;
    const u128 P = columnRuns(factors, factors + c - 1, 1);
    padTo(L);
    const std::uint64_t t = factors[c - 1];
    const u128 N = P * t;
    const u128 fullRows = P - P % L;
    for (u128 block = 0; block < fullRows; block += L)
      for (std::uint64_t m = 1; m < t; ++m)
        for (std::uint64_t l = 0; l < L; ++l) twiddle((block + l) * m, N);
    const std::uint64_t width = tailRowWidth(t, L);
    const bool shifted = tailRowShifted(t, L);
    for (u128 k = fullRows; k < P; ++k) {
      for (std::uint64_t s = 0; s < width; ++s) {
        const std::uint64_t element = shifted ? s + 1 : s;
        if (element < t)
          twiddle(k * element, N);
        else
          put(0.0L, 0.0L);
      }
    }
    padTo(L);
  }

  // Chirp exp(+pi*i*j^2/n) for j < n, and the filter sequence over the convolution length m.
  void bluestein(std::uint64_t n, std::uint64_t m) {
    const std::uint64_t L = lanesOf<T>();
    const u128 twoN = u128(2) * n;
    for (u128 j = 0; j < n; ++j) twiddle(j * j % twoN, twoN);
    padTo(L);
    const long double scale = 1.0L / static_cast<long double>(m);
    for (std::uint64_t l = 0; l < m; ++l) {
      const bool front = l < n, back = m - l < n;
      if (!front && !back) {
        put(0.0L, 0.0L);
        continue;
      }
      const u128 j = front ? l : m - l;
      const Root r = unitRoot(j * j % twoN, twoN);
      put(r.re * scale, r.im * scale);
    }
    padTo(L);
  }
};

u128 product(const std::uint32_t* list) {
  u128 p = 1;
  for (unsigned i = 1; i <= factorCount(list[0]); ++i) {
    const std::uint32_t f = list[i];
    if (isPowerWord(f)) {
      for (std::uint32_t e = 0; e < powerExponent(f); ++e) p *= powerRadix(f);
    } else {
      p *= f;
    }
  }
  return p;
}

}  // namespace

template <int L, class T>
void writeRowTwidTable(bool real, long n, const std::uint32_t* factors, T* table) {
  static_assert(static_cast<std::uint64_t>(L) == lanesOf<T>());
  Writer<T> w{table};
  if (real) {
    const std::uint64_t m = static_cast<std::uint64_t>(n);
    const u128 full = u128(2) * m;
    for (std::uint64_t j = 0; j < m / 2; ++j) w.twiddle(full - (j + 1), full);
    w.padTo(L);
    return;
  }
  w.rowPart(factors);
  if (n > 0 && hasBluesteinFlag(factors[0]))
    w.bluestein(static_cast<std::uint64_t>(n), static_cast<std::uint64_t>(product(factors)));
}

template <class T>
void writeColTwidTable(const std::uint32_t* factors, T* table) {
  Writer<T> w{table};
  const unsigned c = factorCount(factors[0]);
  if (c < 2) return;
  w.columnRuns(factors + 1, factors + 1 + c, 1);
  w.padTo(lanesOf<T>());
}

template KELO_CORE_API void writeRowTwidTable<8, float>(bool, long, const std::uint32_t*, float*);
template KELO_CORE_API void writeRowTwidTable<16, _Float16>(bool, long, const std::uint32_t*,
                                                            _Float16*);
template KELO_CORE_API void writeRowTwidTable<4, double>(bool, long, const std::uint32_t*,
                                                         double*);
template KELO_CORE_API void writeColTwidTable<float>(const std::uint32_t*, float*);
template KELO_CORE_API void writeColTwidTable<_Float16>(const std::uint32_t*, _Float16*);
template KELO_CORE_API void writeColTwidTable<double>(const std::uint32_t*, double*);

}  // namespace kelo::fft

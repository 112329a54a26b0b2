#include "core/TwiddleWriters.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/TwidLayout.hpp"
#include "core/src/RoundedRoots.hpp"

namespace kelo::fft {
namespace {

using u64 = std::uint64_t;
using roots::Pair;
using roots::RoundedRoots;

template <class T>
constexpr u64 lanesOf() {
  return 32 / sizeof(T);  // complex values per 512-bit register
}

// (a + d) mod N for a, d < N.
u64 addMod(u64 a, u64 d, u64 N) { return a >= N - d ? a - (N - d) : a + d; }

// Entries are written part by part. The rows of a row table go in chunks of kRowChunk rows,
// element by element within a chunk, so that the values read (of k·m for the rows k of the chunk)
// and the entries written stay close together.
template <class T>
struct Writer {
  static constexpr u64 kRowChunk = 256;

  T* out;
  u64 pos = 0;  // complex entries of the finished parts

  void set(u64 entry, Pair<T> r) {
    out[2 * entry] = r.re;
    out[2 * entry + 1] = r.im;
  }
  void putZero() { set(pos++, {T(0), T(0)}); }
  // Zero filler up to the next multiple of `multiple` complex entries.
  void padTo(u64 multiple) {
    while (pos % multiple != 0) putZero();
  }

  // Column run of a pass of radix r after passes whose radices multiply to K; K·r divides N.
  void columnRun(const RoundedRoots<T>& roots, u64 K, u64 r) {
    const u64 step = roots.modulus() / (K * r);
    for (u64 j = 1; j < r; ++j) {
      typename RoundedRoots<T>::Walk walk(roots, j * step, j * step);
      for (u64 k = 1; k < K; ++k) set(pos + (k - 1) * (r - 1) + (j - 1), walk.next());
    }
    pos += (K - 1) * (r - 1);
  }

  // Column runs of factor words [first, last), after passes whose radices multiply to P.
  u64 columnRuns(const RoundedRoots<T>& roots, const std::int32_t* first, const std::int32_t* last,
                 u64 P) {
    for (const std::int32_t* f = first; f != last; ++f) {
      if (isPowerWord(*f)) {
        for (std::int32_t e = 0; e < powerExponent(*f); ++e) {
          columnRun(roots, P, powerRadix(*f));
          P *= powerRadix(*f);
        }
      } else {
        columnRun(roots, P, *f);
        P *= *f;
      }
    }
    return P;
  }

  // Row part of a sub-list of product N: middle runs (whole vectors), then the row twiddles of
  // the last pass: blocks of L rows, element by element, then the tail rows one by one.
  void rowPart(const std::int32_t* list, u64 N) {
    const u64 L = lanesOf<T>();
    const unsigned c = factorCount(list[0]);
    if (c < 2) return;
    const RoundedRoots<T> roots(N);
    const std::int32_t* factors = list + 1;
    const u64 P = columnRuns(roots, factors, factors + c - 1, 1);
    padTo(L);
    const u64 t = factors[c - 1];
    const u64 fullRows = P - P % L;
    for (u64 first = 0; first < fullRows; first += kRowChunk) {
      const u64 last = std::min(first + kRowChunk, fullRows);
      for (u64 m = 1; m < t; ++m) {
        typename RoundedRoots<T>::Walk walk(roots, first * m, m);
        for (u64 k = first; k < last; ++k)
          set(pos + (k / L) * (t - 1) * L + (m - 1) * L + k % L, walk.next());
      }
    }
    pos += fullRows * (t - 1);
    const u64 width = tailRowWidth(t, L);
    const bool shifted = tailRowShifted(t, L);
    for (u64 k = fullRows; k < P; ++k) {
      for (u64 s = 0; s < width; ++s) {
        const u64 element = shifted ? s + 1 : s;
        if (element < t)
          set(pos++, roots(k * element));
        else
          putZero();
      }
    }
    padTo(L);
  }

  // Chirp exp(+pi*i*j^2/n) for j < n, and the filter sequence over the convolution length m.
  void bluestein(u64 n, u64 m) {
    const u64 L = lanesOf<T>();
    const RoundedRoots<T> chirp(2 * n), filter(2 * n, m);
    std::vector<u64> square(n);  // j² mod 2n
    for (u64 j = 0, a = 0; j < n; a = addMod(a, 2 * j + 1, 2 * n), ++j) {
      square[j] = a;
      set(pos++, chirp(a));
    }
    padTo(L);
    for (u64 l = 0; l < m; ++l) {
      const bool front = l < n, back = m - l < n;
      if (front || back)
        set(pos++, filter(square[front ? l : m - l]));
      else
        putZero();
    }
    padTo(L);
  }
};

u64 product(const std::int32_t* list) {
  u64 p = 1;
  for (unsigned i = 1; i <= factorCount(list[0]); ++i) {
    const std::int32_t f = list[i];
    if (isPowerWord(f)) {
      for (std::int32_t e = 0; e < powerExponent(f); ++e) p *= powerRadix(f);
    } else {
      p *= f;
    }
  }
  return p;
}

}  // namespace

template <int L, class T>
void writeRowTwidTable(bool real, long n, const std::int32_t* factors, T* table) {
  static_assert(static_cast<u64>(L) == lanesOf<T>());
  Writer<T> w{table};
  if (real) {
    const u64 m = static_cast<u64>(n);
    const RoundedRoots<T> roots(2 * m);
    typename RoundedRoots<T>::Walk walk(roots, 2 * m - 1, 2 * m - 1);  // j + 1 turns backward
    for (u64 j = 0; j < m / 2; ++j) w.set(w.pos++, walk.next());
    w.padTo(L);
    return;
  }
  const u64 N = product(factors);
  w.rowPart(factors, N);
  if (n > 0 && hasBluesteinFlag(factors[0])) w.bluestein(static_cast<u64>(n), N);
}

template <class T>
void writeColTwidTable(const std::int32_t* factors, T* table) {
  Writer<T> w{table};
  const unsigned c = factorCount(factors[0]);
  if (c < 2) return;
  const RoundedRoots<T> roots(product(factors));
  w.columnRuns(roots, factors + 1, factors + 1 + c, 1);
  w.padTo(lanesOf<T>());
}

template KELO_CORE_API void writeRowTwidTable<8, float>(bool, long, const std::int32_t*, float*);
template KELO_CORE_API void writeRowTwidTable<16, _Float16>(bool, long, const std::int32_t*,
                                                            _Float16*);
template KELO_CORE_API void writeRowTwidTable<4, double>(bool, long, const std::int32_t*,
                                                         double*);
template KELO_CORE_API void writeColTwidTable<float>(const std::int32_t*, float*);
template KELO_CORE_API void writeColTwidTable<_Float16>(const std::int32_t*, _Float16*);
template KELO_CORE_API void writeColTwidTable<double>(const std::int32_t*, double*);

}  // namespace kelo::fft

/*
 * Adds up the scalars of twiddles a plan reads, walking its factor list from the outermost
 * dimension inwards, one sub-list (a header word, then factor words) per dimension. A sub-list is
 * sized as a column, row or Bluestein table, by its header flag and, for the last dimension,
 * innerKind. Neighbours with equal length and sub-list are counted once. Sums saturate in 128
 * bits, and the public functions narrow them to 64. outerColumnOffset must share dimensions by the
 * same rule as wideSize, or its offset would miss the column part.
 */
#include "factory/twidTableSize.hpp"

#include <algorithm>
#include <limits>

#include "core/TwidLayout.hpp"
#include "factory/requests.hpp"
#include "simd/precision.hpp"

namespace kelo::fft {
namespace {

__extension__ typedef unsigned __int128 Wide;

// Sizes are summed in 128 bits and held at a ceiling far above any 64-bit size, so that no sum
// or product of a trusted list wraps.
constexpr Wide kCeiling = Wide{1} << 100;

Wide capped(Wide x) { return std::min(x, kCeiling); }
// Dividing first means a * b is formed only when it is at most 2^100, and the zero test guards
// that division.
Wide mul(Wide a, Wide b) { return a != 0 && b > kCeiling / a ? kCeiling : a * b; }
Wide roundUpWide(Wide x, Wide a) { return capped((x + a - 1) / a * a); }

// A negative word, which no list of ours holds, counts as the ceiling.
Wide expanded(std::int32_t word) {
  if (word < 0) return kCeiling;
  if (!isPowerWord(word)) return static_cast<Wide>(word);
  Wide v = 1;
  for (std::int32_t e = 0; e < powerExponent(word); ++e) v = mul(v, powerRadix(word));
  return v;
}

// Complex entries of the column runs of factors [first, last) after passes whose radices
// multiply to P; P is advanced past them.
Wide columnRuns(const std::int32_t* first, const std::int32_t* last, Wide& P) {
  Wide total = 0;
  for (const std::int32_t* f = first; f != last; ++f) {
    const bool power = isPowerWord(*f);
    const std::int32_t passes = power ? powerExponent(*f) : 1;
    const Wide r = power ? static_cast<Wide>(powerRadix(*f)) : expanded(*f);
    for (std::int32_t e = 0; e < passes && P < kCeiling; ++e) {
      // The first pass has P = 1 and adds nothing. Factors 4, 4, 4 add 0, 3 * 3 = 9 and 15 * 3 =
      // 45, so 54 entries.
      total = capped(total + mul(P - 1, r - 1));
      P = mul(P, r);
    }
  }
  return total;
}

Wide columnTable(const std::int32_t* list) {
  const unsigned c = factorCount(list[0]);
  if (c < 2) return 0;
  Wide P = 1;
  // The factor 2 turns complex entries into scalars, real and imaginary part.
  return roundUpWide(2 * columnRuns(list + 1, list + 1 + c, P), V);
}

Wide rowTable(const std::int32_t* list) {
  const unsigned c = factorCount(list[0]);
  if (c < 2) return 0;
  Wide P = 1;
  // The last factor is left out here, since its twiddles are laid out differently; P ends as the
  // product of the factors before it.
  const Wide middle = roundUpWide(columnRuns(list + 1, list + c, P), L);
  const Wide t = expanded(list[c]);
  // Columns left over after the full blocks of L. With L = 8 and factors 12, 5, P is 12 and tail
  // is 4: the full blocks take 4 * 8 = 32 entries and the tail 4 * tailRowWidth(5, 8).
  const Wide tail = P % L;
  // Row radices are small; a last factor near 64 bits (a list not ours) gives the ceiling.
  const Wide width =
      t < (Wide{1} << 62) ? tailRowWidth(static_cast<std::uint64_t>(t), L) : kCeiling;
  const Wide entries = capped(mul(t - 1, P - tail) + middle + mul(width, tail));
  return roundUpWide(2 * entries, V);
}

Wide product(const std::int32_t* list) {
  Wide p = 1;
  for (unsigned i = 1; i <= factorCount(list[0]); ++i) p = mul(p, expanded(list[i]));
  return p;
}

Wide bluesteinTable(const std::int32_t* list, std::int64_t n) {
  // Each vector is padded to whole blocks of L complex values. With L = 8, n = 17 and a factor
  // product of 36, the chirp takes 2 * 24 = 48 scalars and the filter 2 * 40 = 80.
  const Wide chirp = 2 * roundUpWide(static_cast<Wide>(n), L);
  const Wide filter = 2 * roundUpWide(product(list), L);
  return capped(rowTable(list) + chirp + filter);
}

// The header is compared too, so factor count and Bluestein flag must also agree.
bool sameSubList(const std::int32_t* a, const std::int32_t* b) {
  return std::equal(a, a + 1 + factorCount(a[0]), b);
}

Wide wideSize(std::uint64_t count, const Dim* dims, std::uint8_t innerKind,
              const std::int32_t* factors) {
  Wide total = 0;
  const std::int32_t* list = factors;
  for (std::uint64_t i = 0; i < count; ++i) {
    if (list[0] <= 0) break;  // 0 ends a list; a negative word is no header
    const std::int32_t* next = list + 1 + factorCount(list[0]);
    const std::uint64_t remaining = count - i;
    // Only dimensions that read column tables may share. The innermost one does so only when
    // strided; otherwise the dimension before it must keep its own part. This test also ensures
    // that dims[i + 1] exists.
    const bool mayShare = remaining >= 3 || (innerKind == kInnerStrided && remaining >= 2);
    if (mayShare && dims[i].n == dims[i + 1].n && sameSubList(list, next)) {
      list = next;
      continue;
    }
    const bool flagged = hasBluesteinFlag(list[0]);
    if (remaining == 1 && innerKind == kInnerContiguous) {
      total += flagged ? bluesteinTable(list, dims[i].n) : rowTable(list);
    } else if (remaining == 1 && innerKind == kInnerRealHalf) {
      const std::int64_t half = dims[i].n / 2;
      total += flagged ? bluesteinTable(list, half) : rowTable(list);
      // Extra twiddles for the real stage, on top of the half-length complex table: half rounded
      // down to even, so n = 38 gives half = 19 and 18 scalars before padding.
      total += roundUpWide(static_cast<Wide>(half & ~std::int64_t{1}), V);
    } else {
      total += flagged ? bluesteinTable(list, dims[i].n) : columnTable(list);
    }
    total = capped(total);
    list = next;
  }
  return total;
}

}  // namespace

// The cast keeps the low 64 bits, so the list's size must fit in them.
std::uint64_t rowTwidTableSize(const std::int32_t* list) {
  return static_cast<std::uint64_t>(rowTable(list));
}

std::uint64_t factorProduct(const std::int32_t* list) {
  return static_cast<std::uint64_t>(product(list));
}

std::uint64_t twidTableSize(std::uint64_t count, const Dim* dims, std::uint8_t innerKind,
                            const std::int32_t* factors) {
  const Wide size = wideSize(count, dims, innerKind, factors);
  // 0 also means that no twiddles are needed; twidTableSizeFits tells the two cases apart.
  return size <= std::numeric_limits<std::uint64_t>::max() ? static_cast<std::uint64_t>(size) : 0;
}

std::uint64_t outerColumnOffset(std::uint64_t count, const Dim* dims, std::uint8_t innerKind,
                                const std::int32_t* factors) {
  const std::int32_t* list = factors;
  std::uint64_t k = 0;
  for (;;) {
    const std::int32_t* next = list + 1 + factorCount(list[0]);
    // Lengths 8, 8, 16 with equal lists for the 8s: k moves to 1, two dimensions remain, and the
    // offset is the size of the part for 16 alone.
    if (count - k < 3 || dims[k].n != dims[k + 1].n || !sameSubList(list, next))
      return twidTableSize(count - k - 1, dims + k + 1, innerKind, next);
    list = next;
    ++k;
  }
}

bool twidTableSizeFits(std::uint64_t count, const Dim* dims, std::uint8_t innerKind,
                       const std::int32_t* factors) {
  return wideSize(count, dims, innerKind, factors) <= std::numeric_limits<std::uint64_t>::max();
}

}  // namespace kelo::fft

#include "factory/factorList.hpp"

#include <limits>

#include "core/TwidLayout.hpp"
#include "factory/factorizers.hpp"
#include "factory/radixSets.hpp"
#include "factory/requests.hpp"
#include "factory/twidTableSize.hpp"
#include "simd/precision.hpp"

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

// Factor word i of c: 16^e (e >= 1) only in the middle of three; the last factor of a contiguous
// split a row radix; every other one a vector radix other than 1.
bool validFactor(std::int32_t word, unsigned i, unsigned c, bool contiguous) {
  if (isPowerWord(word))
    return c == 3 && i == 1 && powerRadix(word) == 16 && powerExponent(word) >= 1;
  if (contiguous && i + 1 == c) return isRowRadix(word);
  return isVectorRadix(word);
}

// The length that c factor words split, or 0 when they are not a split this build can plan or
// their product leaves the signed 64-bit range. One factor is a whole-transform length: a direct
// length when contiguous, a vector radix (1 included) when strided.
std::int64_t splitLength(const std::int32_t* words, unsigned c, bool contiguous) {
  if (c == 1)
    return (contiguous ? isDirectSize(words[0]) : listed(vectorRadices, words[0])) ? words[0] : 0;
  if (c != 2 && c != 3) return 0;
  // The pass after a radix-16 recursion works on whole vectors of its radix's columns.
  if (c == 3 && isPowerWord(words[1]) && words[2] % L != 0) return 0;
  std::int64_t product = 1;
  for (unsigned i = 0; i < c; ++i) {
    if (!validFactor(words[i], i, c, contiguous)) return 0;
    const bool power = isPowerWord(words[i]);
    const std::int32_t repeats = power ? powerExponent(words[i]) : 1;
    const std::int64_t radix = power ? powerRadix(words[i]) : words[i];
    for (std::int32_t e = 0; e < repeats; ++e)
      if (__builtin_mul_overflow(product, radix, &product)) return 0;
  }
  return product;
}

// Whether the sub-list at `list` describes a dimension of length n.
bool describesDimension(const std::int32_t* list, std::int64_t n, bool contiguous) {
  const std::int32_t header = list[0];
  const unsigned c = factorCount(header);
  if ((header & ~(kFactorCountMask | kBluesteinFlag)) != 0) return false;
  if (!hasBluesteinFlag(header)) return splitLength(list + 1, c, contiguous) == n;
  // m >= 2n - 1, that is n <= ceil(m / 2), written so that nothing overflows.
  const std::int64_t m = splitLength(list + 1, c, true);
  return m != 0 && n <= m / 2 + m % 2;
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

bool factorListIsPrepared(std::uint64_t count, const Dim* dims, std::uint8_t innerKind,
                          const std::int32_t* factors) {
  FactorList prepared;
  buildFactorList(count, dims, innerKind, prepared);
  if (prepared[0] == 0) return false;
  // Word by word, so that nothing past the host's first differing word is read.
  for (std::size_t i = 0; i < prepared.size(); ++i)
    if (factors[i] != prepared[i]) return false;
  return true;
}

bool factorListDescribes(std::uint64_t count, const Dim* dims, std::uint8_t innerKind,
                         const std::int32_t* factors) {
  if (!validRequest(count, dims)) return false;
  const std::int32_t* list = factors;
  for (std::uint64_t i = 0; i < count; ++i) {
    const bool last = i + 1 == count;
    const bool contiguous = last && innerKind != kInnerStrided;
    const std::int64_t n = last && innerKind == kInnerRealHalf ? dims[i].n / 2 : dims[i].n;
    if (!describesDimension(list, n, contiguous)) return false;
    list += 1 + factorCount(list[0]);
  }
  return twidTableSizeFits(count, dims, innerKind, factors);
}

bool makeRefuses(std::uint64_t count, const Dim* dims, const Dim& batch, bool share,
                 std::uint8_t innerKind, const std::int32_t* factors) {
  if (batch.istride < 0 || batch.ostride < 0) return true;
  return share ? !factorListIsPrepared(count, dims, innerKind, factors)
               : !factorListDescribes(count, dims, innerKind, factors);
}

}  // namespace kelo::fft

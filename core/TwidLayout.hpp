#pragma once
// Words of a factor list and the shapes of the twiddle tables built from it. Shared by the table
// writers of the core library and by the planners that size the tables.
#include <cstdint>

namespace kelo::fft {

inline constexpr std::int32_t kBluesteinFlag = 0x100;
inline constexpr std::int32_t kFactorCountMask = 0xff;

constexpr unsigned factorCount(std::int32_t header) {
  return static_cast<unsigned>(header & kFactorCountMask);
}
constexpr bool hasBluesteinFlag(std::int32_t header) { return (header & kBluesteinFlag) != 0; }

// A factor word of 0x10000 or more is a power word (radix << 16) | exponent. Words are signed; a
// negative word is neither a radix nor a power word, and the readers that check a host's list
// refuse it.
constexpr bool isPowerWord(std::int32_t word) { return word >= 0x10000; }
constexpr std::int32_t powerRadix(std::int32_t word) { return word >> 16; }
constexpr std::int32_t powerExponent(std::int32_t word) { return word & 0xffff; }
constexpr std::int32_t powerWord(std::int32_t radix, std::int32_t exponent) {
  return (radix << 16) | exponent;
}

constexpr std::uint64_t roundUp(std::uint64_t x, std::uint64_t a) { return (x + a - 1) / a * a; }

// Complex slots of one tail row of a row twiddle table for the last radix t: t - 1 when
// t mod L = 1 (element 0 has no slot), else the smallest u >= t that is a power of two or a
// multiple of L.
constexpr std::uint64_t tailRowWidth(std::uint64_t t, std::uint64_t lanes) {
  if (t % lanes == 1) return t - 1;
  std::uint64_t pow2 = 1;
  while (pow2 < t) pow2 *= 2;
  const std::uint64_t multiple = roundUp(t, lanes);
  return pow2 < multiple ? pow2 : multiple;
}

// Whether slot s of a tail row holds element s + 1 instead of element s.
constexpr bool tailRowShifted(std::uint64_t t, std::uint64_t lanes) {
  return t % lanes == 1 && t > lanes;
}

}  // namespace kelo::fft

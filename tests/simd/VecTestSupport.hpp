#pragma once
// Register helpers for the vector layer tests: registers to and from arrays of scalars, and a
// bitwise comparison that names the scalar that differs.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <type_traits>
#include <utility>

#include "simd/simd.hpp"
#include "tests/simd/ScalarReference.hpp"

namespace kelo::test {

template <int Bits> using RealVec = simd::Vec<Real, Bits>;
template <int Bits> using Scalars = std::array<Real, RealVec<Bits>::kScalars>;

// The register widths, as gtest type parameters.
using RegisterWidths = ::testing::Types<std::integral_constant<int, 128>, std::integral_constant<int, 256>,
                                        std::integral_constant<int, 512>>;

template <int Bits>
Scalars<Bits> toArray(RealVec<Bits> v) {
  Scalars<Bits> s;
  std::memcpy(s.data(), &v.v, sizeof v.v);
  return s;
}

template <int Bits>
RealVec<Bits> fromArray(const Scalars<Bits>& s) {
  RealVec<Bits> v;
  std::memcpy(&v.v, s.data(), sizeof v.v);
  return v;
}

// Scalar k holds first + k (small integers, exact in every element type).
template <int Bits>
Scalars<Bits> counting(int first) {
  Scalars<Bits> s;
  for (std::size_t k = 0; k < s.size(); ++k) s[k] = static_cast<Real>(first + static_cast<int>(k));
  return s;
}

template <int Bits>
Scalars<Bits> randomScalars(RandomReals& random) {
  Scalars<Bits> s;
  for (Real& x : s) x = random();
  return s;
}

template <std::size_t N>
::testing::AssertionResult sameScalars(const std::array<Real, N>& actual, const std::array<Real, N>& expected) {
  for (std::size_t k = 0; k < N; ++k)
    if (!sameValue(actual[k], expected[k]))
      return ::testing::AssertionFailure()
             << "scalar " << k << ": got " << show(actual[k]) << ", expected " << show(expected[k]);
  return ::testing::AssertionSuccess();
}

template <int Bits>
::testing::AssertionResult sameScalars(RealVec<Bits> actual, const Scalars<Bits>& expected) {
  return sameScalars(toArray(actual), expected);
}

}  // namespace kelo::test

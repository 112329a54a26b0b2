// Tail transposes of the half-precision row passes, called directly: every unit that reaches the
// result lands where it belongs, the units that must not reach it do not, lane 15 of the 15-row
// forms is what it must be whatever the inputs hold, and every buffer is exactly 64 bytes between
// protected pages.
#include "simd/precision.hpp"

#if KELO_FP == 16

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "kernels/row/halfTailTransposes.hpp"
#include "tests/support/guarded.hpp"

namespace kelo::test {
namespace {

using fft::row::HalfVec;
using Unit = std::uint32_t;  // one complex half-precision value, moved as opaque bits
using Side = GuardedBytes::Side;

// A distinct bit pattern for unit m of source s (buffers 0-15, vectors 16-22); never zero.
Unit pattern(int s, int m) { return 0x5a000000u | (Unit(s) << 8) | Unit(m + 1); }

// Row buffers of exactly 64 bytes, each against a protected page on the given side.
struct Buffers {
  std::vector<std::unique_ptr<Guarded<_Float16>>> b;
  Buffers(int n, Side side) {
    for (int i = 0; i < n; ++i) {
      b.push_back(std::make_unique<Guarded<_Float16>>(32, side));
      for (int m = 0; m < 16; ++m) set(i, m, pattern(i, m));
    }
  }
  _Float16* operator[](int i) { return b[static_cast<std::size_t>(i)]->data(); }
  Unit unit(int i, int m) {
    Unit u;
    std::memcpy(&u, (*this)[i] + 2 * m, sizeof u);
    return u;
  }
  void set(int i, int m, Unit u) { std::memcpy((*this)[i] + 2 * m, &u, sizeof u); }
};

HalfVec vectorOf(int s) {
  std::array<Unit, 16> u;
  for (int m = 0; m < 16; ++m) u[static_cast<std::size_t>(m)] = pattern(16 + s, m);
  HalfVec v;
  std::memcpy(&v.v, u.data(), sizeof v.v);
  return v;
}

class HalfTailTranspose : public ::testing::TestWithParam<Side> {};

// Rows 0-7 from units 0-7 of the buffers, row 8 + v from the low and row 12 + v from the high
// half of vector v; units 8-15 of b0-b3 are ignored.
TEST_P(HalfTailTranspose, Tail16x8) {
  Buffers b(8, GetParam());
  fft::row::transposeTail16x8(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], vectorOf(0), vectorOf(1),
                              vectorOf(2), vectorOf(3));
  for (int q = 0; q < 8; ++q)
    for (int k = 0; k < 16; ++k) {
      const Unit want = k < 8 ? pattern(k, q) : k < 12 ? pattern(16 + k - 8, q) : pattern(16 + k - 12, 8 + q);
      EXPECT_EQ(b.unit(q, k), want) << "buffer " << q << ", lane " << k;
    }
}

// Row 8 + v from the low half of vector v (v = 0 … 6), lane 15 from the high half of vector 3;
// the high halves of the other vectors are ignored.
TEST_P(HalfTailTranspose, Tail15x8) {
  Buffers b(8, GetParam());
  fft::row::transposeTail15x8(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], vectorOf(0), vectorOf(1),
                              vectorOf(2), vectorOf(3), vectorOf(4), vectorOf(5), vectorOf(6));
  for (int q = 0; q < 8; ++q)
    for (int k = 0; k < 16; ++k) {
      const Unit want = k < 8 ? pattern(k, q) : k < 15 ? pattern(16 + k - 8, q) : pattern(16 + 3, 8 + q);
      EXPECT_EQ(b.unit(q, k), want) << "buffer " << q << ", lane " << k;
    }
}

// Rows 0-11 from units 0-11 of twelve buffers, rows 12-14 from lanes 0-11 of three vectors; lane
// 15 is zero although every input unit, the ignored ones included, is nonzero.
TEST_P(HalfTailTranspose, Tail15x12) {
  Buffers b(12, GetParam());
  fft::row::transposeTail15x12(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11],
                               vectorOf(0), vectorOf(1), vectorOf(2));
  for (int q = 0; q < 12; ++q)
    for (int k = 0; k < 16; ++k) {
      const Unit want = k < 12 ? pattern(k, q) : k < 15 ? pattern(16 + k - 12, q) : 0;
      EXPECT_EQ(b.unit(q, k), want) << "buffer " << q << ", lane " << k;
    }
}

// Lane 15 is zero whatever the inputs hold, all-ones bits (a NaN) included.
TEST_P(HalfTailTranspose, Tail15x12ClearsLane15OfAnyInput) {
  Buffers b(12, GetParam());
  for (int i = 0; i < 12; ++i)
    for (int m = 0; m < 16; ++m) b.set(i, m, ~Unit(0));
  HalfVec ones;
  std::memset(&ones.v, 0xff, sizeof ones.v);
  fft::row::transposeTail15x12(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], ones,
                               ones, ones);
  for (int q = 0; q < 12; ++q) {
    EXPECT_EQ(b.unit(q, 15), 0u) << "buffer " << q;
    for (int k = 0; k < 15; ++k) EXPECT_EQ(b.unit(q, k), ~Unit(0)) << "buffer " << q << ", lane " << k;
  }
}

// Buffer i receives lane i of every buffer; a second transpose restores all sixteen.
TEST_P(HalfTailTranspose, Square16x16AndBack) {
  Buffers b(16, GetParam());
  const auto transpose = [&] {
    fft::row::transpose16x16(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12],
                             b[13], b[14], b[15]);
  };
  transpose();
  for (int i = 0; i < 16; ++i)
    for (int l = 0; l < 16; ++l) EXPECT_EQ(b.unit(i, l), pattern(l, i)) << "buffer " << i << ", lane " << l;
  transpose();
  for (int i = 0; i < 16; ++i)
    for (int l = 0; l < 16; ++l) EXPECT_EQ(b.unit(i, l), pattern(i, l)) << "buffer " << i << ", lane " << l;
}

INSTANTIATE_TEST_SUITE_P(GuardedBuffers, HalfTailTranspose, ::testing::Values(Side::End, Side::Start),
                         [](const auto& param) { return param.param == Side::End ? "GuardAfter" : "GuardBefore"; });

}  // namespace
}  // namespace kelo::test

#endif

// Tail transposes of the single-precision row passes, called directly: every value lands in the
// lane it belongs to, the lanes of absent rows are zero, transposeTail6x6 touches neither its
// seventh nor its eighth buffer, and every buffer is exactly 64 bytes between protected pages.
// Then the row passes themselves: the test programs of this build are linked with the three
// routines wrapped (tests/CMakeLists.txt), so that every call a pass makes is counted and its
// buffers inspected before it goes on to the routine itself. Tails of 6 and 7 rows of every
// radix from 7 up make exactly the calls that their column chunks ask for, on distinct 64-byte
// aligned buffers; no other tail size and no radix below 7 makes any.
#include "simd/precision.hpp"

#if KELO_FP == 32

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "core/TwiddleWriters.hpp"
#include "kernels/row/row.hpp"
#include "kernels/row/tailTransposes.hpp"
#include "tests/support/guarded.hpp"

// ---- the wrapped routines ---------------------------------------------------------------------

namespace kelo::test {
namespace {

enum Routine { k6x8, k7x8, k6x6, kRoutines };

struct Calls {
  int count[kRoutines] = {};
  bool aligned = true;   // every buffer pointer a multiple of 64 bytes
  bool distinct = true;  // the eight buffers of a call pairwise distinct
};
Calls calls;

void record(Routine routine, float* const* b) {
  ++calls.count[routine];
  const std::set<float*> unique(b, b + 8);
  calls.distinct = calls.distinct && unique.size() == 8;
  for (int i = 0; i < 8; ++i) calls.aligned = calls.aligned && reinterpret_cast<std::uintptr_t>(b[i]) % 64 == 0;
}

}  // namespace
}  // namespace kelo::test

#define KELO_TAIL_TRANSPOSE(name) "_ZN4kelo3fft3row16" name "EPfS2_S2_S2_S2_S2_S2_S2_"
#define KELO_WRAP_TAIL_TRANSPOSE(fn, routine)                                                                \
  void real##fn(float*, float*, float*, float*, float*, float*, float*, float*)                              \
      __asm__("__real_" KELO_TAIL_TRANSPOSE(#fn));                                                           \
  void wrap##fn(float*, float*, float*, float*, float*, float*, float*, float*)                              \
      __asm__("__wrap_" KELO_TAIL_TRANSPOSE(#fn));                                                           \
  void wrap##fn(float* b0, float* b1, float* b2, float* b3, float* b4, float* b5, float* b6, float* b7) {    \
    float* const b[8] = {b0, b1, b2, b3, b4, b5, b6, b7};                                                    \
    kelo::test::record(kelo::test::routine, b);                                                              \
    real##fn(b0, b1, b2, b3, b4, b5, b6, b7);                                                                \
  }

KELO_WRAP_TAIL_TRANSPOSE(transposeTail6x8, k6x8)
KELO_WRAP_TAIL_TRANSPOSE(transposeTail7x8, k7x8)
KELO_WRAP_TAIL_TRANSPOSE(transposeTail6x6, k6x6)

namespace kelo::test {
namespace {

using fft::L;
using Unit = std::uint64_t;  // one complex single-precision value, moved as opaque bits
using Side = GuardedBytes::Side;

// ---- the routines alone ----------------------------------------------------------------------

// A distinct bit pattern for slot m of buffer i; never zero.
Unit pattern(int i, int m) { return 0x5a5a000000000000u | (Unit(i) << 8) | Unit(m + 1); }

// Eight row buffers of exactly 64 bytes, each against a protected page on the given side; the
// first `usable` hold the patterns, the others have no accessible byte at all.
struct Buffers {
  std::vector<std::unique_ptr<Guarded<float>>> b;
  Buffers(int usable, Side side) {
    for (int i = 0; i < 8; ++i) {
      b.push_back(std::make_unique<Guarded<float>>(i < usable ? 16 : 0, side));
      if (i < usable)
        for (int m = 0; m < 8; ++m) set(i, m, pattern(i, m));
    }
  }
  float* operator[](int i) { return b[static_cast<std::size_t>(i)]->data(); }
  Unit unit(int i, int m) {
    Unit u;
    std::memcpy(&u, (*this)[i] + 2 * m, sizeof u);
    return u;
  }
  void set(int i, int m, Unit u) { std::memcpy((*this)[i] + 2 * m, &u, sizeof u); }
};

using TailTransposeFn = void (*)(float*, float*, float*, float*, float*, float*, float*, float*);

struct TransposeCase {
  const char* name;
  TailTransposeFn fn;
  int rows;     // rows read: buffers 0 … rows - 1
  int columns;  // elements read of each row, buffers written
};

const TransposeCase kTransposes[] = {
    {"Tail6x8", fft::row::transposeTail6x8, 6, 8},
    {"Tail7x8", fft::row::transposeTail7x8, 7, 8},
    {"Tail6x6", fft::row::transposeTail6x6, 6, 6},
};

class TailTranspose : public ::testing::TestWithParam<std::tuple<TransposeCase, Side>> {};

// Buffer q receives slot q of every row read, row u in lane u, and zero in the lanes of the rows
// not read, whatever the buffers of those rows and the slots past the columns hold. The eight-
// column forms get eight full buffers; transposeTail6x6 gets six, and its seventh and eighth
// pointers address protected pages, which any access would fault on.
TEST_P(TailTranspose, MovesEveryValueToItsLane) {
  const auto& [c, side] = GetParam();
  Buffers b(c.columns, side);
  c.fn(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]);
  for (int q = 0; q < c.columns; ++q)
    for (int u = 0; u < 8; ++u)
      EXPECT_EQ(b.unit(q, u), u < c.rows ? pattern(u, q) : 0) << "buffer " << q << ", lane " << u;
}

// All-ones bits (a NaN) in every slot that must not reach a result: the rows past the routine's
// rows and the slots past its columns. Zero lanes stay zero and the other lanes keep their values.
TEST_P(TailTranspose, IgnoresWhatItDoesNotRead) {
  const auto& [c, side] = GetParam();
  Buffers b(c.columns, side);
  for (int i = 0; i < c.columns; ++i)
    for (int m = 0; m < 8; ++m)
      if (i >= c.rows || m >= c.columns) b.set(i, m, ~Unit(0));
  c.fn(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]);
  for (int q = 0; q < c.columns; ++q)
    for (int u = 0; u < 8; ++u)
      EXPECT_EQ(b.unit(q, u), u < c.rows ? pattern(u, q) : 0) << "buffer " << q << ", lane " << u;
}

INSTANTIATE_TEST_SUITE_P(GuardedBuffers, TailTranspose,
                         ::testing::Combine(::testing::ValuesIn(kTransposes),
                                            ::testing::Values(Side::End, Side::Start)),
                         [](const auto& param) {
                           return std::string(std::get<0>(param.param).name) +
                                  (std::get<1>(param.param) == Side::End ? "GuardAfter" : "GuardBefore");
                         });

// ---- the row passes ---------------------------------------------------------------------------

// The calls one tail of 6 or 7 rows makes: one per column chunk of 7 or 8 elements
// (transposeTail6x8 or transposeTail7x8), one per chunk of 5 or 6 elements at 6 rows
// (transposeTail6x6); chunks of 1 to 4 elements, and of 5 or 6 at 7 rows, stay in registers.
struct TailCalls {
  int radix;
  int of6x8, of6x6;  // tails of 6 rows
  int of7x8;         // tails of 7 rows
};

const TailCalls kTailCalls[] = {
    {2, 0, 0, 0},  {3, 0, 0, 0},  {4, 0, 0, 0},  {5, 0, 0, 0},  {6, 0, 0, 0},  {7, 1, 0, 1},  {8, 1, 0, 1},
    {9, 1, 0, 1},  {10, 1, 0, 1}, {12, 1, 0, 1}, {14, 1, 1, 1}, {15, 2, 0, 2}, {16, 2, 0, 2}, {18, 2, 0, 2},
    {20, 2, 0, 2}, {21, 2, 1, 2}, {24, 3, 0, 3}, {32, 4, 0, 4}, {64, 8, 0, 8},
};

TEST(RowTwiddlePassTails, SixAndSevenRowsGoThroughTheTailTransposes) {
  ASSERT_EQ(std::size(kTailCalls), fft::rowTwiddlePassRadices.size());
  for (std::size_t i = 0; i < std::size(kTailCalls); ++i) {
    const TailCalls& want = kTailCalls[i];
    ASSERT_EQ(want.radix, fft::rowTwiddlePassRadices[i]);
    const int r = want.radix;
    for (const std::int64_t blocks : {0, 2})
      for (int t = 1; t < L; ++t) {
        const std::int64_t rows = blocks * L + t;
        std::vector<float> in(static_cast<std::size_t>(2 * r * rows), 0.5f);
        std::vector<float> tw(static_cast<std::size_t>(4 * r * rows + 2 * L));  // room for every tail row width
        std::vector<float> out(in.size());
        const std::int32_t list[] = {2, static_cast<std::int32_t>(rows), r};
        fft::writeRowTwidTable<L, float>(false, 0, list, tw.data());
        for (const int direction : {0, 1}) {
          SCOPED_TRACE(::testing::Message() << "radix " << r << ", rows " << rows << (direction ? ", forward"
                                                                                                 : ", backward"));
          calls = {};
          fft::rowTwiddlePassKernels[2 * i + static_cast<std::size_t>(direction)](rows, 2 * rows, tw.data(),
                                                                                  in.data(), out.data());
          EXPECT_EQ(calls.count[k6x8], t == 6 ? want.of6x8 : 0);
          EXPECT_EQ(calls.count[k6x6], t == 6 ? want.of6x6 : 0);
          EXPECT_EQ(calls.count[k7x8], t == 7 ? want.of7x8 : 0);
          EXPECT_TRUE(calls.aligned) << "a row buffer not on a 64-byte boundary";
          EXPECT_TRUE(calls.distinct) << "one row buffer passed twice";
        }
      }
  }
}

}  // namespace
}  // namespace kelo::test

#endif

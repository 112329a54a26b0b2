// Data movement of the vector layer for every register width: construction, sign changes,
// swaps and rotations by ±i, permutes, 128/256-bit blocks, loads and stores. All of it is exact,
// so every result is compared bit for bit.
#include <gtest/gtest.h>

#include <utility>

#include "tests/simd/GuardedPage.hpp"
#include "tests/simd/VecTestSupport.hpp"

namespace kelo::test {
namespace {

using namespace kelo::simd;

// Each test here is instantiated for the 128, 256 and 512-bit widths and works out its expected
// result in plain scalar index arithmetic, independent of the register operation. Inputs are
// mostly runs of consecutive integers, so a scalar that lands in the wrong place shows its origin
// by its value. Arrays go into a register through fromArray, the operation runs, and sameScalars
// copies the result back and reports the first scalar that differs. The fixture holds only
// compile-time constants and type names. The load and store tests place their data against the end
// of a GuardedPage, so an access that runs past it faults instead of going unnoticed.
template <class Width>
class DataMovement : public ::testing::Test {
 protected:
  static constexpr int kBits = Width::value;
  static constexpr int kScalars = RealVec<kBits>::kScalars;
  // Counts complex values, each a pair of adjacent scalars with the real part at the even index:
  // with float, 256 bits hold 8 scalars and 4 complex values.
  static constexpr int kLanes = RealVec<kBits>::kComplex;
  using W = RealVec<kBits>;
  using S = Scalars<kBits>;
};
TYPED_TEST_SUITE(DataMovement, RegisterWidths);

// Made by flipping the sign bit of +0. The two zeros compare equal with ==, so only the bit
// comparison in the tests tells them apart.
const Real kMinusZero = refNeg(Real(0));

TYPED_TEST(DataMovement, BroadcastsKeepEveryBit) {
  using Fix = TestFixture;
  typename Fix::S expected;
  for (const Real x : {Real(-3), kMinusZero, Real(0)}) {
    expected.fill(x);
    EXPECT_TRUE(sameScalars(broadcast<Real, Fix::kBits>(x), expected)) << show(x);
  }
  // Real parts sit at even k and imaginary parts at odd k, so the pair (-0, 5) repeats through the
  // register.
  for (int k = 0; k < Fix::kScalars; ++k) expected[k] = k % 2 ? Real(5) : kMinusZero;
  EXPECT_TRUE(sameScalars(broadcastComplex<Real, Fix::kBits>(kMinusZero, Real(5)), expected));
  expected.fill(Real(0));
  EXPECT_TRUE(sameScalars(zero<Real, Fix::kBits>(), expected));
}

TYPED_TEST(DataMovement, SignChangesFlipOnlySignBits) {
  using Fix = TestFixture;
  typename Fix::S in = counting<Fix::kBits>(1);
  // Both zeros are included because a negation computed as 0 - x would turn +0 into +0, whereas
  // flipping the sign bit gives -0.
  in[0] = Real(0);
  in[1] = kMinusZero;
  const auto a = fromArray<Fix::kBits>(in);
  typename Fix::S all, re, im, some;
  typename Fix::S mask;
  for (int k = 0; k < Fix::kScalars; ++k) {
    all[k] = refNeg(in[k]);
    re[k] = k % 2 ? in[k] : refNeg(in[k]);
    im[k] = k % 2 ? refNeg(in[k]) : in[k];
    // A period of three falls on real and imaginary positions alike (k = 0, 3, 6, ...), unlike the
    // fixed patterns of negReal and negImag. The mask is -0 where a flip is wanted, a value whose
    // only set bit is the sign.
    const bool flip = k % 3 == 0;
    mask[k] = flip ? kMinusZero : Real(0);
    some[k] = flip ? refNeg(in[k]) : in[k];
  }
  EXPECT_TRUE(sameScalars(neg(a), all));
  EXPECT_TRUE(sameScalars(negReal(a), re));
  EXPECT_TRUE(sameScalars(negImag(a), im));
  EXPECT_TRUE(sameScalars(flipSigns(a, fromArray<Fix::kBits>(mask)), some));
}

TYPED_TEST(DataMovement, SwapsDuplicatesAndInterleave) {
  using Fix = TestFixture;
  const typename Fix::S x = counting<Fix::kBits>(1), y = counting<Fix::kBits>(100);
  const auto a = fromArray<Fix::kBits>(x), b = fromArray<Fix::kBits>(y);
  typename Fix::S swapped, re, im, mixed;
  for (int k = 0; k < Fix::kScalars; ++k) {
    // k ^ 1 exchanges the two scalars of a pair, k & ~1 gives the pair's real index and k | 1 its
    // imaginary one: for k = 5 these are 4, 4 and 5.
    swapped[k] = x[k ^ 1];
    re[k] = x[k & ~1];
    im[k] = x[k | 1];
    // Every scalar keeps its position: real slots come from a and imaginary slots from b, unlike
    // the zip in ScalarPermutes, which spreads out the low halves.
    mixed[k] = k % 2 ? y[k] : x[k];
  }
  EXPECT_TRUE(sameScalars(swapReIm(a), swapped));
  EXPECT_TRUE(sameScalars(dupReal(a), re));
  EXPECT_TRUE(sameScalars(dupImag(a), im));
  EXPECT_TRUE(sameScalars(interleave(a, b), mixed));
}

// i·(a + i·b) = -b + i·a and -i·(a + i·b) = b - i·a, by exchange and sign change alone.
TYPED_TEST(DataMovement, RotationsByI) {
  using Fix = TestFixture;
  typename Fix::S x = counting<Fix::kBits>(1);
  x[0] = Real(0);  // i·0 = -0 + 0i exactly
  x[1] = Real(0);
  const auto a = fromArray<Fix::kBits>(x);
  typename Fix::S up, down;
  // The pair (3, 4) becomes (-4, 3) in up and (4, -3) in down.
  for (int k = 0; k < Fix::kScalars; k += 2) {
    up[k] = refNeg(x[k + 1]);
    up[k + 1] = x[k];
    down[k] = x[k + 1];
    down[k + 1] = refNeg(x[k]);
  }
  EXPECT_TRUE(sameScalars(mulI(a), up));
  EXPECT_TRUE(sameScalars(mulNegI(a), down));
  EXPECT_TRUE(sameScalars(mulSigmaI<true>(a), up));
  EXPECT_TRUE(sameScalars(mulSigmaI<false>(a), down));
}

TYPED_TEST(DataMovement, ScalarPermutes) {
  using Fix = TestFixture;
  constexpr int N = Fix::kScalars;
  const typename Fix::S x = counting<Fix::kBits>(1), y = counting<Fix::kBits>(100);
  const auto a = fromArray<Fix::kBits>(x), b = fromArray<Fix::kBits>(y);
  typename Fix::S reversed, rotated, zipped, odd;
  for (int k = 0; k < N; ++k) {
    reversed[k] = x[N - 1 - k];
    // With N = 8, rotated is x3..x7, x0, x1, x2; zipped is x0, y0, x1, y1, ...; odd is x1, x3, x5,
    // x7, y1, y3, y5, y7.
    rotated[k] = x[(k + 3) % N];
    zipped[k] = k % 2 ? y[k / 2] : x[k / 2];  // low halves of a and b, alternating
    odd[k] = k < N / 2 ? x[2 * k + 1] : y[2 * (k - N / 2) + 1];
  }
  // The permute indices are template arguments, so they are expanded from an index sequence rather
  // than computed in a loop. Each expression must match the loop above; for two inputs, index N +
  // j selects scalar j of b.
  auto check = [&]<std::size_t... S>(std::index_sequence<S...>) {
    EXPECT_TRUE(sameScalars(permute<int(N - 1 - S)...>(a), reversed));
    EXPECT_TRUE(sameScalars(permute<int((S + 3) % N)...>(a), rotated));
    EXPECT_TRUE(sameScalars(permute2<int(S % 2 ? N + S / 2 : S / 2)...>(a, b), zipped));
    EXPECT_TRUE(sameScalars(permute2<int(S < N / 2 ? 2 * S + 1 : N + 2 * (S - N / 2) + 1)...>(a, b), odd));
  };
  check(std::make_index_sequence<N>{});
}

TYPED_TEST(DataMovement, LanePermutesMoveWholeComplexValues) {
  using Fix = TestFixture;
  constexpr int C = Fix::kLanes;
  const typename Fix::S x = counting<Fix::kBits>(1), y = counting<Fix::kBits>(100);
  const auto a = fromArray<Fix::kBits>(x), b = fromArray<Fix::kBits>(y);
  typename Fix::S reversed, mixed;
  for (int k = 0; k < C; ++k) {
    for (int part = 0; part < 2; ++part) {
      reversed[2 * k + part] = x[2 * (C - 1 - k) + part];
      // even lanes from b (rotated by one), odd lanes from a (reversed)
      mixed[2 * k + part] = k % 2 ? x[2 * (C - 1 - k) + part] : y[2 * ((k + 1) % C) + part];
    }
  }
  auto check = [&]<std::size_t... L>(std::index_sequence<L...>) {
    EXPECT_TRUE(sameScalars(permuteLanes<int(C - 1 - L)...>(a), reversed));
    EXPECT_TRUE(sameScalars(permuteLanes2<int(L % 2 ? C - 1 - L : C + (L + 1) % C)...>(a, b), mixed));
  };
  check(std::make_index_sequence<C>{});
}

TYPED_TEST(DataMovement, BlocksOf128And256Bits) {
  using Fix = TestFixture;
  constexpr int Bits = Fix::kBits;
  // Everything below splits the register into smaller blocks, so for 128 bits the body is
  // discarded at compile time.
  if constexpr (Bits > 128) {
    const typename Fix::S x = counting<Bits>(1);
    const auto a = fromArray<Bits>(x);
    const auto lo = low(a), hi = high(a);
    constexpr int H = Fix::kScalars / 2;
    for (int k = 0; k < H; ++k) {
      EXPECT_EQ(bitsOf(toArray(lo)[k]), bitsOf(x[k]));
      EXPECT_EQ(bitsOf(toArray(hi)[k]), bitsOf(x[H + k]));
    }
    EXPECT_TRUE(sameScalars(concat(lo, hi), x));
    EXPECT_TRUE(sameScalars(concat(hi, lo), [&] {
      typename Fix::S s;
      // With the halves exchanged, scalar k comes from half a register further on, wrapping
      // around: for 8 scalars, s[0] is x[4] and s[4] is x[0].
      for (int k = 0; k < Fix::kScalars; ++k) s[k] = x[(k + H) % Fix::kScalars];
      return s;
    }()));

    // Every 128-bit block: extract, and replace by a block of other values.
    constexpr int Q = RealVec<128>::kScalars;
    const auto part = fromArray<128>(counting<128>(200));
    // The block index is a template argument, so the comma fold calls the inner lambda once per
    // block, with index as a constant.
    auto blocks = [&]<std::size_t... B>(std::index_sequence<B...>) {
      ([&] {
        constexpr int index = int(B);
        const auto block = toArray(extract<128, index>(a));
        // Starting from a copy of x also checks that insert leaves the other blocks unchanged.
        typename Fix::S replaced = x;
        for (int k = 0; k < Q; ++k) {
          EXPECT_EQ(bitsOf(block[k]), bitsOf(x[index * Q + k])) << "block " << index;
          replaced[index * Q + k] = static_cast<Real>(200 + k);
        }
        EXPECT_TRUE(sameScalars(insert<index>(a, part), replaced)) << "block " << index;
      }(), ...);
    };
    blocks(std::make_index_sequence<Bits / 128>{});

    // Only at 512 bits is a 256-bit block a proper part of the register.
    if constexpr (Bits == 512) {
      const auto half = fromArray<256>(counting<256>(300));
      typename Fix::S lowReplaced = x, highReplaced = x;
      for (int k = 0; k < H; ++k) {
        EXPECT_EQ(bitsOf(toArray(extract<256, 1>(a))[k]), bitsOf(x[H + k]));
        lowReplaced[k] = static_cast<Real>(300 + k);
        highReplaced[H + k] = static_cast<Real>(300 + k);
      }
      EXPECT_TRUE(sameScalars(insert<0>(a, half), lowReplaced));
      EXPECT_TRUE(sameScalars(insert<1>(a, half), highReplaced));
    }
  }
}

TYPED_TEST(DataMovement, FullLoadsAndStoresAreUnaligned) {
  using Fix = TestFixture;
  constexpr int N = Fix::kScalars;
  GuardedPage page((N + 1) * sizeof(Real));
  Real* p = page.template last<Real>(N + 1);  // p + 1 is register-aligned, p is one scalar off
  const typename Fix::S x = counting<Fix::kBits>(1);
  std::memcpy(p, x.data(), sizeof x);
  // A marker in the last scalar before the inaccessible page: the load at p + 1 must pick it up,
  // and the store at p must leave it alone.
  p[N] = Real(-7);
  EXPECT_TRUE(sameScalars(load<Fix::kBits>(p), x));
  typename Fix::S shifted;
  for (int k = 0; k < N; ++k) shifted[k] = k + 1 < N ? x[k + 1] : Real(-7);
  EXPECT_TRUE(sameScalars(load<Fix::kBits>(p + 1), shifted));
  // Source and destination overlap by all but one scalar. The load completes before the store
  // begins, so each p[k] receives the old p[k + 1].
  store(p, load<Fix::kBits>(p + 1));
  for (int k = 0; k < N; ++k) EXPECT_EQ(bitsOf(p[k]), bitsOf(shifted[k]));
  EXPECT_EQ(bitsOf(p[N]), bitsOf(Real(-7)));
}

// Pieces of K complex values and masked accesses of every count read and write exactly their
// scalars: the data end at an inaccessible page, the scalar before them is checked untouched.
TYPED_TEST(DataMovement, PieceLoadsAndStoresTouchExactlyTheirValues) {
  using Fix = TestFixture;
  constexpr int N = Fix::kScalars;
  const typename Fix::S x = counting<Fix::kBits>(1);
  const auto a = fromArray<Fix::kBits>(x);
  GuardedPage page((N + 1) * sizeof(Real));
  auto pieces = [&]<int... K>(std::integer_sequence<int, K...>) {
    ([&] {
      // Skips pieces larger than the register; 16 complex values need 32 scalars, which only
      // 512-bit registers of _Float16 have.
      if constexpr (2 * K <= N) {
        Real* p = page.template last<Real>(2 * K);
        std::memcpy(p, x.data(), 2 * K * sizeof(Real));
        // Zero-initialised, so the load is also required to clear the scalars beyond the piece.
        typename Fix::S expected{};
        for (int k = 0; k < 2 * K; ++k) expected[k] = x[k];
        EXPECT_TRUE(sameScalars(loadComplex<K, Fix::kBits>(p), expected)) << K << " complex";

        // Overwrites the data just loaded, so the values checked after the store can only have
        // come from the register. The scalar before p must be read after this fill and before the
        // store.
        page.fill(0xee);
        const Real poison = p[-1];
        storeComplex<K>(p, a);
        for (int k = 0; k < 2 * K; ++k) EXPECT_EQ(bitsOf(p[k]), bitsOf(x[k])) << K << " complex";
        EXPECT_EQ(bitsOf(p[-1]), bitsOf(poison)) << K << " complex";
      }
    }(), ...);
  };
  pieces(std::integer_sequence<int, 1, 2, 4, 8, 16>{});
}

TYPED_TEST(DataMovement, MaskedLoadsAndStoresOfEveryCount) {
  using Fix = TestFixture;
  constexpr int N = Fix::kScalars;
  const typename Fix::S x = counting<Fix::kBits>(1);
  const auto a = fromArray<Fix::kBits>(x);
  GuardedPage page((N + 1) * sizeof(Real));
  // Both ends are included. At count 0, p is the first address of the inaccessible page, so
  // touching even one scalar there faults; at count N, the extra scalar requested for the page
  // leaves room for p[-1].
  for (int count = 0; count <= N; ++count) {
    Real* p = page.template last<Real>(static_cast<std::size_t>(count));
    std::memcpy(p, x.data(), static_cast<std::size_t>(count) * sizeof(Real));
    // Scalars from count onwards must load as zero.
    typename Fix::S expected{};
    for (int k = 0; k < count; ++k) expected[k] = x[k];
    EXPECT_TRUE(sameScalars(loadFirst<Fix::kBits>(p, count), expected)) << count << " scalars";

    page.fill(0xee);
    const Real poison = p[-1];
    storeFirst(p, a, count);
    for (int k = 0; k < count; ++k) EXPECT_EQ(bitsOf(p[k]), bitsOf(x[k])) << count << " scalars";
    EXPECT_EQ(bitsOf(p[-1]), bitsOf(poison)) << count << " scalars";
  }
}

}  // namespace
}  // namespace kelo::test

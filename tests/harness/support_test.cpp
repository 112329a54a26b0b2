// The test harness itself: the reference transform and the guarded buffers.
#include <gtest/gtest.h>

#include <csignal>
#include <random>

#include "tests/support/guarded.hpp"
#include "tests/support/reference.hpp"

namespace kelo::test {
namespace {

// The indices m go past one turn on both sides (3n + 5 and -7), so unitRoot must reduce m modulo
// n. For small n several of them coincide: n = 1 gives 0 for each of the fractions.
TEST(ReferenceDft, RootsOfUnityMatchTheirDefinition) {
  for (std::int64_t n : {1, 2, 3, 7, 8, 12, 60, 1000, 1 << 20, 999983}) {
    for (std::int64_t m : std::vector<std::int64_t>{0, 1, n / 8, n / 4, n / 3, n / 2, n - 1, 3 * n + 5, -7}) {
      const long double angle = 2 * std::numbers::pi_v<long double> * static_cast<long double>(m) / n;
      const Cx w = unitRoot(m, n, +1);
      EXPECT_NEAR(static_cast<double>(w.real()), static_cast<double>(std::cos(angle)), 1e-15) << m << "/" << n;
      EXPECT_NEAR(static_cast<double>(w.imag()), static_cast<double>(std::sin(angle)), 1e-15) << m << "/" << n;
      // Exact equality, with no tolerance: flipping the sign may change nothing but the sign of
      // the imaginary part.
      EXPECT_EQ(unitRoot(m, n, -1), std::conj(w));
    }
  }
  // Exact at the octant points.
  EXPECT_EQ(unitRoot(1, 4, +1), Cx(0, 1));
  // Half a turn: exp(-2πi·2/4) = -1, with an imaginary part of exactly zero, which a plain sine of
  // a rounded π would miss.
  EXPECT_EQ(unitRoot(2, 4, -1), Cx(-1, 0));
  EXPECT_EQ(unitRoot(3, 4, +1), Cx(0, -1));
}

TEST(ReferenceDft, ShortAndLongPathsAgreeWithTheDefinition) {
  // The fixed seed gives the same inputs on each run.
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> u(-1, 1);
  for (std::int64_t n : {1, 5, 16, 255, 257, 1000}) {
    std::vector<Cx> x(static_cast<std::size_t>(n));
    for (auto& v : x) v = Cx(u(rng), u(rng));
    for (int sign : {-1, +1}) {
      const auto y = referenceDft(x, sign);
      for (std::int64_t k : {std::int64_t{0}, n / 3, n - 1}) {
        Cx acc = 0;
        // The product j·k runs far past n, up to 999·999 = 998001 for n = 1000.
        for (std::int64_t j = 0; j < n; ++j) acc += x[static_cast<std::size_t>(j)] * unitRoot(j * k, n, sign);
        // The bound grows with the number of terms summed: 1e-12 at n = 1000.
        EXPECT_LT(std::abs(y[static_cast<std::size_t>(k)] - acc), 1e-15L * n) << n << " " << k;
      }
    }
  }
}

TEST(ReferenceDft, ErrorMeasureSeesASingleWrongOutput) {
  std::vector<Cx> ref(64, Cx(1, 0));
  auto y = ref;
  EXPECT_EQ(compare(y, ref).rms, 0);
  y[17] += Cx(0, 1e-3L);
  const Error e = compare(y, ref);
  EXPECT_NEAR(static_cast<double>(e.max), 1e-3, 1e-12);
  // One error of 1e-3 among 64 outputs of modulus 1: sqrt(1e-6 / 64) = 1e-3 / 8.
  EXPECT_NEAR(static_cast<double>(e.rms), 1e-3 / 8, 1e-12);
}

TEST(GuardedBuffer, GapWriteIsSeen) {
  Guarded<float> buf(100);
  for (std::size_t i = 10; i < 20; ++i) buf[i] = 1.0f;
  auto owned = [](std::size_t i) { return i >= 10 && i < 20; };
  EXPECT_TRUE(buf.gapsIntact(owned));
  // Index 25 lies outside the owned range 10 to 19; even a written zero must differ from the gap's
  // fill.
  buf[25] = 0.0f;
  EXPECT_FALSE(buf.gapsIntact(owned));
}

// The access itself faults on the protected page: the process ends by SIGSEGV, not by any other
// death. AddressSanitizer takes the fault over, reports it as a SEGV and exits.
#ifdef __SANITIZE_ADDRESS__
const auto kFaulted = ::testing::ExitedWithCode(1);
constexpr const char* kFaultReport = "SEGV on unknown address";
#else
const auto kFaulted = ::testing::KilledBySignal(SIGSEGV);
constexpr const char* kFaultReport = "";
#endif

TEST(GuardedBufferDeathTest, AccessPastEitherEndFaults) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The buffer is built inside the statement, so it lives in the child process that dies. Index 33
  // is the first element past the end, and volatile keeps the compiler from dropping the store.
  EXPECT_EXIT(
      {
        Guarded<double> buf(33);
        volatile double* p = buf.data();
        p[33] = 1.0;
      },
      kFaulted, kFaultReport);
  // With Side::Start the protected page adjoins the front, so the element just before the data
  // faults.
  EXPECT_EXIT(
      {
        Guarded<double> buf(33, GuardedBytes::Side::Start);
        volatile double* p = buf.data();
        p[-1] = 1.0;
      },
      kFaulted, kFaultReport);
}

}  // namespace
}  // namespace kelo::test

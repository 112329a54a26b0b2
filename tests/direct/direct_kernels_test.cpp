// Every variant of every direct kernel of this build against the exact transform: random batches
// with gaps against protected pages, impulses at every element, the scale, empty batches, and the
// relations between the variants of one length.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>

#include "tests/direct/direct_call.hpp"
#include "tests/support/guarded.hpp"

namespace kelo::test {
namespace {

// Lengths whose kernels this build has.
std::vector<std::int32_t> builtLengths() {
  std::vector<std::int32_t> out;
  for (std::size_t i = 0; i < fft::directSizes.size(); ++i)
    if (fft::directKernels[8 * i].inplace != nullptr) out.push_back(fft::directSizes[i]);
  return out;
}

std::vector<Cx> scaledBy(std::vector<Cx> y, long double s) {
  for (auto& v : y) v *= s;
  return y;
}

void expectClose(const std::vector<Cx>& y, const std::vector<Cx>& ref, std::int64_t n, const std::string& what) {
  const Error e = compare(y, ref);
  EXPECT_LE(e.rms, rmsBound<Real>(n)) << what;
  EXPECT_LE(e.max, maxBound<Real>(n)) << what;
}

// Equal by value (+0 == -0), scalar by scalar.
void expectSameValues(const Real* a, const Real* b, std::int64_t scalars, const std::string& what) {
  for (std::int64_t i = 0; i < scalars; ++i)
    ASSERT_EQ(static_cast<double>(a[i]), static_cast<double>(b[i])) << what << ", scalar " << i;
}

class DirectVariant : public ::testing::TestWithParam<std::tuple<std::int32_t, int>> {
 protected:
  std::int32_t n() const { return std::get<0>(GetParam()); }
  Variant var() const { return {std::get<1>(GetParam())}; }
  std::int64_t scalars() const { return 2 * std::int64_t{n()}; }
};

// Three transforms per call with gaps between them, the batch touching a protected page at its
// end and, in a second run, at its start: any read or write outside the transforms faults or
// leaves a mark in the poisoned gaps.
TEST_P(DirectVariant, BatchWithGapsMatchesReference) {
  const std::int64_t count = 3, idist = scalars() + 6, odist = scalars() + 10;
  const Real s = static_cast<Real>(0.8125);
  std::mt19937_64 rng(static_cast<std::uint64_t>(n() * 8 + var().v));
  for (auto side : {GuardedBytes::Side::End, GuardedBytes::Side::Start}) {
    Guarded<Real> in(static_cast<std::size_t>((count - 1) * idist + scalars()), side);
    Guarded<Real> out(static_cast<std::size_t>((count - 1) * odist + scalars()), side);
    Guarded<Real>& target = var().ooplace() ? in : out;  // in place: the data are in `out`
    const std::int64_t tdist = var().ooplace() ? idist : odist;
    std::vector<std::vector<Cx>> refs;
    for (std::int64_t t = 0; t < count; ++t) {
      const auto x = randomTransform(n(), rng);
      std::memcpy(target.data() + t * tdist, x.data(), x.size() * sizeof(Real));
      refs.push_back(referenceDft(gather(x.data(), n()), var().sign()));
    }
    const std::vector<Real> inBefore(in.data(), in.data() + in.size());
    runDirect(n(), var(), count, idist, odist, var().scaled() ? &s : nullptr, in.data(), out.data());
    for (std::int64_t t = 0; t < count; ++t)
      expectClose(gather(out.data() + t * odist, n()), var().scaled() ? scaledBy(refs[t], s) : refs[t], n(),
                  "transform " + std::to_string(t));
    EXPECT_TRUE(out.gapsIntact([&](std::size_t i) {
      return static_cast<std::int64_t>(i) % odist < scalars();
    })) << "a scalar between the transforms was written";
    if (var().ooplace()) {
      EXPECT_EQ(std::memcmp(inBefore.data(), in.data(), in.size() * sizeof(Real)), 0) << "the input was written";
    }
  }
}

// The output buffer of a call: the input for the in-place variants, NaNs out of place, so that
// an output the kernel does not write is seen.
std::vector<Real> outputFor(Variant var, const std::vector<Real>& in) {
  if (!var.ooplace()) return in;
  return std::vector<Real>(in.size(), std::numeric_limits<Real>::quiet_NaN());
}

// Transform t of one batch holds an impulse at element t: every element meets the construction
// alone, and an impulse at element 1 gives exp(σ·2πik/n) at output k.
TEST_P(DirectVariant, ImpulseAtEveryElement) {
  const std::int64_t count = n(), dist = scalars();
  std::vector<Real> in(static_cast<std::size_t>(count * dist), Real(0));
  for (std::int64_t t = 0; t < count; ++t) in[static_cast<std::size_t>(t * dist + 2 * t)] = Real(1);
  std::vector<Real> out = outputFor(var(), in);
  const Real s = static_cast<Real>(-1.5);
  runDirect(n(), var(), count, dist, dist, var().scaled() ? &s : nullptr, in.data(), out.data());
  for (std::int64_t t = 0; t < count; ++t) {
    std::vector<Cx> ref(static_cast<std::size_t>(n()));
    for (std::int64_t k = 0; k < n(); ++k)
      ref[static_cast<std::size_t>(k)] = unitRoot(t * k, n(), var().sign()) * (var().scaled() ? -1.5L : 1.0L);
    expectClose(gather(out.data() + t * dist, n()), ref, n(), "impulse at element " + std::to_string(t));
  }
}

// An impulse at element 0 meets only additions of zeros, factors of exactly 1 and the scale: every
// output is exactly 1 (or s), whatever the length's rounding elsewhere.
TEST_P(DirectVariant, ImpulseAtZeroGivesExactlyOneEverywhere) {
  std::vector<Real> in(static_cast<std::size_t>(scalars()), Real(0));
  in[0] = Real(1);
  std::vector<Real> out = outputFor(var(), in);
  const Real s = static_cast<Real>(-1.5);
  runDirect(n(), var(), 1, scalars(), scalars(), var().scaled() ? &s : nullptr, in.data(), out.data());
  const double expected = var().scaled() ? -1.5 : 1.0;
  for (std::int64_t k = 0; k < n(); ++k) {
    ASSERT_EQ(static_cast<double>(out[static_cast<std::size_t>(2 * k)]), expected) << "output " << k;
    ASSERT_EQ(static_cast<double>(out[static_cast<std::size_t>(2 * k + 1)]), 0.0) << "output " << k;
  }
}

// An empty or negative count returns before anything is read: the data pointers lead into a
// protected page and the scale pointer is null.
TEST_P(DirectVariant, EmptyBatchTouchesNothing) {
  Guarded<Real> none(0);
  for (std::int64_t count : {0, -1, -7})
    runDirect(n(), var(), count, scalars(), scalars(), nullptr, none.data(), none.data());
}

// One transform alone, a batch of one, and the same data in a batch of several give one result.
TEST_P(DirectVariant, BatchOfOneEqualsBatchOfMany) {
  std::mt19937_64 rng(static_cast<std::uint64_t>(n()));
  const std::int64_t count = 5, dist = scalars();
  std::vector<Real> in(static_cast<std::size_t>(count * dist));
  for (std::int64_t t = 0; t < count; ++t) {
    const auto x = randomTransform(n(), rng);
    std::copy(x.begin(), x.end(), in.begin() + t * dist);
  }
  const Real s = static_cast<Real>(0.75);
  std::vector<Real> many = in, one = in;
  runDirect(n(), var(), count, dist, dist, &s, in.data(), many.data());
  for (std::int64_t t = 0; t < count; ++t)
    runDirect(n(), var(), 1, dist, dist, &s, in.data() + t * dist, one.data() + t * dist);
  expectSameValues(many.data(), one.data(), count * dist, "batch of five against five single calls");
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<std::int32_t, int>>& info) {
  return "n" + std::to_string(std::get<0>(info.param)) + "_" + variantName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(AllVariants, DirectVariant,
                         ::testing::Combine(::testing::ValuesIn(builtLengths()), ::testing::Range(0, 8)), caseName);

// Relations between the variants of one length, on one set of random batches.
class DirectLength : public ::testing::TestWithParam<std::int32_t> {
 protected:
  std::int32_t n() const { return GetParam(); }
  std::int64_t scalars() const { return 2 * std::int64_t{n()}; }

  // Variant v of the batch x (count transforms, packed), out of place or in place on a copy.
  std::vector<Real> run(int v, const std::vector<Real>& x, const Real* scale = nullptr) const {
    const std::int64_t count = static_cast<std::int64_t>(x.size()) / scalars();
    std::vector<Real> out(x.size(), Real(0));
    if (!Variant{v}.ooplace()) out = x;
    runDirect(n(), {v}, count, scalars(), scalars(), scale, x.data(), out.data());
    return out;
  }
  std::vector<Real> randomBatch(std::int64_t count, std::uint64_t seed) const {
    std::mt19937_64 rng(seed);
    std::vector<Real> x;
    for (std::int64_t t = 0; t < count; ++t) {
      const auto one = randomTransform(n(), rng);
      x.insert(x.end(), one.begin(), one.end());
    }
    return x;
  }
};

TEST_P(DirectLength, ForwardThenBackwardGivesNTimesTheInput) {
  const auto x = randomBatch(4, 11);
  const auto back = run(1, run(5, x));
  for (std::int64_t t = 0; t < 4; ++t) {
    auto ref = gather(x.data() + t * scalars(), n());
    for (auto& v : ref) v *= n();
    // Two transforms in a row: twice the error of one.
    const Error e = compare(gather(back.data() + t * scalars(), n()), ref);
    EXPECT_LE(e.rms, 2 * rmsBound<Real>(n()));
    EXPECT_LE(e.max, 2 * maxBound<Real>(n()));
  }
}

// In place, out of place, and out of place with out == in compute the same values.
TEST_P(DirectLength, PlacementsAgree) {
  const auto x = randomBatch(3, 12);
  const Real s = static_cast<Real>(1.25);
  for (int v : {0, 2, 4, 6}) {
    const auto inplace = run(v, x, &s);
    const auto ooplace = run(v + 1, x, &s);
    auto aliased = x;
    runDirect(n(), {v + 1}, 3, scalars(), scalars(), &s, aliased.data(), aliased.data());
    expectSameValues(inplace.data(), ooplace.data(), static_cast<std::int64_t>(x.size()),
                     std::string(variantName(v)) + " against out of place");
    expectSameValues(inplace.data(), aliased.data(), static_cast<std::int64_t>(x.size()),
                     std::string(variantName(v)) + " against out of place with out == in");
  }
}

// A scaled variant with s = 1, -1, 0 or a power of two gives exactly that multiple of the
// unscaled result: the scale enters only exact products and the roundings of the scaled values.
TEST_P(DirectLength, ScaleGivesItsMultiple) {
  const auto x = randomBatch(3, 13);
  for (int v : {0, 1, 4, 5}) {
    const auto plain = run(v, x);
    for (double sd : {1.0, -1.0, 0.0, 2.0, 0.5, 0.25}) {
      const Real s = static_cast<Real>(sd);
      const auto scaledOut = run(v + fft::kVariantScaled, x, &s);
      std::vector<Real> expected(plain.size());
      for (std::size_t i = 0; i < plain.size(); ++i) expected[i] = static_cast<Real>(sd * static_cast<double>(plain[i]));
      const std::string what = std::string(variantName(v + fft::kVariantScaled)) + " with s = " + std::to_string(sd);
      expectSameValues(expected.data(), scaledOut.data(), static_cast<std::int64_t>(x.size()), what);
    }
  }
}

// The forward transform is the backward one with every sine negated: forward(x) equals
// conj(backward(conj(x))) value for value.
TEST_P(DirectLength, ForwardMirrorsBackward) {
  const auto x = randomBatch(2, 14);
  auto conjugate = [](std::vector<Real> v) {
    for (std::size_t i = 1; i < v.size(); i += 2) v[i] = -v[i];
    return v;
  };
  const Real s = static_cast<Real>(0.625);
  for (int v : {0, 1, 2, 3}) {
    const auto fwd = run(v + fft::kVariantForward, x, &s);
    const auto mirrored = conjugate(run(v, conjugate(x), &s));
    expectSameValues(fwd.data(), mirrored.data(), static_cast<std::int64_t>(x.size()), variantName(v + 4));
  }
}

std::string lengthName(const ::testing::TestParamInfo<std::int32_t>& info) {
  return "n" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(AllLengths, DirectLength, ::testing::ValuesIn(builtLengths()), lengthName);

// The table: ascending sizes, and all eight kernels of every listed length.
TEST(DirectTable, EveryLengthHasItsEightKernels) {
  for (std::size_t i = 0; i < fft::directSizes.size(); ++i) {
    if (i > 0) {
      EXPECT_LT(fft::directSizes[i - 1], fft::directSizes[i]);
    }
    for (int v = 0; v < 8; ++v) {
      const fft::KernelEntry e = fft::directKernels[8 * i + v];
      EXPECT_TRUE(Variant{v}.ooplace() ? e.ooplace != nullptr : e.inplace != nullptr)
          << fft::directSizes[i] << " " << variantName(v);
    }
  }
}

#if KELO_FP == 16
// Constant inputs of the half-precision lengths above 128, whose outputs are exact in both
// directions: sums of equal values, zeros where the differences cancel, the rounding residues that
// the half-precision constants leave, and overflow to infinity.
struct ConstantCase {
  std::int32_t n;
  double re, im;  // every input element
  double scale;   // 0: the unscaled variants; else the scaled ones with this scale
  std::vector<std::tuple<std::int64_t, double, double>> outputs;  // every other output is 0
  bool othersFinite = false;  // the other outputs are only finite, not 0
};

const double kInf = std::numeric_limits<double>::infinity();

const ConstantCase kConstantCases[] = {
    {144, 1, 0, 0, {{0, 144, 0}}},
    {144, 1, 0, 0.5, {{0, 72, 0}}},
    {144, 512, 0, 0, {{0, kInf, 0}}},
    {160, 1, 0, 0, {{0, 160, 0}}},
    {160, 1, 0, 0.25, {{0, 40, 0}}},
    {180, 1, 0, 0, {{0, 180, 0}, {72, 0.01171875, 0}, {108, 0.01171875, 0}}},
    {180, 1, 0, 1, {{0, 180, 0}, {72, 0.01171875, 0}, {108, 0.01171875, 0}}},
    {192, 1, 0, 0, {{0, 192, 0}}},
    {192, 341, 0, 0, {{0, 65472, 0}}},
    {192, 341.25, 0, 0, {{0, kInf, 0}}},
    {216, 1, 0, 0,
     {{0, 216, 0}, {24, 0.03125, 0}, {192, 0.03125, 0}, {48, 0.0234375, 0}, {168, 0.0234375, 0},
      {96, 0.017578125, 0}, {120, 0.017578125, 0}}},
    {216, 1, 0, 0.5,
     {{0, 108, 0}, {24, 0.015625, 0}, {192, 0.015625, 0}, {48, 0.01171875, 0}, {168, 0.01171875, 0},
      {96, 0.0087890625, 0}, {120, 0.0087890625, 0}}},
    {216, 303, 0, 0, {{0, 65472, 0}}, true},
    {216, 304, 0, 0, {{0, kInf, 0}}, true},
    {240, 1, 0, 0, {{0, 240, 0}}},
    {240, 0.5, 0.25, 0, {{0, 120, 60}}},
    {240, 300, 0, 0, {{0, kInf, 0}}, true},
};

TEST(DirectConstants, ExactOutputs) {
  for (const ConstantCase& c : kConstantCases) {
    const std::int64_t scalars = 2 * std::int64_t{c.n};
    std::vector<Real> in(static_cast<std::size_t>(scalars));
    for (std::int64_t j = 0; j < c.n; ++j) {
      in[static_cast<std::size_t>(2 * j)] = static_cast<Real>(c.re);
      in[static_cast<std::size_t>(2 * j + 1)] = static_cast<Real>(c.im);
    }
    const Real s = static_cast<Real>(c.scale);
    for (int v = c.scale != 0 ? fft::kVariantScaled : 0; v < 8; v += v % 2 == 0 ? 1 : 3) {
      const std::string what = "n " + std::to_string(c.n) + " input " + std::to_string(c.re) + " " +
                               std::to_string(c.im) + " " + variantName(v);
      std::vector<Real> out = in;
      runDirect(c.n, {v}, 1, scalars, scalars, &s, in.data(), out.data());
      std::vector<bool> listed(static_cast<std::size_t>(c.n));
      for (const auto& [k, re, im] : c.outputs) {
        listed[static_cast<std::size_t>(k)] = true;
        EXPECT_EQ(static_cast<double>(out[static_cast<std::size_t>(2 * k)]), re) << what << ", output " << k;
        EXPECT_EQ(static_cast<double>(out[static_cast<std::size_t>(2 * k + 1)]), im)
            << what << ", output " << k;
      }
      for (std::int64_t k = 0; k < c.n; ++k) {
        if (listed[static_cast<std::size_t>(k)]) continue;
        for (int part = 0; part < 2; ++part) {
          const double y = static_cast<double>(out[static_cast<std::size_t>(2 * k + part)]);
          if (c.othersFinite) EXPECT_TRUE(std::isfinite(y)) << what << ", output " << k;
          else ASSERT_EQ(y, 0.0) << what << ", output " << k;
        }
      }
    }
  }
}

// An impulse at element 15 of length 240 meets only the 16-point constants: output k is exactly
// exp(σ·2πi·k/16) rounded to half precision, in every variant (the scaled ones with s = 1).
TEST(DirectConstants, Length240ImpulseAtFifteen) {
  std::vector<Real> in(480, Real(0));
  in[30] = Real(1);
  const Real one = Real(1);
  for (int v = 0; v < 8; ++v) {
    std::vector<Real> out = in;
    runDirect(240, {v}, 1, 480, 480, &one, in.data(), out.data());
    for (std::int64_t k = 0; k < 240; ++k) {
      const Cx w = unitRoot(k, 16, Variant{v}.sign());
      ASSERT_EQ(out[static_cast<std::size_t>(2 * k)], static_cast<Real>(w.real())) << variantName(v) << ", output " << k;
      ASSERT_EQ(out[static_cast<std::size_t>(2 * k + 1)], static_cast<Real>(w.imag())) << variantName(v) << ", output " << k;
    }
  }
}
#endif

}  // namespace
}  // namespace kelo::test

// Every variant of every direct kernel of this build against the exact transform: random batches
// with gaps against protected pages, impulses at every element, the scale, empty batches, and the
// relations between the variants of one length.
#include <gtest/gtest.h>

#include <cstring>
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

// Transform t of one batch holds an impulse at element t: every element meets the construction
// alone, and an impulse at element 1 gives exp(σ·2πik/n) at output k.
TEST_P(DirectVariant, ImpulseAtEveryElement) {
  const std::int64_t count = n(), dist = scalars();
  std::vector<Real> in(static_cast<std::size_t>(count * dist), Real(0));
  for (std::int64_t t = 0; t < count; ++t) in[static_cast<std::size_t>(t * dist + 2 * t)] = Real(1);
  std::vector<Real> out = in;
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
  std::vector<Real> out = in;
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

// A scaled variant with s = 1, -1 or 0 gives exactly 1, -1 or 0 times the unscaled result, and
// s = 2 twice it within rounding.
TEST_P(DirectLength, ScaleGivesItsMultiple) {
  const auto x = randomBatch(3, 13);
  for (int v : {0, 1, 4, 5}) {
    const auto plain = run(v, x);
    for (double sd : {1.0, -1.0, 0.0, 2.0}) {
      const Real s = static_cast<Real>(sd);
      const auto scaledOut = run(v + fft::kVariantScaled, x, &s);
      std::vector<Real> expected(plain.size());
      for (std::size_t i = 0; i < plain.size(); ++i) expected[i] = static_cast<Real>(sd * static_cast<double>(plain[i]));
      const std::string what = std::string(variantName(v + fft::kVariantScaled)) + " with s = " + std::to_string(sd);
      if (sd != 2.0) {
        expectSameValues(expected.data(), scaledOut.data(), static_cast<std::int64_t>(x.size()), what);
      } else {
        for (std::int64_t t = 0; t < 3; ++t)
          expectClose(gather(scaledOut.data() + t * scalars(), n()), gather(expected.data() + t * scalars(), n()),
                      n(), what);
      }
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

// The table: ascending sizes; the eight entries of a length are all set or all null (a length
// whose kernels the build lacks yet), and every listed length up to 128 has all eight.
TEST(DirectTable, EntriesComeInCompleteGroupsOfEight) {
  for (std::size_t i = 0; i < fft::directSizes.size(); ++i) {
    if (i > 0) {
      EXPECT_LT(fft::directSizes[i - 1], fft::directSizes[i]);
    }
    const bool built = fft::directKernels[8 * i].inplace != nullptr;
    EXPECT_TRUE(built || fft::directSizes[i] > 128) << fft::directSizes[i];
    for (int v = 0; v < 8; ++v) {
      EXPECT_EQ(fft::directKernels[8 * i + v].inplace != nullptr, built) << fft::directSizes[i] << " " << variantName(v);
    }
  }
}

}  // namespace
}  // namespace kelo::test

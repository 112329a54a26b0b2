// One-dimensional real transforms through the real maker's factory, end to end against the exact
// reference: every short length on both sides of the paired / half-length boundary, batches with
// default and padded distances, in and out of place, and a few long lengths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "factory/requests.hpp"
#include "tests/real/support.hpp"
#include "tests/support/guarded.hpp"

namespace kelo::fft::rtest {
namespace {

using kelo::test::Guarded;

// The rows of one side of a batch: row r starts at r·dist; `width` scalars belong to each.
struct Rows {
  std::int64_t count, dist, width;
  std::size_t extent() const {
    return count == 0 ? 1 : static_cast<std::size_t>((count - 1) * dist + width);
  }
  bool owns(std::size_t i) const {
    const auto s = static_cast<std::int64_t>(i);
    return count > 0 && s / dist < count && s % dist < width;
  }
};

const Real kScale = Real(0.75);

struct Run {
  bool backward, scaled;
  const char* name;
};
const std::vector<Run> kAllRuns = {{false, false, "forward"},
                                   {true, false, "backward"},
                                   {false, true, "forwardScaled"},
                                   {true, true, "backwardScaled"}};
const std::vector<Run> kUnscaledRuns = {{false, false, "forward"}, {true, false, "backward"}};

// Real rows: n values each.
std::vector<std::vector<Cx>> fillReal(Real* base, const Rows& rows, std::int64_t n,
                                      std::uint64_t seed) {
  Values v(seed);
  std::vector<std::vector<Cx>> x(static_cast<std::size_t>(rows.count));
  for (std::int64_t r = 0; r < rows.count; ++r)
    for (std::int64_t j = 0; j < n; ++j) {
      const Real value = v.next();
      base[r * rows.dist + j] = value;
      x[static_cast<std::size_t>(r)].push_back(Cx(static_cast<long double>(value), 0));
    }
  return x;
}

// Half-spectrum rows, with NaN in the imaginary parts that backward must ignore (bin 0 and, for
// even n, bin n/2): reading them would spoil the row and, in a pair, its partner.
std::vector<std::vector<Cx>> fillSpectrum(Real* base, const Rows& rows, std::int64_t n,
                                          std::uint64_t seed) {
  Values v(seed);
  const Real nan = static_cast<Real>(std::numeric_limits<float>::quiet_NaN());
  std::vector<std::vector<Cx>> X(static_cast<std::size_t>(rows.count));
  for (std::int64_t r = 0; r < rows.count; ++r)
    for (std::int64_t k = 0; k <= n / 2; ++k) {
      const Real re = v.next();
      const bool ignored = k == 0 || 2 * k == n;
      const Real im = ignored ? nan : v.next();
      base[r * rows.dist + 2 * k] = re;
      base[r * rows.dist + 2 * k + 1] = im;
      X[static_cast<std::size_t>(r)].push_back(
          Cx(static_cast<long double>(re), ignored ? 0 : static_cast<long double>(im)));
    }
  return X;
}

std::vector<Cx> readReal(const Real* row, std::int64_t n) {
  std::vector<Cx> y;
  for (std::int64_t j = 0; j < n; ++j) y.push_back(Cx(static_cast<long double>(row[j]), 0));
  return y;
}

std::vector<Cx> readSpectrum(const Real* row, std::int64_t n) {
  std::vector<Cx> y;
  for (std::int64_t k = 0; k <= n / 2; ++k)
    y.push_back(Cx(static_cast<long double>(row[2 * k]), static_cast<long double>(row[2 * k + 1])));
  return y;
}

// Bounds for length n: the half-length and chirp-z plans compose several transforms, so the
// bounds are taken at a length of 4n and doubled.
void expectClose(const std::vector<Cx>& y, std::vector<Cx> ref, bool scaled, std::int64_t n,
                 const std::string& what) {
  if (scaled)
    for (Cx& v : ref) v *= static_cast<long double>(kScale);
  const kelo::test::Error e = kelo::test::compare(y, ref);
  ASSERT_LE(e.rms, kelo::test::rmsBound<Real>(4 * n, 2)) << what;
  ASSERT_LE(e.max, kelo::test::maxBound<Real>(4 * n, 2)) << what;
}

// The references of the rows of one length: every check of a length fills its rows from the
// same seeds, so each row's reference is computed once per direction.
class References {
 public:
  explicit References(std::int64_t n) : n_(n) {}
  const std::vector<Cx>& of(const std::vector<Cx>& in, std::int64_t row, bool backward) {
    std::vector<Cx>& ref = refs_[{backward, row}];
    if (!ref.empty()) return ref;
    if (backward) {
      ref = referenceBackward(in, n_);
    } else {
      std::vector<long double> x;
      for (const Cx& v : in) x.push_back(v.real());
      ref = referenceForward(x);
    }
    return ref;
  }

 private:
  std::int64_t n_;
  std::map<std::pair<bool, std::int64_t>, std::vector<Cx>> refs_;
};

struct Layouts {
  Rows real, spectrum;  // forward reads `real` and writes `spectrum`; backward the reverse
};

std::string describe(std::int64_t n, std::int64_t howmany, bool inplace, const Dim& batch,
                     const char* op) {
  return "n " + std::to_string(n) + " howmany " + std::to_string(howmany) +
         (inplace ? " in place" : " out of place") + " dist " + std::to_string(batch.istride) +
         "/" + std::to_string(batch.ostride) + " " + op;
}

std::unique_ptr<Guarded<Real>> workFor(std::uint64_t size) {
  return std::make_unique<Guarded<Real>>(std::max<std::size_t>(1, static_cast<std::size_t>(size)));
}

// The operations `runs` of an in-place plan, then (when asked) a forward-then-backward round
// trip; returns the unscaled backward result, row by row, for the out-of-place comparison.
std::vector<std::vector<Real>> checkInplace(const InplaceRC<Real>& plan, std::int64_t n,
                                            std::int64_t howmany, std::int64_t dist,
                                            const Dim& batch, const std::vector<Run>& runs,
                                            bool roundTrip, References& refs) {
  const Rows real{howmany, dist, n}, spectrum{howmany, dist, spectrumScalars(n)};
  Guarded<Real> data(spectrum.extent());
  auto work = workFor(plan.workSize());
  std::vector<std::vector<Real>> backwardRows;
  for (const Run& run : runs) {
    const std::string what = describe(n, howmany, true, batch, run.name);
    data.poison();
    const Rows& from = run.backward ? spectrum : real;
    const auto in =
        run.backward ? fillSpectrum(data.data(), from, n, 3) : fillReal(data.data(), from, n, 5);
    if (run.backward && run.scaled) plan.backwardScaled(&kScale, data.data(), work->data());
    else if (run.backward) plan.backward(data.data(), work->data());
    else if (run.scaled) plan.forwardScaled(&kScale, data.data(), work->data());
    else plan.forward(data.data(), work->data());
    for (std::int64_t r = 0; r < howmany; ++r) {
      const Real* row = data.data() + r * dist;
      const auto y = run.backward ? readReal(row, n) : readSpectrum(row, n);
      expectClose(y, refs.of(in[static_cast<std::size_t>(r)], r, run.backward), run.scaled, n,
                  what + " row " + std::to_string(r));
      if (run.backward && !run.scaled) backwardRows.emplace_back(row, row + n);
    }
    if (::testing::Test::HasFatalFailure()) return {};
    // In place the half-spectrum rows are the plan's, whichever way it runs.
    EXPECT_TRUE(data.gapsIntact([&](std::size_t i) { return spectrum.owns(i); })) << what;
  }
  if (!roundTrip) return backwardRows;
  // Forward then backward gives n times each row.
  data.poison();
  const auto x = fillReal(data.data(), real, n, 9);
  plan.forward(data.data(), work->data());
  plan.backward(data.data(), work->data());
  for (std::int64_t r = 0; r < howmany; ++r) {
    std::vector<Cx> ref = x[static_cast<std::size_t>(r)];
    for (Cx& v : ref) v *= static_cast<long double>(n);
    expectClose(readReal(data.data() + r * dist, n), ref, false, n,
                describe(n, howmany, true, batch, "round trip"));
  }
  return backwardRows;
}

// The operations `runs` of an out-of-place plan, each from a read-only source; the unscaled
// backward result must equal the in-place one bit for bit.
void checkOoplace(const OoplaceRC<Real>& plan, std::int64_t n, std::int64_t howmany,
                  std::int64_t idist, std::int64_t odist, const Dim& batch,
                  const std::vector<Run>& runs,
                  const std::vector<std::vector<Real>>& inplaceBackward, References& refs) {
  const Layouts lay{{howmany, idist, n}, {howmany, odist, spectrumScalars(n)}};
  auto work = workFor(plan.workSize());
  for (const Run& run : runs) {
    const std::string what = describe(n, howmany, false, batch, run.name);
    const Rows& from = run.backward ? lay.spectrum : lay.real;
    const Rows& to = run.backward ? lay.real : lay.spectrum;
    Guarded<Real> staging(from.extent()), dst(to.extent());
    const auto in = run.backward ? fillSpectrum(staging.data(), from, n, 3)
                                 : fillReal(staging.data(), from, n, 5);
    const ReadOnly src(staging.data(), staging.size());
    if (run.backward && run.scaled)
      plan.backwardScaled(&kScale, src.data(), dst.data(), work->data());
    else if (run.backward) plan.backward(src.data(), dst.data(), work->data());
    else if (run.scaled) plan.forwardScaled(&kScale, src.data(), dst.data(), work->data());
    else plan.forward(src.data(), dst.data(), work->data());
    for (std::int64_t r = 0; r < howmany; ++r) {
      const Real* row = dst.data() + r * to.dist;
      const auto y = run.backward ? readReal(row, n) : readSpectrum(row, n);
      expectClose(y, refs.of(in[static_cast<std::size_t>(r)], r, run.backward), run.scaled, n,
                  what + " row " + std::to_string(r));
      if (run.backward && !run.scaled && static_cast<std::size_t>(r) < inplaceBackward.size()) {
        EXPECT_EQ(0, std::memcmp(row, inplaceBackward[static_cast<std::size_t>(r)].data(),
                                 sizeof(Real) * static_cast<std::size_t>(n)))
            << what << " row " << r << " differs from the in-place backward";
      }
    }
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_TRUE(dst.gapsIntact([&](std::size_t i) { return to.owns(i); })) << what;
  }
}

// A real plan is missing only where the complex plan it needs is (the half-precision build's
// missing whole-transform kernels).
void expectPlanned(bool planned, std::int64_t n) {
  if (planned) return;
  auto f = makeRealFactory();
  const std::int64_t sub = innerKindReal(n) == kInnerRealHalf ? n / 2 : n;
  const Dim dim{sub, 0, 0};
  FactorList list;
  TwidTable<Real> twid;
  auto* cc = f->complexFactory();
  twid = unwrittenTable(cc->prepareInplace(1, &dim, false, list, twid));
  EXPECT_EQ(cc->makeInplace(1, &dim, Dim{1, 0, 0}, false, list.data(), twid), nullptr)
      << "no real plan for n " << n << " although its complex plan of length " << sub << " exists";
  EXPECT_EQ(KELO_FP, 16) << "n " << n;
}

// Packed default distances (0) and padded ones, in place and out of place, for one length and
// batch count; the long lengths run the unscaled operations on padded distances only.
void checkLength(RCFactory& f, std::int64_t n, std::int64_t howmany, bool all) {
  const std::vector<Run>& runs = all ? kAllRuns : kUnscaledRuns;
  References refs(n);
  const std::int64_t P = spectrumScalars(n);
  for (bool padded : all ? std::vector<bool>{false, true} : std::vector<bool>{true}) {
    const Dim inBatch{howmany, padded ? P + 3 : 0, 0};
    const auto in = makeInplace(f, n, inBatch);
    expectPlanned(in.plan != nullptr, n);
    if (!in.plan) return;
    const auto backwardRows =
        checkInplace(*in.plan, n, howmany, padded ? P + 3 : P, inBatch, runs, all, refs);
    if (::testing::Test::HasFatalFailure()) return;
    const Dim outBatch{howmany, padded ? n + 5 : 0, padded ? P + 4 : 0};
    const auto out = makeOoplace(f, n, outBatch);
    ASSERT_NE(out.plan, nullptr) << "n " << n;
    checkOoplace(*out.plan, n, howmany, padded ? n + 5 : n, padded ? P + 4 : P, outBatch, runs,
                 backwardRows, refs);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(RealPlans, EveryShortLengthEveryBatch) {
  auto f = makeRealFactory();
  for (std::int64_t n = 1; n <= 4 * L + 3; ++n)
    for (std::int64_t howmany = 0; howmany <= 3; ++howmany) {
      checkLength(*f, n, howmany, true);
      if (HasFatalFailure()) return;
    }
}

// Paired backward ignores the imaginary parts at bin 0 and at the Nyquist bin of both rows of a
// pair: a row's result does not change in a single bit when they change, its partner's included.
TEST(RealPlans, PairedBackwardRowsIgnoreTheirPartnersEdgeImaginaryParts) {
  auto f = makeRealFactory();
  for (std::int64_t n = 2; n <= 2 * L; n += 2) {
    const std::int64_t P = spectrumScalars(n);
    const auto in = makeInplace(*f, n, Dim{2, 0, 0});
    const auto out = makeOoplace(*f, n, Dim{2, 0, 0});
    ASSERT_NE(in.plan, nullptr) << n;
    ASSERT_NE(out.plan, nullptr) << n;
    std::vector<Real> spectra(static_cast<std::size_t>(2 * P)), work(in.plan->workSize() + 1),
        workOut(out.plan->workSize() + 1);
    Values v(17);
    for (Real& x : spectra) x = v.next();
    std::vector<std::vector<Real>> results;
    for (const Real edge : {Real(0), Real(100), Real(-3)}) {
      for (std::int64_t r = 0; r < 2; ++r) {
        spectra[static_cast<std::size_t>(r * P + 1)] = edge;  // Im X[0]
        spectra[static_cast<std::size_t>(r * P + n + 1)] = r == 0 ? edge : -edge;  // Im X[n/2]
      }
      std::vector<Real> data = spectra, dst(static_cast<std::size_t>(2 * n));
      in.plan->backward(data.data(), work.data());
      out.plan->backward(spectra.data(), dst.data(), workOut.data());
      std::vector<Real> rows(data.begin(), data.begin() + n);
      rows.insert(rows.end(), data.begin() + P, data.begin() + P + n);
      EXPECT_EQ(rows, dst) << "n " << n << ": out of place differs from in place";
      results.push_back(rows);
    }
    EXPECT_EQ(results[1], results[0]) << "n " << n;
    EXPECT_EQ(results[2], results[0]) << "n " << n;
  }
}

// Powers of two up to 2^20, 1000, 4096·3, an odd prime (a chirp-z transform of the full length)
// and 2·1009 (whose half goes through a chirp-z transform).
TEST(RealPlans, LongLengths) {
  auto f = makeRealFactory();
  for (std::int64_t n : {2048, 1 << 20, 1000, 12288, 10007, 2018}) {
    checkLength(*f, n, n > 100000 ? 1 : 2, false);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace kelo::fft::rtest

// The complex-to-real stages on their own: the split row routines against their plain forms, and
// every stage class of one and two dimensions built through the real factory's makeC2rPlan on the
// table of the plan it serves, against the exact reference, for each lastColumn flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "factory/requests.hpp"
#include "plans/real/C2rStages.hpp"
#include "plans/real/halfLengthRows.hpp"
#include "plans/real/pairedRows.hpp"
#include "tests/real/grid.hpp"
#include "tests/support/guarded.hpp"

namespace kelo::fft::rtest {
namespace {

using kelo::test::Guarded;

std::vector<Real> randomScalars(std::size_t count, std::uint64_t seed) {
  Values v(seed);
  std::vector<Real> x(count);
  for (Real& s : x) s = v.next();
  return x;
}

// The split forms compute what the plain forms compute, bit for bit, reading the rows below
// index K only (the rows end against a protected page); for even n, as in the plain forms, the
// imaginary part of X[K] is not used.
TEST(C2rRows, SplitFormsMatchThePlainForms) {
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  for (std::int64_t n = 2; n <= 4 * L + 3; ++n) {
    const std::int64_t K = n / 2;
    const auto X = randomScalars(static_cast<std::size_t>(2 * K + 2), 3 + n);
    const auto Y = randomScalars(static_cast<std::size_t>(2 * K + 2), 5 + n);
    Guarded<Real> xs(static_cast<std::size_t>(2 * K)), ys(static_cast<std::size_t>(2 * K));
    std::memcpy(xs.data(), X.data(), sizeof(Real) * static_cast<std::size_t>(2 * K));
    std::memcpy(ys.data(), Y.data(), sizeof(Real) * static_cast<std::size_t>(2 * K));
    Real lastX[2] = {X[2 * K], n % 2 ? X[2 * K + 1] : nan};
    Real lastY[2] = {Y[2 * K], n % 2 ? Y[2 * K + 1] : nan};
    std::vector<Real> plain(2 * n), split(2 * n);
    mergeTwoSpectra(n, X.data(), Y.data(), plain.data());
    mergeTwoSpectraSplit(n, xs.data(), lastX, ys.data(), lastY, split.data());
    EXPECT_EQ(0, std::memcmp(plain.data(), split.data(), sizeof(Real) * plain.size())) << n;
    expandSpectrum(n, X.data(), plain.data());
    expandSpectrumSplit(n, xs.data(), lastX, split.data());
    EXPECT_EQ(0, std::memcmp(plain.data(), split.data(), sizeof(Real) * plain.size())) << n;
  }
}

TEST(C2rRows, SplitPreprocessingMatchesThePlainForm) {
  for (std::int64_t m = L + 1; m <= 4 * L + 3; ++m) {
    const auto tw = randomScalars(static_cast<std::size_t>(2 * (m + V)), 7);
    auto row = randomScalars(static_cast<std::size_t>(2 * m + 2), 11 + m);
    Guarded<Real> split(static_cast<std::size_t>(2 * m));
    std::memcpy(split.data(), row.data(), sizeof(Real) * static_cast<std::size_t>(2 * m));
    const Real lastRe = row[2 * m];
    halfLengthPreprocess(m, tw.data(), row.data());
    halfLengthPreprocessSplit(m, tw.data(), split.data(), &lastRe);
    EXPECT_EQ(0, std::memcmp(row.data(), split.data(), sizeof(Real) * 2 * m)) << m;
  }
}

// What a stage test keeps: the plan whose table the stage uses, and the stage.
struct Staged {
  Built<OoplaceRC<Real>> host;
  std::unique_ptr<C2rPlan<Real>> stage;
};

// The stage of count dimensions (the real one last) built on the table of the out-of-place plan
// of the same lengths.
Staged makeStage(RCFactory& f, const std::vector<Dim>& dims, const Dim& batch) {
  std::vector<Dim> lengths;
  for (const Dim& d : dims) lengths.push_back(Dim{d.n, 0, 0});
  Staged s{makePlan<true>(f, lengths, Dim{1, 0, 0}), nullptr};
  EXPECT_NE(s.host.plan, nullptr);
  TwidTable<Real> twid = s.host.table;
  s.stage = f.makeC2rPlan(dims.size(), dims.data(), batch, s.host.factors.data(), twid);
  return s;
}

// Rank 1: half-spectrum rows b of n scalars at b·idist holding X[0 .. h-1], X[h] at b·odist of
// a read-only lastColumn.
void checkRows(RCFactory& f, std::int64_t n, std::int64_t howmany, bool padded) {
  const std::int64_t idist = padded ? n + 3 : n, odist = padded ? 6 : 2;
  const auto s = makeStage(f, {Dim{n, 0, 0}}, Dim{howmany, padded ? idist : 0, padded ? odist : 0});
  const std::string what = "n " + std::to_string(n) + " b" + std::to_string(howmany) +
                           (padded ? " padded" : " packed");
  ASSERT_NE(s.stage, nullptr) << what;
  if (innerKindReal(n) == kInnerRealHalf) {
    const auto* half = dynamic_cast<const C2rHalfLength*>(s.stage.get());
    ASSERT_NE(half, nullptr) << what;
    EXPECT_EQ(half->halfLength(), n / 2);
    EXPECT_EQ(half->batch().idist, idist);
    EXPECT_EQ(half->batch().odist, odist);
  } else {
    const auto* paired = dynamic_cast<const C2rPaired*>(s.stage.get());
    ASSERT_NE(paired, nullptr) << what;
    EXPECT_EQ(paired->batch().idist, idist);
    EXPECT_EQ(paired->batch().odist, odist);
  }
  const std::int64_t h = n / 2;
  const Grid rows{howmany, idist, {}, n};
  Guarded<Real> data(rows.extent()), work(s.stage->workSize() + 1);
  std::vector<Real> lc(static_cast<std::size_t>(std::max<std::int64_t>(1, howmany * odist)));
  Values v(13);
  std::vector<std::vector<Cx>> X(static_cast<std::size_t>(howmany));
  for (std::int64_t b = 0; b < howmany; ++b)
    for (std::int64_t k = 0; k <= h; ++k) {
      const Real re = v.next(), im = v.next();
      Real* at = k < h ? data.data() + b * idist + 2 * k : lc.data() + b * odist;
      at[0] = re;
      at[1] = im;
      X[static_cast<std::size_t>(b)].push_back(Cx(re, im));
    }
  const ReadOnly lastColumn(lc.data(), lc.size());
  s.stage->execute(0, data.data(), const_cast<Real*>(lastColumn.data()), work.data());
  for (std::int64_t b = 0; b < howmany; ++b)
    expectNear(readGrid(data.data(), rows, b, n, false),
               referenceBackward(X[static_cast<std::size_t>(b)], n), 1, n,
               what + " row " + std::to_string(b));
  EXPECT_TRUE(data.gapsIntact([&](std::size_t i) { return rows.owns(i); })) << what;
}

TEST(C2rStages, Rows) {
  auto f = makeRealFactory();
  for (std::int64_t n : {2, 3, 9, 2 * L, 2 * L + 1, 2 * L + 2, 4 * L + 4})
    for (std::int64_t howmany : {0, 1, 2, 3})
      for (bool padded : {false, true}) {
        checkRows(*f, n, howmany, padded);
        if (HasFailure()) return;
      }
}

// The half-length stage shares the table: it outlives the plan and the host's reference.
TEST(C2rStages, HalfLengthKeepsTheTable) {
  auto f = makeRealFactory();
  auto s = makeStage(*f, {Dim{4 * L + 4, 0, 0}}, Dim{1, 0, 0});
  ASSERT_NE(dynamic_cast<const C2rHalfLength*>(s.stage.get()), nullptr);
  const std::weak_ptr<Real[]> table = s.host.table;
  s.host.plan.reset();
  s.host.table.reset();
  EXPECT_FALSE(table.expired());
  s.stage.reset();
  EXPECT_TRUE(table.expired());
}

// Rank 2 over items of n0 rows of n scalars, `rowStride` apart in the data. Flag 1: each item's
// lastColumn part is its own column of n0 values; flag 2: the items' values interleave, and the
// first item transforms them all; flag 0: lastColumn comes transformed already.
void checkGrid(RCFactory& f, std::int64_t n0, std::int64_t n, std::int64_t howmany,
               std::int32_t flag) {
  const std::int64_t h = n / 2, rowStride = n + 3, idist = n0 * rowStride + 5;
  const bool shared = flag == 2;
  const std::int64_t lcCols = shared ? howmany : 1, lcStride = shared ? 2 * howmany : 2;
  const std::int64_t odist = shared ? 2 : 2 * n0 + 4;
  const std::vector<Dim> dims{{n0, rowStride, lcStride}, {n, 1, lcCols}};
  const auto s = makeStage(f, dims, Dim{howmany, idist, odist});
  const std::string what = std::to_string(n0) + "x" + std::to_string(n) + " b" +
                           std::to_string(howmany) + " flag " + std::to_string(flag);
  ASSERT_NE(s.stage, nullptr) << what;
  if (s.host.factors[0] == 1) {
    const auto* kernel = dynamic_cast<const C2r2dColumnKernel*>(s.stage.get());
    ASSERT_NE(kernel, nullptr) << what;
    EXPECT_EQ(kernel->columns().cols, h);
    EXPECT_EQ(kernel->columns().stride, rowStride);
    EXPECT_EQ(kernel->columns().lastColumnCols, lcCols);
    EXPECT_EQ(kernel->columns().lastColumnStride, lcStride);
  } else {
    ASSERT_NE(dynamic_cast<const C2r2dColumnPlan*>(s.stage.get()), nullptr) << what;
  }
  const Grid rows{howmany, idist, {{n0, rowStride}}, n};
  Guarded<Real> data(rows.extent()), work(s.stage->workSize() + 1);
  Guarded<Real> lc(static_cast<std::size_t>(std::max<std::int64_t>(
      1, (howmany - 1) * odist + (n0 - 1) * lcStride + 2)));
  std::vector<std::vector<Cx>> X(static_cast<std::size_t>(howmany));
  Values v(21);
  for (std::int64_t b = 0; b < howmany; ++b) {
    auto& x = X[static_cast<std::size_t>(b)];
    for (std::int64_t i = 0; i < n0 * (h + 1); ++i) x.push_back(Cx(v.next(), v.next()));
    const std::vector<Cx> column = flag == 0 ? columnDft(x, {n0}, h + 1, 1) : x;
    for (std::int64_t i = 0; i < n0; ++i) {
      for (std::int64_t k = 0; k < h; ++k) {
        rows.row(data.data(), b, i)[2 * k] = static_cast<Real>(x[i * (h + 1) + k].real());
        rows.row(data.data(), b, i)[2 * k + 1] = static_cast<Real>(x[i * (h + 1) + k].imag());
      }
      Real* at = lc.data() + b * odist + i * lcStride;
      at[0] = static_cast<Real>(column[i * (h + 1) + h].real());
      at[1] = static_cast<Real>(column[i * (h + 1) + h].imag());
    }
  }
  s.stage->execute(flag, data.data(), lc.data(), work.data());
  for (std::int64_t b = 0; b < howmany; ++b)
    expectNear(readGrid(data.data(), rows, b, n, false),
               referenceBackwardNd(X[static_cast<std::size_t>(b)], {n0}, n), 1, n0 * n,
               what + " item " + std::to_string(b));
  EXPECT_TRUE(data.gapsIntact([&](std::size_t i) { return rows.owns(i); })) << what;
}

TEST(C2rStages, TwoDimensions) {
  auto f = makeRealFactory();
  for (std::int64_t n0 : {1, 12, 48, 67})
    for (std::int64_t n : {9, 2 * L + 2})
      for (std::int64_t howmany : {0, 1, 3})
        for (std::int32_t flag : {0, 1, 2}) {
          checkGrid(*f, n0, n, howmany, flag);
          if (HasFailure()) return;
        }
}

// Stages of three and four dimensions: records N[0 .. c-2] before the real one of length n,
// `howmany` items. The table is the one a plan of these dimensions has, written here by the
// two-dimensional plan of the last two dimensions: the outer records share its column part (equal
// lengths) or have none (a single radix). Flag 2: the items' lastColumn values interleave, as the
// plans lay them out; flag 1: each item has its own packed block; strided: each item's own block
// with the outer index fastest and padding between the middle blocks.
enum class LastColumn { Interleaved, Packed, Strided };

void checkNd(RCFactory& f, const std::vector<std::int64_t>& N, std::int64_t n,
             std::int64_t howmany, LastColumn layout) {
  const auto c = N.size() + 1;
  const std::int64_t h = n / 2, B = howmany;
  std::vector<Dim> dims(c);
  std::int64_t rowStride = n + 3;
  for (std::size_t k = c - 1; k-- > 0;) {
    dims[k] = Dim{N[k], rowStride, 0};
    rowStride = rowStride * N[k] + 2;
  }
  const std::int64_t idist = rowStride + 3;
  std::int64_t unit = layout == LastColumn::Interleaved ? 2 * B : 2, odist = 2;
  if (layout == LastColumn::Strided) {
    for (std::size_t k = 0; k + 1 < c; ++k) {
      dims[k].ostride = unit;
      unit = unit * N[k] + 4;
    }
    dims[c - 1] = Dim{n, 1, 1};
    odist = unit;
  } else {
    for (std::size_t k = c - 1; k-- > 0;) {
      dims[k].ostride = unit;
      unit *= N[k];
    }
    dims[c - 1] = Dim{n, 1, dims[c - 2].ostride / 2};
    if (layout == LastColumn::Packed) odist = unit + 4;
  }
  std::vector<Dim> lengths;
  for (const Dim& d : dims) lengths.push_back(Dim{d.n, 0, 0});
  FactorList list;
  TwidTable<Real> none;
  TwidTable<Real> twid = unwrittenTable(f.prepareInplace(c, lengths.data(), false, list, none));
  const std::int32_t* lastTwo = list.data();
  for (std::size_t k = 0; k + 2 < c; ++k) lastTwo += 1 + (*lastTwo & 0xFF);
  TwidTable<Real> handle = twid;
  auto host = f.makeInplace(2, lengths.data() + c - 2, Dim{1, 0, 0}, false, lastTwo, handle);
  ASSERT_NE(host, nullptr);
  handle = twid;
  auto stage = f.makeC2rPlan(c, dims.data(), Dim{B, idist, odist}, list.data(), handle);
  std::string what = std::to_string(c) + " dimensions, outer " + std::to_string(N[0]) + " n " +
                     std::to_string(n) + " b" + std::to_string(B) + " layout " +
                     std::to_string(static_cast<int>(layout));
  ASSERT_NE(stage, nullptr) << what;
  if (layout == LastColumn::Strided)
    ASSERT_NE(dynamic_cast<const C2rNdColumnPlanStrided*>(stage.get()), nullptr) << what;
  else if (list[0] == 1)
    ASSERT_NE(dynamic_cast<const C2rNdColumnKernel*>(stage.get()), nullptr) << what;
  else
    ASSERT_NE(dynamic_cast<const C2rNdColumnPlan*>(stage.get()), nullptr) << what;

  std::int64_t rows = 1;
  for (std::int64_t len : N) rows *= len;
  Guarded<Real> data(static_cast<std::size_t>(std::max<std::int64_t>(1, B * idist)));
  Guarded<Real> lc(static_cast<std::size_t>(std::max<std::int64_t>(1, B * odist + unit)));
  Guarded<Real> work(stage->workSize() + 1);
  std::vector<std::vector<Cx>> X(static_cast<std::size_t>(B));
  Values v(29);
  // Row r (indices in row-major order of N) of item b: its data and lastColumn addresses.
  auto place = [&](std::int64_t b, std::int64_t r, bool last) {
    std::int64_t offset = 0;
    for (std::size_t k = c - 1; k-- > 0;) {
      offset += (r % N[k]) * (last ? dims[k].ostride : dims[k].istride);
      r /= N[k];
    }
    return last ? lc.data() + b * odist + offset : data.data() + b * idist + offset;
  };
  for (std::int64_t b = 0; b < B; ++b)
    for (std::int64_t r = 0; r < rows; ++r)
      for (std::int64_t k = 0; k <= h; ++k) {
        const Real re = v.next(), im = v.next();
        Real* at = k < h ? place(b, r, false) + 2 * k : place(b, r, true);
        at[0] = re;
        at[1] = im;
        X[static_cast<std::size_t>(b)].push_back(Cx(re, im));
      }
  stage->execute(layout == LastColumn::Interleaved ? 2 : 1, data.data(), lc.data(), work.data());
  for (std::int64_t b = 0; b < B; ++b) {
    const std::vector<Cx> ref = referenceBackwardNd(X[static_cast<std::size_t>(b)], N, n);
    std::vector<Cx> got;
    for (std::int64_t r = 0; r < rows; ++r) {
      const Real* out = place(b, r, false);
      for (std::int64_t j = 0; j < n; ++j) got.push_back(Cx(out[j], 0));
    }
    expectNear(got, ref, 1, rows * n, what + " item " + std::to_string(b));
  }
}

TEST(C2rStages, ThreeAndFourDimensions) {
  auto f = makeRealFactory();
  // One radix, two radices and a chirp-z length outside; the longer ones with fewer items, to
  // keep the reference cheap.
  const std::vector<std::vector<std::int64_t>> outer = {{12, 20}, {12, 12, 12}, {48, 48},
                                                        {67, 67}, {20, 20, 20}};
  for (const auto& N : outer)
    for (std::int64_t n : {9, 2 * L + 2})
      for (std::int64_t howmany : {0, 1, 3})
        for (LastColumn layout :
             {LastColumn::Interleaved, LastColumn::Packed, LastColumn::Strided}) {
          if ((N[0] > 20 || N.size() > 2) && howmany == 3) continue;
          if (N[0] > 20 && n != 9) continue;
          checkNd(*f, N, n, howmany, layout);
          if (HasFailure()) return;
        }
}

TEST(C2rStages, RequestsWithoutStage) {
  auto f = makeRealFactory();
  const auto s = makeStage(*f, {Dim{12, 0, 0}, Dim{64, 0, 0}}, Dim{1, 0, 0});
  TwidTable<Real> twid = s.host.table;
  const std::int32_t* list = s.host.factors.data();
  const Dim dims[] = {{12, 64, 2}, {64, 1, 1}};
  EXPECT_NE(f->makeC2rPlan(2, dims, Dim{1, 0, 0}, list, twid), nullptr);
  EXPECT_EQ(f->makeC2rPlan(0, nullptr, Dim{1, 0, 0}, list, twid), nullptr);
  EXPECT_EQ(f->makeC2rPlan(2, dims, Dim{-1, 0, 0}, list, twid), nullptr);
  const std::int32_t invalid[] = {0};
  EXPECT_EQ(f->makeC2rPlan(2, dims, Dim{1, 0, 0}, invalid, twid), nullptr);
  const Dim one{1, 0, 0};
  const std::int32_t oneList[] = {1, 1};
  EXPECT_EQ(f->makeC2rPlan(1, &one, Dim{1, 0, 0}, oneList, twid), nullptr);
}

// A host's stage request whose list was written for another request, or with a negative stride
// or distance, gets no stage, and its table (of the size its own request needs, ending against a
// protected page) keeps every scalar: the stage's sub-plans would write their parts where the
// other list puts them. The real length 200 has a complex sub-plan with a table part, so that any
// stage built at all writes into the table. The request's own list on the same table gives a
// stage.
TEST(C2rStages, ListsOfOtherRequestsGiveNoStage) {
  auto f = makeRealFactory();
  TwidTable<Real> none;
  const auto listFor = [&](const std::vector<Dim>& dims) {
    FactorList list;
    f->prepareOoplace(dims.size(), dims.data(), false, list, none);
    return list;
  };
  const std::vector<Dim> row{{200, 0, 0}}, grid{{64, 0, 0}, {200, 0, 0}};
  const FactorList own = listFor(row), ownGrid = listFor(grid);
  const FactorList longRow = listFor({{4096, 0, 0}});
  const FactorList longGrid = listFor({{64, 0, 0}, {4096, 0, 0}});
  const FactorList otherOuter = listFor({{100, 0, 0}, {200, 0, 0}});
  struct Case {
    const char* what;
    std::vector<Dim> dims;
    Dim batch;
    const FactorList& list;
    bool stage;
  };
  const Dim rows{64, 200, 2};  // the batch of a 64 x 200 plan's stage
  const Case cases[] = {
      {"its own list", row, rows, own, true},
      {"the list of real n = 4096", row, rows, longRow, false},
      {"a negative destination distance", row, {64, -200, 2}, own, false},
      {"a negative lastColumn distance", row, {64, 200, -2}, own, false},
      {"two dimensions, their own list", {{64, 200, 2}, {200, 1, 1}}, {1, 0, 0}, ownGrid, true},
      {"two dimensions, a longer real list", {{64, 200, 2}, {200, 1, 1}}, {1, 0, 0}, longGrid,
       false},
      {"two dimensions, another outer list", {{64, 200, 2}, {200, 1, 1}}, {1, 0, 0}, otherOuter,
       false},
      {"two dimensions, a negative stride", {{64, -200, 2}, {200, 1, 1}}, {1, 0, 0}, ownGrid,
       false},
      {"two dimensions, a negative lastColumn stride", {{64, 200, -2}, {200, 1, 1}}, {1, 0, 0},
       ownGrid, false},
  };
  for (const Case& c : cases) {
    std::vector<Dim> lengths;
    for (const Dim& d : c.dims) lengths.push_back(Dim{d.n, 0, 0});
    const std::uint64_t size =
        f->twidSizeOoplace(lengths.size(), lengths.data(), listFor(lengths).data());
    Guarded<Real> storage(std::max<std::uint64_t>(size, 1));
    storage[0] = Real(-1);
    const TwidTable<Real> table(storage.data(), [](Real*) {});
    TwidTable<Real> twid = table;
    if (c.stage) {  // a host builds the stage on the table of the plan it serves
      auto plan = f->makeOoplace(lengths.size(), lengths.data(), Dim{1, 0, 0}, false,
                                 c.list.data(), twid);
      ASSERT_NE(plan, nullptr) << c.what;
      twid = table;
      EXPECT_NE(f->makeC2rPlan(c.dims.size(), c.dims.data(), c.batch, c.list.data(), twid),
                nullptr)
          << c.what;
      continue;
    }
    EXPECT_EQ(f->makeC2rPlan(c.dims.size(), c.dims.data(), c.batch, c.list.data(), twid), nullptr)
        << c.what;
    EXPECT_EQ(storage[0], Real(-1)) << c.what;
    EXPECT_TRUE(storage.gapsIntact([](std::size_t i) { return i == 0; })) << c.what;
  }
}

}  // namespace
}  // namespace kelo::fft::rtest

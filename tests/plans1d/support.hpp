#pragma once
// Shared pieces of the one-dimensional plan tests: a factory with fixed cache sizes, the host's
// road (prepare, table with a negative first scalar, make), layouts of a batch on one side, and
// the end-to-end check of a plan's four operations against the exact reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/Configuration.hpp"
#include "core/TwidLayout.hpp"
#include "factory/FftSeqFactoryCC.hpp"
#include "factory/requests.hpp"
#include "simd/precision.hpp"
#include "tests/support/guarded.hpp"
#include "tests/support/reference.hpp"

namespace kelo::fft::ptest {

using kelo::test::Cx;
using kelo::test::Guarded;
using CCFactory = seq::FftSeqFactoryCC<Real>;

// L1 48 KiB and L2 2 MiB, so that cache blocks do not depend on the machine.
inline std::unique_ptr<CCFactory> makeTestFactory() {
  Configuration config;
  config.set(Parameter::L1DataCacheKiB, 48);
  config.set(Parameter::L2DataCacheKiB, 2048);
  return std::make_unique<CCFactory>(config);
}

// A table of `size` scalars whose first scalar is negative (unwritten); empty for size 0.
inline TwidTable<Real> unwrittenTable(std::uint64_t size) {
  if (size == 0) return {};
  TwidTable<Real> t(new Real[size]);
  std::fill(t.get(), t.get() + size, Real(0));
  t[0] = Real(-1);
  return t;
}

// Runs build() on a written table of `size` scalars while every scalar but the first holds the
// marker 7, then puts the table's values back. Returns the index of the first scalar the build
// changed, or size when it changed none: a build that wrote the table again shows even where it
// would write the bits already there.
template <class Build>
std::size_t firstScalarWrittenBy(Real* table, std::size_t size, Build&& build) {
  const std::vector<Real> kept(table, table + size);
  std::fill(table + 1, table + size, Real(7));
  const std::vector<Real> marked(table, table + size);
  build();
  std::size_t at = 0;
  while (at < size && std::memcmp(table + at, marked.data() + at, sizeof(Real)) == 0) ++at;
  std::memcpy(table, kept.data(), size * sizeof(Real));
  return at;
}

// The list of a request with `copies` more leading dimensions of its first dimension's length:
// its first sub-list repeated in front of it.
inline FactorList withLeadingCopies(const FactorList& list, std::uint64_t copies) {
  const auto first = list.begin() + 1 + factorCount(static_cast<std::uint32_t>(list[0]));
  FactorList out;
  for (std::uint64_t i = 0; i < copies; ++i) out.insert(out.end(), list.begin(), first);
  out.insert(out.end(), list.begin(), list.end());
  return out;
}

// Requests of kMaxDimensions + 1 and of 20000 dimensions: the dimensions `inner` behind
// dimensions of length 1. Prepare, with share and without, gives the list [0] and size 0; make,
// given the list of `inner` with leading copies, gives no plan and writes nothing of a table the
// size that `inner` alone needs (which must be above 0, so that a write would show); nor does
// moreMakes(rank, dims, list, twid), further makes on that table; the twiddle sizes are 0.
template <class Factory, class MoreMakes>
void expectNothingBeyondTheMaximum(Factory& factory, const std::vector<Dim>& inner,
                                   MoreMakes&& moreMakes) {
  FactorList innerList;
  TwidTable<Real> none;
  const std::uint64_t size =
      factory.prepareInplace(inner.size(), inner.data(), false, innerList, none);
  ASSERT_GT(size, 0u);
  for (const std::uint64_t rank : {kMaxDimensions + 1, std::uint64_t{20000}}) {
    const std::string what = std::to_string(rank) + " dimensions";
    std::vector<Dim> dims(rank, Dim{1, 0, 0});
    std::copy(inner.begin(), inner.end(), dims.end() - static_cast<std::ptrdiff_t>(inner.size()));
    const FactorList list = withLeadingCopies(innerList, rank - inner.size());
    for (const bool share : {false, true}) {
      FactorList in, out;
      EXPECT_EQ(factory.prepareInplace(rank, dims.data(), share, in, none), 0u) << what;
      EXPECT_EQ(factory.prepareOoplace(rank, dims.data(), share, out, none), 0u) << what;
      EXPECT_EQ(in, FactorList{0}) << what;
      EXPECT_EQ(out, FactorList{0}) << what;
      Guarded<Real> storage(static_cast<std::size_t>(size));
      storage[0] = Real(-1);
      const TwidTable<Real> table(storage.data(), [](Real*) {});
      TwidTable<Real> twid = table;
      EXPECT_EQ(factory.makeInplace(rank, dims.data(), {1, 0, 0}, share, list.data(), twid),
                nullptr)
          << what;
      twid = table;
      EXPECT_EQ(factory.makeOoplace(rank, dims.data(), {1, 0, 0}, share, list.data(), twid),
                nullptr)
          << what;
      twid = table;
      moreMakes(rank, dims, list, twid);
      EXPECT_TRUE(storage.gapsIntact([](std::size_t i) { return i == 0; })) << what;
      EXPECT_EQ(storage[0], Real(-1)) << what;
    }
    EXPECT_EQ(factory.twidSizeInplace(rank, dims.data(), list.data()), 0u) << what;
    EXPECT_EQ(factory.twidSizeOoplace(rank, dims.data(), list.data()), 0u) << what;
  }
}

// What the host keeps of one build: its factor list and table (the plan shares the table).
template <class Plan>
struct Built {
  std::unique_ptr<Plan> plan;
  FactorList factors;
  TwidTable<Real> table;
};

inline Built<InplaceCC<Real>> makeInplace(CCFactory& f, std::uint64_t count, const Dim* dims,
                                          const Dim& batch) {
  Built<InplaceCC<Real>> b;
  TwidTable<Real> twid;
  b.table = unwrittenTable(f.prepareInplace(count, dims, false, b.factors, twid));
  twid = b.table;
  b.plan = f.makeInplace(count, dims, batch, false, b.factors.data(), twid);
  return b;
}

inline Built<OoplaceCC<Real>> makeOoplace(CCFactory& f, std::uint64_t count, const Dim* dims,
                                          const Dim& batch) {
  Built<OoplaceCC<Real>> b;
  TwidTable<Real> twid;
  b.table = unwrittenTable(f.prepareOoplace(count, dims, false, b.factors, twid));
  twid = b.table;
  b.plan = f.makeOoplace(count, dims, batch, false, b.factors.data(), twid);
  return b;
}

// Where a batch lies on one side: element j of transform t at offset + t·dist + j·stride
// scalars (the effective values, defaults already resolved by the test). A two-dimensional
// transform has `rows` rows of n elements, rowStride scalars apart; its elements are numbered
// row by row. A transform of more dimensions has `outer` dimensions outside the rows, outermost
// first, each {length, stride in scalars, unused}.
struct Layout {
  std::int64_t n, howmany, stride, dist, offset = 0, rows = 1, rowStride = 0;
  std::vector<Dim> outer = {};
  std::int64_t size() const {
    std::int64_t s = rows * n;
    for (const Dim& d : outer) s *= d.n;
    return s;
  }
  // The lengths of one transform, outermost first.
  std::vector<std::int64_t> lengths() const {
    std::vector<std::int64_t> l;
    for (const Dim& d : outer) l.push_back(d.n);
    if (rows > 1 || !outer.empty()) l.push_back(rows);
    l.push_back(n);
    return l;
  }
  std::int64_t at(std::int64_t t, std::int64_t j) const {
    std::int64_t o = offset + t * dist + j % n * stride + j / n % rows * rowStride;
    j /= n * rows;
    for (auto d = outer.rbegin(); d != outer.rend(); ++d) {
      o += j % d->n * d->istride;
      j /= d->n;
    }
    return o;
  }
  std::size_t extent() const {
    std::int64_t end = offset + 2;
    for (std::int64_t t = 0; t < howmany; ++t) end = std::max(end, at(t, size() - 1) + 2);
    return static_cast<std::size_t>(end);
  }
  std::vector<bool> owned(std::size_t size) const {
    std::vector<bool> mask(size, false);
    for (std::int64_t t = 0; t < howmany; ++t)
      for (std::int64_t j = 0; j < this->size(); ++j) {
        mask[static_cast<std::size_t>(at(t, j))] = true;
        mask[static_cast<std::size_t>(at(t, j) + 1)] = true;
      }
    return mask;
  }
};

inline std::vector<std::vector<Cx>> fillRandom(Real* base, const Layout& lay, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<std::vector<Cx>> x(static_cast<std::size_t>(lay.howmany));
  for (std::int64_t t = 0; t < lay.howmany; ++t)
    for (std::int64_t j = 0; j < lay.size(); ++j) {
      const Real re = static_cast<Real>(u(rng)), im = static_cast<Real>(u(rng));
      base[lay.at(t, j)] = re;
      base[lay.at(t, j) + 1] = im;
      x[static_cast<std::size_t>(t)].push_back(Cx(static_cast<long double>(re), static_cast<long double>(im)));
    }
  return x;
}

inline std::vector<Cx> read(const Real* base, const Layout& lay, std::int64_t t) {
  std::vector<Cx> y;
  for (std::int64_t j = 0; j < lay.size(); ++j)
    y.push_back(Cx(static_cast<long double>(base[lay.at(t, j)]),
                   static_cast<long double>(base[lay.at(t, j) + 1])));
  return y;
}

enum class Op { Forward, Backward, ForwardScaled, BackwardScaled };
inline bool isBackward(Op op) { return op == Op::Backward || op == Op::BackwardScaled; }
inline bool isScaled(Op op) { return op == Op::ForwardScaled || op == Op::BackwardScaled; }
inline const char* opName(Op op) {
  static const char* const names[] = {"forward", "backward", "forwardScaled", "backwardScaled"};
  return names[static_cast<int>(op)];
}
inline const Real kScale = Real(0.75);

// Every transform of out (layout lay) against the reference of in, times the scale for the
// scaled operations; `factor` widens the bounds for plans that compose several transforms.
inline void expectTransforms(const std::vector<std::vector<Cx>>& in, const Real* out,
                             const Layout& lay, Op op, std::int64_t boundLength,
                             long double factor, const std::string& what) {
  for (std::int64_t t = 0; t < lay.howmany; ++t) {
    const std::vector<Cx>& x = in[static_cast<std::size_t>(t)];
    const int sign = isBackward(op) ? 1 : -1;
    std::vector<Cx> ref = kelo::test::referenceDftNd(x, lay.lengths(), sign);
    if (isScaled(op))
      for (Cx& v : ref) v *= static_cast<long double>(kScale);
    const kelo::test::Error e = kelo::test::compare(read(out, lay, t), ref);
    ASSERT_LE(e.rms, kelo::test::rmsBound<Real>(boundLength, factor)) << what << " " << opName(op) << " transform " << t;
    ASSERT_LE(e.max, kelo::test::maxBound<Real>(boundLength, factor)) << what << " " << opName(op) << " transform " << t;
  }
}

// Scalars to allocate for a layout so that its first element lands `align` bytes past a 64-byte
// boundary (guarded buffers end at a page boundary); any place when align < 0.
inline std::size_t allocationFor(const Layout& lay, int align) {
  const std::size_t span = lay.extent();
  if (align < 0) return span;
  std::size_t size = span;
  while ((size * sizeof(Real)) % 64 != static_cast<std::size_t>((64 - align) % 64)) ++size;
  return size;
}

// A guarded work buffer of the plan's size, or none.
inline std::unique_ptr<Guarded<Real>> workFor(std::uint64_t size) {
  return size == 0 ? nullptr : std::make_unique<Guarded<Real>>(static_cast<std::size_t>(size));
}

// Whether a guarded work buffer (or none) still holds nothing but the poison.
inline bool untouched(Guarded<Real>* work) {
  return work == nullptr || work->gapsIntact([](std::size_t) { return false; });
}

// Runs the operations `ops` of an in-place plan on data in layout lay (its first element `align`
// bytes past a 64-byte boundary when align >= 0); nothing outside the layout may change, and an
// empty batch leaves the work buffer as it was.
inline void checkInplaceOps(const InplaceCC<Real>& plan, std::initializer_list<Op> ops,
                            const Layout& lay, long double factor, const std::string& what,
                            std::int64_t boundLength = 0, int align = -1) {
  const std::int64_t bound = boundLength > 0 ? boundLength : lay.size();
  Guarded<Real> data(allocationFor(lay, align));
  const std::vector<bool> mask = lay.owned(data.size());
  auto work = workFor(plan.workSize());
  for (Op op : ops) {
    data.poison();
    const auto in = fillRandom(data.data(), lay, 7 + static_cast<int>(op));
    Real* w = work ? work->data() : nullptr;
    switch (op) {
      case Op::Forward: plan.forward(data.data(), w); break;
      case Op::Backward: plan.backward(data.data(), w); break;
      case Op::ForwardScaled: plan.forwardScaled(&kScale, data.data(), w); break;
      case Op::BackwardScaled: plan.backwardScaled(&kScale, data.data(), w); break;
    }
    expectTransforms(in, data.data(), lay, op, bound, factor, what);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(data.gapsIntact([&](std::size_t i) { return mask[i]; })) << what << " " << opName(op);
    if (lay.howmany == 0) {
      ASSERT_TRUE(untouched(work.get())) << what << " " << opName(op) << " wrote its work";
    }
  }
}

// All four operations.
inline void checkInplace(const InplaceCC<Real>& plan, const Layout& lay, long double factor,
                         const std::string& what, std::int64_t boundLength = 0, int align = -1) {
  checkInplaceOps(plan, {Op::Forward, Op::Backward, Op::ForwardScaled, Op::BackwardScaled}, lay,
                  factor, what, boundLength, align);
}

// The same for an out-of-place plan: forward reads inLay and writes outLay, backward the
// reverse; the source is never written, nor the work buffer for an empty batch. The alignments
// are those of the source and the destination of every operation.
inline void checkOoplaceOps(const OoplaceCC<Real>& plan, std::initializer_list<Op> ops,
                            const Layout& inLay, const Layout& outLay, long double factor,
                            const std::string& what, std::int64_t boundLength = 0,
                            int srcAlign = -1, int dstAlign = -1) {
  const std::int64_t bound = boundLength > 0 ? boundLength : inLay.size();
  auto work = workFor(plan.workSize());
  for (Op op : ops) {
    const Layout& from = isBackward(op) ? outLay : inLay;
    const Layout& to = isBackward(op) ? inLay : outLay;
    Guarded<Real> src(allocationFor(from, srcAlign)), dst(allocationFor(to, dstAlign));
    const std::vector<bool> mask = to.owned(dst.size());
    const auto in = fillRandom(src.data(), from, 11 + static_cast<int>(op));
    std::vector<Real> before(src.data(), src.data() + src.size());
    Real* w = work ? work->data() : nullptr;
    switch (op) {
      case Op::Forward: plan.forward(src.data(), dst.data(), w); break;
      case Op::Backward: plan.backward(src.data(), dst.data(), w); break;
      case Op::ForwardScaled: plan.forwardScaled(&kScale, src.data(), dst.data(), w); break;
      case Op::BackwardScaled: plan.backwardScaled(&kScale, src.data(), dst.data(), w); break;
    }
    expectTransforms(in, dst.data(), to, op, bound, factor, what);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(dst.gapsIntact([&](std::size_t i) { return mask[i]; })) << what << " " << opName(op);
    ASSERT_EQ(0, std::memcmp(before.data(), src.data(), before.size() * sizeof(Real)))
        << what << " " << opName(op) << " wrote its source";
    if (inLay.howmany == 0) {
      ASSERT_TRUE(untouched(work.get())) << what << " " << opName(op) << " wrote its work";
    }
  }
}

inline void checkOoplace(const OoplaceCC<Real>& plan, const Layout& inLay, const Layout& outLay,
                         long double factor, const std::string& what,
                         std::int64_t boundLength = 0, int srcAlign = -1, int dstAlign = -1) {
  checkOoplaceOps(plan, {Op::Forward, Op::Backward, Op::ForwardScaled, Op::BackwardScaled}, inLay,
                  outLay, factor, what, boundLength, srcAlign, dstAlign);
}

// The description a one-dimensional plan gives: "_b" batched, "_v" vector mode.
inline std::string description(bool inplace, std::int64_t n, char mode, std::int64_t howmany) {
  return std::string(inplace ? "InplaceCC" : "OoplaceCC") + "<float" + kBitsText + "_t>(" +
         std::to_string(n) + "_" + mode + std::to_string(howmany) + ")";
}

}  // namespace kelo::fft::ptest

#include "factory/realBuilders.hpp"

#include <type_traits>
#include <vector>

#include "core/TwiddleWriters.hpp"
#include "factory/FftSeqFactoryCC.hpp"
#include "factory/builders.hpp"
#include "factory/requests.hpp"
#include "factory/sentinel.hpp"
#include "plans/complex/composePlan.hpp"
#include "plans/complex/passKernels.hpp"
#include "plans/complex/twiddles.hpp"
#include "plans/real/C2rStages.hpp"
#include "plans/real/HalfLength.hpp"
#include "plans/real/Paired.hpp"
#include "plans/real/RC2d.hpp"
#include "simd/precision.hpp"

namespace kelo::fft {
namespace {

using Factory = seq::FftSeqFactoryCC<Real>;

constexpr Dim kOneTransform{1, 0, 0};

bool plannable(std::uint64_t count, const Dim& batch, const std::uint32_t* factors) {
  return count != 0 && batch.n >= 0 && factors[0] != 0;
}

// Scalars of a half-spectrum row of a real length n: floor(n/2) + 1 complex values.
std::int64_t spectrumScalars(std::int64_t n) { return (n | 1) + 1; }

// The packed complex sub-plan of one transform of length n, on its own reference to the table.
std::unique_ptr<InplaceCC<Real>> complexInplace(const Factory& factory, std::int64_t n,
                                                const std::uint32_t* factors,
                                                TwidTable<Real> twid) {
  const Dim dim{n, 0, 0};
  return buildInplaceCC(factory, 1, &dim, kOneTransform, factors, twid);
}

std::unique_ptr<OoplaceCC<Real>> complexOoplace(const Factory& factory, std::int64_t n,
                                                const std::uint32_t* factors,
                                                TwidTable<Real> twid) {
  const Dim dim{n, 0, 0};
  return buildOoplaceCC(factory, 1, &dim, kOneTransform, factors, twid);
}

// The real twiddle table of a half-length request, behind the complex sub-plan's part, written
// (before any sub-plan is built) while the table's first scalar is negative; empty without a
// table.
TwidTable<Real> realTwiddles(std::int64_t m, const std::uint32_t* factors,
                             const TwidTable<Real>& twid) {
  if (!twid) return {};
  Real* const part = twid.get() + realOffset(m, factors);
  if (unwritten(twid)) writeRowTwidTable<L, Real>(true, m, factors, part);
  return TwidTable<Real>(twid, part);
}

// Vector mode: `columns` interleaved transforms of length n whose elements lie stride scalars
// apart (in place), or istride apart on the input side and ostride on the output side.
std::unique_ptr<InplaceCC<Real>> columnInplace(const Factory& factory, std::int64_t n,
                                               std::int64_t stride, std::int64_t columns,
                                               const std::uint32_t* factors,
                                               TwidTable<Real> twid) {
  const Dim dim{n, stride, 0};
  return buildInplaceCC(factory, kColumnRequest, &dim, Dim{columns, 2, 0}, factors, twid);
}

std::unique_ptr<OoplaceCC<Real>> columnOoplace(const Factory& factory, std::int64_t n,
                                               std::int64_t istride, std::int64_t ostride,
                                               std::int64_t columns,
                                               const std::uint32_t* factors,
                                               TwidTable<Real> twid) {
  const Dim dim{n, istride, ostride};
  return buildOoplaceCC(factory, kColumnRequest, &dim, Dim{columns, 2, 2}, factors, twid);
}

template <bool Ooplace>
using RealPlan = std::conditional_t<Ooplace, OoplaceRC<Real>, InplaceRC<Real>>;

// One dimension: the paired method on an in-place complex sub-plan of length n; the half-length
// method on the real twiddle table and complex sub-plans of length n/2 (in place, one for both
// directions; out of place, an out-of-place one forward and an in-place one backward).
template <bool Ooplace>
std::unique_ptr<RealPlan<Ooplace>> buildRealRows(const Factory& factory, const Dim& dim,
                                                 const Dim& batch, const std::uint32_t* factors,
                                                 const TwidTable<Real>& twid) {
  if (innerKindReal(dim.n) != kInnerRealHalf) {
    auto sub = complexInplace(factory, dim.n, factors, twid);
    if (!sub) return nullptr;
    if constexpr (Ooplace)
      return std::make_unique<OoplaceRCPaired>(dim.n, batch.n, batch.istride, batch.ostride,
                                               std::move(sub));
    else return std::make_unique<InplaceRCPaired>(dim.n, batch.n, batch.istride, std::move(sub));
  }
  const std::int64_t m = dim.n / 2;
  TwidTable<Real> real = realTwiddles(m, factors, twid);
  if (!real) return nullptr;
  if constexpr (Ooplace) {
    auto forward = complexOoplace(factory, m, factors, twid);
    if (!forward) return nullptr;
    auto backward = complexInplace(factory, m, factors, twid);
    if (!backward) return nullptr;
    return std::make_unique<OoplaceRCHalfLength>(m, batch.n, batch.istride, batch.ostride,
                                                 std::move(real), std::move(forward),
                                                 std::move(backward));
  } else {
    auto sub = complexInplace(factory, m, factors, twid);
    if (!sub) return nullptr;
    return std::make_unique<InplaceRCHalfLength>(m, batch.n, batch.istride, std::move(real),
                                                 std::move(sub));
  }
}

// The stages of one and two dimensions; see buildC2rPlan.
std::unique_ptr<C2rPlan<Real>> stageRows(const Factory& factory, const Dim& dim, const Dim& batch,
                                         const std::uint32_t* factors,
                                         const TwidTable<Real>& twid) {
  if (innerKindReal(dim.n) != kInnerRealHalf) {
    auto sub = complexInplace(factory, dim.n, factors, twid);
    if (!sub) return nullptr;
    return std::make_unique<C2rPaired>(dim.n, batch.n, batch.istride, batch.ostride,
                                       std::move(sub));
  }
  const std::int64_t m = dim.n / 2;
  if (!twid) return nullptr;
  auto sub = complexInplace(factory, m, factors, twid);
  if (!sub) return nullptr;
  return std::make_unique<C2rHalfLength>(m, batch.n, batch.istride, batch.ostride,
                                         TwidTable<Real>(twid, twid.get() + realOffset(m, factors)),
                                         std::move(sub));
}

std::unique_ptr<C2rPlan<Real>> buildStage(const Factory& factory, std::uint64_t count,
                                          const Dim* dims, const Dim& batch,
                                          const std::uint32_t* factors,
                                          const TwidTable<Real>& twid);

// Where the outer dimension's part of the table of a stage (or plan) of count >= 2 dimensions
// starts: behind the part of the inner dimensions from the first one whose length differs from
// the outer length on (the real one at the latest), since equal lengths share one part.
std::int64_t columnOffset(std::uint64_t count, const Dim* dims, const std::uint32_t* factors) {
  std::uint64_t i = 1;
  const std::uint32_t* list = innerList(factors);
  for (; i + 1 < count && dims[i].n == dims[0].n; ++i) list = innerList(list);
  return static_cast<std::int64_t>(
      twidTableSize(count - i, dims + i, innerKindReal(dims[count - 1].n), list));
}

// Two or more dimensions. The lastColumn layout is packed when the innermost middle dimension's
// lastColumn stride is twice the real dimension's (arithmetic shift); two dimensions have no
// middle and count as packed.
template <StageShape Shape>
std::unique_ptr<C2rPlan<Real>> stageColumns(const Factory& factory, std::uint64_t count,
                                            const Dim* dims, const Dim& batch,
                                            const std::uint32_t* factors,
                                            const TwidTable<Real>& twid) {
  const StageBatch items{batch.n, batch.istride, batch.ostride};
  const std::int64_t n0 = dims[0].n, h = dims[count - 1].n / 2;
  std::vector<Dim> middle(dims + 1, dims + count - 1);
  const std::int64_t lastColumnCols = Shape == StageShape::TwoD     ? dims[1].ostride
                                      : Shape == StageShape::Packed ? dims[0].ostride >> 1
                                                                    : dims[count - 1].ostride;
  if (Shape != StageShape::Strided && factors[0] == 1) {
    auto child = buildStage(factory, count - 1, dims + 1, dims[0], factors + 2, twid);
    if (!child) return nullptr;
    const std::int64_t lastColumnStride =
        Shape == StageShape::TwoD ? dims[0].ostride : 2 * lastColumnCols;
    const InplaceKernel backward = vectorQuad<InplaceKernel>(factors[1]).backward;
    return std::make_unique<C2rColumns<C2rColumnKernel, Shape>>(
        std::move(middle), items,
        C2rColumnKernel{h, dims[0].istride, lastColumnCols, lastColumnStride, backward},
        std::move(child));
  }
  const TwidTable<Real> part =
      twid ? TwidTable<Real>(twid, twid.get() + columnOffset(count, dims, factors)) : nullptr;
  auto data = columnInplace(factory, n0, dims[0].istride, h, factors, part);
  if (!data) return nullptr;
  auto last = columnInplace(factory, n0, dims[0].ostride, lastColumnCols, factors, part);
  if (!last) return nullptr;
  auto child = buildStage(factory, count - 1, dims + 1, dims[0], innerList(factors), twid);
  if (!child) return nullptr;
  return std::make_unique<C2rColumns<C2rColumnPlans, Shape>>(
      std::move(middle), items, C2rColumnPlans{std::move(data), std::move(last)},
      std::move(child));
}

std::unique_ptr<C2rPlan<Real>> buildStage(const Factory& factory, std::uint64_t count,
                                          const Dim* dims, const Dim& batch,
                                          const std::uint32_t* factors,
                                          const TwidTable<Real>& twid) {
  if (count == 1) return stageRows(factory, dims[0], batch, factors, twid);
  if (count == 2)
    return stageColumns<StageShape::TwoD>(factory, count, dims, batch, factors, twid);
  if ((dims[count - 2].ostride >> 1) == dims[count - 1].ostride)
    return stageColumns<StageShape::Packed>(factory, count, dims, batch, factors, twid);
  return stageColumns<StageShape::Strided>(factory, count, dims, batch, factors, twid);
}

// Two dimensions in place: N0 rows of (N1 | 1) + 1 scalars, outerStride apart.
std::unique_ptr<InplaceRC<Real>> gridInplace(const Factory& factory, const Dim* dims,
                                             const Dim& batch, const std::uint32_t* factors,
                                             const TwidTable<Real>& twid) {
  const std::int64_t n0 = dims[0].n, cols = dims[1].n / 2 + 1;
  const std::int64_t stride = dims[0].istride != 0 ? dims[0].istride : spectrumScalars(dims[1].n);
  const std::int64_t idist = batch.istride != 0 ? batch.istride : n0 * stride;
  const std::uint32_t* rowFactors = innerList(factors);
  if (factors[0] == 1) {
    auto rows = buildRealRows<false>(factory, dims[1], dims[0], rowFactors, twid);
    if (!rows) return nullptr;
    const auto k = vectorQuad<InplaceKernel>(factors[1]);
    return std::make_unique<InplaceRC2dColumnKernel>(
        batch.n, idist, std::move(rows),
        RealColumnKernels{cols, stride, k.forward, k.backward, k.backwardScaled});
  }
  const CompositeTable table(twid, columnOffset(2, dims, factors));
  if (auto rows = buildRealRows<false>(factory, dims[1], dims[0], rowFactors, table.whole()))
    if (auto columns = columnInplace(factory, n0, stride, cols, factors, table.columns()))
      return std::make_unique<InplaceRC2dColumnPlan>(batch.n, idist, std::move(rows),
                                                     RealColumnPlan{std::move(columns)});
  table.abandon();
  return nullptr;
}

// Two dimensions out of place: N0 real rows of N1 scalars, inStride apart, and N0 half-spectrum
// rows, outStride apart; the stage gets the rows' layout in the destination and one complex
// value per row in lastColumn.
std::unique_ptr<OoplaceRC<Real>> gridOoplace(const Factory& factory, const Dim* dims,
                                             const Dim& batch, const std::uint32_t* factors,
                                             const TwidTable<Real>& twid) {
  const std::int64_t n0 = dims[0].n, n1 = dims[1].n, h = n1 / 2;
  const std::int64_t inStride = dims[0].istride != 0 ? dims[0].istride : n1;
  const std::int64_t outStride = dims[0].ostride != 0 ? dims[0].ostride : spectrumScalars(n1);
  const std::int64_t idist = batch.istride != 0 ? batch.istride : n0 * inStride;
  const std::int64_t odist = batch.ostride != 0 ? batch.ostride : n0 * outStride;
  const std::int64_t lastColumnSize = wholeVectors(2 * n0);
  const Dim stageBatch{n0, inStride, 2};
  const std::uint32_t* rowFactors = innerList(factors);
  if (factors[0] == 1) {
    auto rows = buildRealRows<true>(factory, dims[1], dims[0], rowFactors, twid);
    if (!rows) return nullptr;
    const auto in = vectorQuad<InplaceKernel>(factors[1]);
    const auto out = vectorQuad<OoplaceKernel>(factors[1]);
    auto stage = stageRows(factory, dims[1], stageBatch, rowFactors, twid);
    if (!stage) return nullptr;
    return std::make_unique<OoplaceRC2dColumnKernel>(
        lastColumnSize, batch.n, idist, odist, std::move(rows),
        OoplaceRealColumnKernels{h, inStride, outStride, in.forward, out.backward,
                                 out.backwardScaled},
        std::move(stage));
  }
  const CompositeTable table(twid, columnOffset(2, dims, factors));
  if (auto rows = buildRealRows<true>(factory, dims[1], dims[0], rowFactors, table.whole()))
    if (auto forward = columnInplace(factory, n0, outStride, h + 1, factors, table.columns()))
      if (auto data = columnOoplace(factory, n0, inStride, outStride, h, factors, table.columns()))
        if (auto last = columnOoplace(factory, n0, 2, outStride, 1, factors, table.columns()))
          if (auto stage = stageRows(factory, dims[1], stageBatch, rowFactors, twid))
            return std::make_unique<OoplaceRC2dColumnPlan>(
                lastColumnSize, batch.n, idist, odist, std::move(rows),
                OoplaceRealColumnPlans{2 * h, std::move(forward), std::move(data),
                                       std::move(last)},
                std::move(stage));
  table.abandon();
  return nullptr;
}

}  // namespace

template <class T>
std::unique_ptr<InplaceRC<T>> buildInplaceRC(const seq::FftSeqFactoryCC<T>& factory,
                                             std::uint64_t count, const Dim* dims,
                                             const Dim& batch, const std::uint32_t* factors,
                                             TwidTable<T>& twid) {
  if (!plannable(count, batch, factors)) return nullptr;
  if (count == 1) return buildRealRows<false>(factory, dims[0], batch, factors, twid);
  if (count == 2) return gridInplace(factory, dims, batch, factors, twid);
  return nullptr;
}

template <class T>
std::unique_ptr<OoplaceRC<T>> buildOoplaceRC(const seq::FftSeqFactoryCC<T>& factory,
                                             std::uint64_t count, const Dim* dims,
                                             const Dim& batch, const std::uint32_t* factors,
                                             TwidTable<T>& twid) {
  if (!plannable(count, batch, factors)) return nullptr;
  if (count == 1) return buildRealRows<true>(factory, dims[0], batch, factors, twid);
  if (count == 2) return gridOoplace(factory, dims, batch, factors, twid);
  return nullptr;
}

template <class T>
std::unique_ptr<C2rPlan<T>> buildC2rPlan(const seq::FftSeqFactoryCC<T>& factory,
                                         std::uint64_t count, const Dim* dims, const Dim& batch,
                                         const std::uint32_t* factors, const TwidTable<T>& twid) {
  if (!plannable(count, batch, factors) || dims[count - 1].n < 2) return nullptr;
  return buildStage(factory, count, dims, batch, factors, twid);
}

template std::unique_ptr<InplaceRC<Real>> buildInplaceRC(const seq::FftSeqFactoryCC<Real>&,
                                                         std::uint64_t, const Dim*, const Dim&,
                                                         const std::uint32_t*, TwidTable<Real>&);
template std::unique_ptr<OoplaceRC<Real>> buildOoplaceRC(const seq::FftSeqFactoryCC<Real>&,
                                                         std::uint64_t, const Dim*, const Dim&,
                                                         const std::uint32_t*, TwidTable<Real>&);
template std::unique_ptr<C2rPlan<Real>> buildC2rPlan(const seq::FftSeqFactoryCC<Real>&,
                                                     std::uint64_t, const Dim*, const Dim&,
                                                     const std::uint32_t*,
                                                     const TwidTable<Real>&);

}  // namespace kelo::fft

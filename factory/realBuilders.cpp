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
#include "plans/real/RCColumns.hpp"
#include "simd/precision.hpp"

namespace kelo::fft {
namespace {

using Factory = seq::FftSeqFactoryCC<Real>;

constexpr Dim kOneTransform{1, 0, 0};

bool plannable(std::uint64_t count, const Dim& batch, const std::int32_t* factors) {
  return count != 0 && batch.n >= 0 && factors[0] != 0;
}

// Scalars of a half-spectrum row of a real length n: floor(n/2) + 1 complex values.
std::int64_t spectrumScalars(std::int64_t n) { return (n | 1) + 1; }

// The packed complex sub-plan of one transform of length n, on its own reference to the table.
std::unique_ptr<InplaceCC<Real>> complexInplace(const Factory& factory, std::int64_t n,
                                                const std::int32_t* factors,
                                                TwidTable<Real> twid) {
  const Dim dim{n, 0, 0};
  return buildInplaceCC(factory, 1, &dim, kOneTransform, factors, twid);
}

std::unique_ptr<OoplaceCC<Real>> complexOoplace(const Factory& factory, std::int64_t n,
                                                const std::int32_t* factors,
                                                TwidTable<Real> twid) {
  const Dim dim{n, 0, 0};
  return buildOoplaceCC(factory, 1, &dim, kOneTransform, factors, twid);
}

// The real twiddle table of a half-length request, behind the complex sub-plan's part, written
// (before any sub-plan is built) while the table's first scalar is negative; empty without a
// table.
TwidTable<Real> realTwiddles(std::int64_t m, const std::int32_t* factors,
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
                                               const std::int32_t* factors,
                                               TwidTable<Real> twid) {
  const Dim dim{n, stride, 0};
  return buildInplaceCC(factory, kColumnRequest, &dim, Dim{columns, 2, 0}, factors, twid);
}

std::unique_ptr<OoplaceCC<Real>> columnOoplace(const Factory& factory, std::int64_t n,
                                               std::int64_t istride, std::int64_t ostride,
                                               std::int64_t columns,
                                               const std::int32_t* factors,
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
                                                 const Dim& batch, const std::int32_t* factors,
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
                                         const std::int32_t* factors,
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
                                          const std::int32_t* factors,
                                          const TwidTable<Real>& twid);

// Where the outer dimension's part of the table of a stage (or plan) of count >= 2 dimensions
// starts: behind the part of the inner dimensions from the first one whose length or sub-list
// differs from the outer one's on (the real one at the latest), since only dimensions equal in
// both share one part.
std::int64_t columnOffset(std::uint64_t count, const Dim* dims, const std::int32_t* factors) {
  return static_cast<std::int64_t>(
      outerColumnOffset(count, dims, innerKindReal(dims[count - 1].n), factors));
}

// Two or more dimensions. The lastColumn layout is packed when the innermost middle dimension's
// lastColumn stride is twice the real dimension's (arithmetic shift); two dimensions have no
// middle and count as packed.
template <StageShape Shape>
std::unique_ptr<C2rPlan<Real>> stageColumns(const Factory& factory, std::uint64_t count,
                                            const Dim* dims, const Dim& batch,
                                            const std::int32_t* factors,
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
                                          const std::int32_t* factors,
                                          const TwidTable<Real>& twid) {
  if (count == 1) return stageRows(factory, dims[0], batch, factors, twid);
  if (count == 2)
    return stageColumns<StageShape::TwoD>(factory, count, dims, batch, factors, twid);
  if ((dims[count - 2].ostride >> 1) == dims[count - 1].ostride)
    return stageColumns<StageShape::Packed>(factory, count, dims, batch, factors, twid);
  return stageColumns<StageShape::Strided>(factory, count, dims, batch, factors, twid);
}

// The layout of an item of count >= 2 dimensions on both sides: the middle records (the
// dimensions between the outer one and the real one, none for two dimensions) with their strides
// resolved from the innermost outward, and the outer dimension's strides. A stride of 0 stands
// for the next inner dimension's length times that dimension's resolved stride, and for the
// innermost middle dimension (or the outer one of two dimensions) for a row's scalars: n real
// scalars out of place (istride), (n | 1) + 1 scalars for a half-spectrum row (ostride out of
// place, istride in place). In place the ostrides are copied and never read.
struct RealItem {
  std::vector<Dim> middle;
  std::int64_t inStride;
  std::int64_t outStride;
  std::int64_t rows;  // real rows per outer index: the middle lengths' product
};

RealItem realItem(std::uint64_t count, const Dim* dims, bool ooplace) {
  const std::int64_t n = dims[count - 1].n;
  RealItem item{std::vector<Dim>(dims + 1, dims + count - 1), 0, 0, 1};
  std::int64_t in = ooplace ? n : spectrumScalars(n), out = spectrumScalars(n);
  for (auto d = item.middle.rbegin(); d != item.middle.rend(); ++d) {
    if (d->istride == 0) d->istride = in;
    if (ooplace && d->ostride == 0) d->ostride = out;
    in = d->n * d->istride;
    out = d->n * d->ostride;
    item.rows *= d->n;
  }
  item.inStride = dims[0].istride != 0 ? dims[0].istride : in;
  item.outStride = dims[0].ostride != 0 ? dims[0].ostride : out;
  return item;
}

// In place, whether the block of one outer index is one run of half-spectrum rows: every middle
// dimension's istride is 0 or the packed one, and its ostride is 0.
bool middlePacked(std::uint64_t count, const Dim* dims) {
  std::int64_t packed = spectrumScalars(dims[count - 1].n);
  for (std::uint64_t k = count - 2; k >= 1; --k) {
    if ((dims[k].istride != 0 && dims[k].istride != packed) || dims[k].ostride != 0) return false;
    packed *= dims[k].n;
  }
  return true;
}

// Two or more dimensions in place: the inner sub-plan over dims + 1, the outer dimension over the
// half-spectrum columns of an item, with one call when the middle dimensions are packed (all
// rows·cols columns of the block), else walked (the cols columns of one row at a time).
std::unique_ptr<InplaceRC<Real>> columnsInplace(const Factory& factory, std::uint64_t count,
                                                const Dim* dims, const Dim& batch,
                                                const std::int32_t* factors,
                                                const TwidTable<Real>& twid) {
  const std::int64_t n0 = dims[0].n, cols = dims[count - 1].n / 2 + 1;
  RealItem item = realItem(count, dims, false);
  const std::int64_t stride = item.inStride;
  const std::int64_t idist = batch.istride != 0 ? batch.istride : n0 * stride;
  const bool packed = middlePacked(count, dims);
  const std::int64_t reach = packed ? item.rows * cols : cols;
  const std::int32_t* innerFactors = innerList(factors);
  auto make = [&](std::unique_ptr<InplaceRC<Real>> inner,
                  auto columns) -> std::unique_ptr<InplaceRC<Real>> {
    using Columns = decltype(columns);
    if (packed)
      return std::make_unique<InplaceRCColumns<Columns>>(batch.n, idist, std::move(inner),
                                                         std::move(columns));
    return std::make_unique<InplaceRCColumns<RealRowsWalked<Columns>>>(
        batch.n, idist, std::move(inner),
        RealRowsWalked<Columns>{std::move(item.middle), std::move(columns)});
  };
  if (factors[0] == 1) {
    TwidTable<Real> handle = twid;
    auto inner = buildInplaceRC(factory, count - 1, dims + 1, dims[0], innerFactors, handle);
    if (!inner) return nullptr;
    const auto k = vectorQuad<InplaceKernel>(factors[1]);
    return make(std::move(inner),
                RealColumnKernels{reach, stride, k.forward, k.backward, k.backwardScaled});
  }
  const CompositeTable table(twid, columnOffset(count, dims, factors));
  TwidTable<Real> handle = table.whole();
  if (auto inner = buildInplaceRC(factory, count - 1, dims + 1, dims[0], innerFactors, handle))
    if (auto columns = columnInplace(factory, n0, stride, reach, factors, table.columns()))
      return make(std::move(inner), RealColumnPlan{std::move(columns)});
  table.abandon();
  return nullptr;
}

// The inner sub-plan of an out-of-place plan of count >= 2 dimensions, over dims + 1 with the
// outer dimension as its batch: the rows of two dimensions, the two inner dimensions of three,
// else all but the outer one.
std::unique_ptr<OoplaceRC<Real>> innerOoplace(const Factory& factory, std::uint64_t count,
                                              const Dim* dims, const std::int32_t* innerFactors,
                                              TwidTable<Real>& twid) {
  if (count == 2) return buildOoplaceRC1d(factory, 1, dims + 1, dims[0], innerFactors, twid);
  if (count == 3) return buildOoplaceRC2d(factory, 2, dims + 1, dims[0], innerFactors, twid);
  return buildOoplaceRC(factory, count - 1, dims + 1, dims[0], innerFactors, twid);
}

// Two or more dimensions out of place: N0 blocks of real rows of n scalars and of half-spectrum
// rows; every layout of the middle dimensions is walked (two dimensions have none). The stage
// gets the inner dimensions' layout in the destination (istride) and in lastColumn (ostride: an
// N1 x ... x N0 array, the outer index fastest), and the outer indices as its items.
std::unique_ptr<OoplaceRC<Real>> columnsOoplace(const Factory& factory, std::uint64_t count,
                                                const Dim* dims, const Dim& batch,
                                                const std::int32_t* factors,
                                                const TwidTable<Real>& twid) {
  const std::int64_t n0 = dims[0].n, n = dims[count - 1].n, h = n / 2;
  RealItem item = realItem(count, dims, true);
  const std::int64_t inStride = item.inStride, outStride = item.outStride;
  const std::int64_t idist = batch.istride != 0 ? batch.istride : n0 * inStride;
  const std::int64_t odist = batch.ostride != 0 ? batch.ostride : n0 * outStride;
  const std::int64_t lastColumnSize = wholeVectors(2 * n0 * item.rows);
  std::vector<Dim> stageDims = item.middle;
  std::int64_t lastColumnStride = 2 * n0;
  for (auto d = stageDims.rbegin(); d != stageDims.rend(); ++d) {
    d->ostride = lastColumnStride;
    lastColumnStride *= d->n;
  }
  stageDims.push_back(Dim{n, 1, n0});
  const std::int32_t* innerFactors = innerList(factors);
  auto makeStage = [&] {
    return buildStage(factory, count - 1, stageDims.data(), Dim{n0, inStride, 2}, innerFactors,
                      twid);
  };
  auto make = [&](std::unique_ptr<OoplaceRC<Real>> inner, auto columns,
                  std::unique_ptr<C2rPlan<Real>> stage) -> std::unique_ptr<OoplaceRC<Real>> {
    using Columns = decltype(columns);
    if (count == 2)
      return std::make_unique<OoplaceRCColumns<Columns>>(lastColumnSize, batch.n, idist, odist,
                                                         std::move(inner), std::move(columns),
                                                         std::move(stage));
    return std::make_unique<OoplaceRCColumns<OoplaceRealRowsWalked<Columns>>>(
        lastColumnSize, batch.n, idist, odist, std::move(inner),
        OoplaceRealRowsWalked<Columns>{std::move(item.middle), n0, std::move(columns)},
        std::move(stage));
  };
  if (factors[0] == 1) {
    TwidTable<Real> handle = twid;
    auto inner = innerOoplace(factory, count, dims, innerFactors, handle);
    if (!inner) return nullptr;
    auto stage = makeStage();
    if (!stage) return nullptr;
    const auto in = vectorQuad<InplaceKernel>(factors[1]);
    const auto out = vectorQuad<OoplaceKernel>(factors[1]);
    return make(std::move(inner),
                OoplaceRealColumnKernels{h, inStride, outStride, in.forward, out.backward,
                                         out.backwardScaled},
                std::move(stage));
  }
  // Two dimensions build their stage last, more dimensions right after the inner sub-plan.
  const CompositeTable table(twid, columnOffset(count, dims, factors));
  TwidTable<Real> handle = table.whole();
  const TwidTable<Real> part = table.columns();
  std::unique_ptr<C2rPlan<Real>> stage;
  if (auto inner = innerOoplace(factory, count, dims, innerFactors, handle))
    if (count == 2 || (stage = makeStage()))
      if (auto forward = columnInplace(factory, n0, outStride, h + 1, factors, part))
        if (auto data = columnOoplace(factory, n0, inStride, outStride, h, factors, part))
          if (auto last = columnOoplace(factory, n0, 2, outStride, 1, factors, part))
            if (stage || (stage = makeStage()))
              return make(std::move(inner),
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
                                             const Dim& batch, const std::int32_t* factors,
                                             TwidTable<T>& twid) {
  if (!plannable(count, batch, factors)) return nullptr;
  if (count == 1) return buildRealRows<false>(factory, dims[0], batch, factors, twid);
  return columnsInplace(factory, count, dims, batch, factors, twid);
}

template <class T>
std::unique_ptr<OoplaceRC<T>> buildOoplaceRC(const seq::FftSeqFactoryCC<T>& factory,
                                             std::uint64_t count, const Dim* dims,
                                             const Dim& batch, const std::int32_t* factors,
                                             TwidTable<T>& twid) {
  if (!plannable(count, batch, factors)) return nullptr;
  if (count == 1) return buildOoplaceRC1d(factory, count, dims, batch, factors, twid);
  if (count == 2) return buildOoplaceRC2d(factory, count, dims, batch, factors, twid);
  return columnsOoplace(factory, count, dims, batch, factors, twid);
}

template <class T>
std::unique_ptr<OoplaceRC<T>> buildOoplaceRC1d(const seq::FftSeqFactoryCC<T>& factory,
                                               std::uint64_t, const Dim* dims, const Dim& batch,
                                               const std::int32_t* factors, TwidTable<T>& twid) {
  if (!plannable(1, batch, factors)) return nullptr;
  return buildRealRows<true>(factory, dims[0], batch, factors, twid);
}

template <class T>
std::unique_ptr<OoplaceRC<T>> buildOoplaceRC2d(const seq::FftSeqFactoryCC<T>& factory,
                                               std::uint64_t, const Dim* dims, const Dim& batch,
                                               const std::int32_t* factors, TwidTable<T>& twid) {
  if (!plannable(2, batch, factors)) return nullptr;
  return columnsOoplace(factory, 2, dims, batch, factors, twid);
}

template <class T>
std::unique_ptr<C2rPlan<T>> buildC2rPlan(const seq::FftSeqFactoryCC<T>& factory,
                                         std::uint64_t count, const Dim* dims, const Dim& batch,
                                         const std::int32_t* factors, const TwidTable<T>& twid) {
  if (!plannable(count, batch, factors) || dims[count - 1].n < 2) return nullptr;
  return buildStage(factory, count, dims, batch, factors, twid);
}

template std::unique_ptr<InplaceRC<Real>> buildInplaceRC(const seq::FftSeqFactoryCC<Real>&,
                                                         std::uint64_t, const Dim*, const Dim&,
                                                         const std::int32_t*, TwidTable<Real>&);
template std::unique_ptr<OoplaceRC<Real>> buildOoplaceRC(const seq::FftSeqFactoryCC<Real>&,
                                                         std::uint64_t, const Dim*, const Dim&,
                                                         const std::int32_t*, TwidTable<Real>&);
template std::unique_ptr<OoplaceRC<Real>> buildOoplaceRC1d(const seq::FftSeqFactoryCC<Real>&,
                                                           std::uint64_t, const Dim*, const Dim&,
                                                           const std::int32_t*,
                                                           TwidTable<Real>&);
template std::unique_ptr<OoplaceRC<Real>> buildOoplaceRC2d(const seq::FftSeqFactoryCC<Real>&,
                                                           std::uint64_t, const Dim*, const Dim&,
                                                           const std::int32_t*,
                                                           TwidTable<Real>&);
template std::unique_ptr<C2rPlan<Real>> buildC2rPlan(const seq::FftSeqFactoryCC<Real>&,
                                                     std::uint64_t, const Dim*, const Dim&,
                                                     const std::int32_t*,
                                                     const TwidTable<Real>&);

}  // namespace kelo::fft

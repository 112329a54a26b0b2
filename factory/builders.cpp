/*
 * Chooses the plan class for a complex request and constructs it. The count and the strides decide
 * between a packed plan for one contiguous dimension, vector mode for a strided one and a grid
 * plan for several. Within each of these, the first word of the factor list decides between a
 * direct kernel, two passes, three passes and a chirp-z convolution. The list must belong to the
 * same dimensions, since its words are read here by position. A null result means that no plan
 * fits or that a needed table was not supplied.
 */
#include "factory/builders.hpp"

#include <type_traits>
#include <utility>

#include "core/TwidLayout.hpp"
#include "factory/FftSeqFactoryCC.hpp"
#include "factory/cacheConflict.hpp"
#include "factory/hasGaps.hpp"
#include "factory/nullPlans.hpp"
#include "factory/requests.hpp"
#include "plans/complex/Bluestein.hpp"
#include "plans/complex/CC2dDirect.hpp"
#include "plans/complex/CC3dDirect.hpp"
#include "plans/complex/CCColumns.hpp"
#include "plans/complex/Direct.hpp"
#include "plans/complex/Radix16.hpp"
#include "plans/complex/ThreePass.hpp"
#include "plans/complex/TwoPass.hpp"
#include "plans/complex/VecBluestein.hpp"
#include "plans/complex/VecDirect.hpp"
#include "plans/complex/VecRadix16.hpp"
#include "plans/complex/VecThreePass.hpp"
#include "plans/complex/VecTwoPass.hpp"
#include "plans/complex/batchLayout.hpp"
#include "simd/precision.hpp"

namespace kelo::fft {
namespace {

using Factory = seq::FftSeqFactoryCC<Real>;

// The radix of a power word, 0 for a plain factor word.
std::int16_t radixPart(std::int32_t word) { return static_cast<std::int16_t>(word >> 16); }

// The value stays in KiB; only its type changes.
std::uint32_t cacheSize(std::int32_t kib) { return static_cast<std::uint32_t>(kib); }

// One contiguous dimension in place. A single factor needs no twiddle table, so that case comes
// before any test of twid; the other cases give null without one.
std::unique_ptr<InplaceCC<Real>> packedInplace(const Factory& factory, const Dim& dim,
                                               const Dim& batch, const std::int32_t* factors,
                                               TwidTable<Real>& twid) {
  const std::int32_t h = factors[0];
  if (h == 1) {
    return std::make_unique<InplaceCCDirect>(dim.n, batch.n, batch.istride);
  }
  if (h == 2 || h == 3) {
    // A power word keeps its radix in the upper 16 bits: 0x00080000 gives 8, which has no plan
    // class here, and 0x00100000 gives 16, which selects the radix-16 plan below. A plain factor
    // word such as 12 gives 0 and leads to the three-pass plan.
    if (h == 3 && radixPart(factors[2]) == 8) return nullptr;
    if (!twid) return nullptr;
    // The handle is moved from, here and in the cases below, so a caller that still needs the
    // table afterwards must hold its own copy.
    if (h == 2)
      return std::make_unique<InplaceCCTwoPass>(&dim, batch.n, batch.istride, factors,
                                                std::move(twid));
    if (radixPart(factors[2]) == 16)
      return std::make_unique<InplaceCCRadix16>(dim.n, batch.n, batch.istride, factors,
                                                std::move(twid));
    return std::make_unique<InplaceCCThreePass>(&dim, batch.n, batch.istride, factors,
                                                std::move(twid));
  }
  // Every header word other than 1, 2 and 3 ends here, as a chirp-z convolution.
  if (!twid) return nullptr;
  return std::make_unique<InplaceCCBluestein>(factory, dim.n, batch, factors, std::move(twid));
}

// Makes the same choice as packedInplace, but hands on the output stride of the batch as well,
// since the result goes to a separate array.
std::unique_ptr<OoplaceCC<Real>> packedOoplace(const Factory& factory, const Dim& dim,
                                               const Dim& batch, const std::int32_t* factors,
                                               TwidTable<Real>& twid) {
  const std::int32_t h = factors[0];
  if (h == 1) {
    return std::make_unique<OoplaceCCDirect>(dim.n, batch.n, batch.istride, batch.ostride);
  }
  if (h == 2 || h == 3) {
    if (h == 3 && radixPart(factors[2]) == 8) return nullptr;
    if (!twid) return nullptr;
    if (h == 2) return std::make_unique<OoplaceCCTwoPass>(&dim, batch, factors, std::move(twid));
    if (radixPart(factors[2]) == 16)
      return std::make_unique<OoplaceCCRadix16>(dim.n, batch.n, batch.istride, batch.ostride,
                                                factors, std::move(twid));
    return std::make_unique<OoplaceCCThreePass>(&dim, batch, factors, std::move(twid));
  }
  if (!twid) return nullptr;
  return std::make_unique<OoplaceCCBluestein>(factory, dim.n, batch, factors, std::move(twid));
}

// Vector mode: strides of 0 are passed on as 2.
std::unique_ptr<InplaceCC<Real>> vectorInplace(const Factory& factory, const Dim& dim,
                                               const Dim& batch, const std::int32_t* factors,
                                               TwidTable<Real>& twid) {
  const std::int32_t h = factors[0];
  // The plans get the adjusted strides in v, while the conflict test further down is given the
  // dimension as it came in.
  const Dim v{dim.n, vectorStride(dim.istride), vectorStride(dim.ostride)};
  if (h == 1) {
    // A batch stride of 0 or 2 means that the transforms lie next to each other as complex
    // numbers, which the plain kernel expects. Any other distance goes to the strided kernel,
    // which is told the spacing.
    if (unitComplexStride(batch.istride))
      return std::make_unique<InplaceCCVecDirect>(v.n, v.istride, batch.n);
    return std::make_unique<InplaceCCVecDirectStrided>(
        v.n, v.istride, batch.n, 1, spreadDistance(batch.istride, v.n, v.istride));
  }
  if (h == 2 || h == 3) {
    if (h == 3 && radixPart(factors[2]) == 8) return nullptr;
    if (!twid) return nullptr;
    const std::uint32_t l1 = cacheSize(factory.l1Size()), l2 = cacheSize(factory.l2Size());
    // Settled before the conflict test because radix 16 has no copying variant here, so the
    // outcome of that test would not matter.
    if (h == 3 && radixPart(factors[2]) == 16)
      return std::make_unique<InplaceCCVecRadix16>(l1, l2, v.n, v.istride, batch.n,
                                                   batch.istride, factors, std::move(twid));
    const bool conflict =
        cacheConflict1d(false, dim, batch, static_cast<std::uint32_t>(factory.conflictModulus()));
    if (h == 2) {
      // On a cache conflict the copying class takes over; it is given neither the cache sizes nor
      // the batch stride. The three-pass case below follows the same pattern.
      if (conflict)
        return std::make_unique<InplaceCCVecTwoPassCopy>(v.n, v.istride, batch.n, factors,
                                                         std::move(twid));
      return std::make_unique<InplaceCCVecTwoPass>(l1, l2, v.n, v.istride, batch.n,
                                                   batch.istride, factors, std::move(twid));
    }
    if (conflict)
      return std::make_unique<InplaceCCVecThreePassCopy>(v.n, v.istride, batch.n, factors,
                                                         std::move(twid));
    return std::make_unique<InplaceCCVecThreePass>(l1, l2, v.n, v.istride, batch.n,
                                                   batch.istride, factors, std::move(twid));
  }
  if (!twid) return nullptr;
  // v is a local, so the plan must take what it needs from the pointer while it is being
  // constructed.
  return std::make_unique<InplaceCCVecBluestein>(factory, &v, batch, factors, std::move(twid));
}

// Follows vectorInplace step by step, with separate input and output strides for both the
// dimension and the batch.
std::unique_ptr<OoplaceCC<Real>> vectorOoplace(const Factory& factory, const Dim& dim,
                                               const Dim& batch, const std::int32_t* factors,
                                               TwidTable<Real>& twid) {
  const std::int32_t h = factors[0];
  const Dim v{dim.n, vectorStride(dim.istride), vectorStride(dim.ostride)};
  if (h == 1) {
    // Two batch strides are involved here, so the test looks at the whole batch instead of the
    // input stride alone. Otherwise the input and output spacings are worked out separately, each
    // from its own pair of strides.
    if (interleavedBatch(batch))
      return std::make_unique<OoplaceCCVecDirect>(v.n, v.istride, v.ostride, batch.n);
    return std::make_unique<OoplaceCCVecDirectStrided>(
        v.n, v.istride, v.ostride, batch.n, 1, spreadDistance(batch.istride, v.n, v.istride),
        spreadDistance(batch.ostride, v.n, v.ostride));
  }
  if (h == 2 || h == 3) {
    if (h == 3 && radixPart(factors[2]) == 8) return nullptr;
    if (!twid) return nullptr;
    const std::uint32_t l1 = cacheSize(factory.l1Size()), l2 = cacheSize(factory.l2Size());
    if (h == 3 && radixPart(factors[2]) == 16)
      return std::make_unique<OoplaceCCVecRadix16>(l1, l2, v.n, v.istride, v.ostride, batch,
                                                   factors, std::move(twid));
    // The first argument marks the request as out of place, so the output strides can count in the
    // test as well.
    const bool conflict =
        cacheConflict1d(true, dim, batch, static_cast<std::uint32_t>(factory.conflictModulus()));
    if (h == 2) {
      if (conflict)
        return std::make_unique<OoplaceCCVecTwoPassCopy>(v.n, v.istride, v.ostride, batch.n,
                                                         factors, std::move(twid));
      return std::make_unique<OoplaceCCVecTwoPass>(l1, l2, v.n, v.istride, v.ostride, batch,
                                                   factors, std::move(twid));
    }
    if (conflict)
      return std::make_unique<OoplaceCCVecThreePassCopy>(v.n, v.istride, v.ostride, batch.n,
                                                         factors, std::move(twid));
    return std::make_unique<OoplaceCCVecThreePass>(l1, l2, v.n, v.istride, v.ostride, batch,
                                                   factors, std::move(twid));
  }
  if (!twid) return nullptr;
  return std::make_unique<OoplaceCCVecBluestein>(factory, &v, batch, factors, std::move(twid));
}

// The plan classes of one placement, named by their column step.
template <bool Inplace>
struct Placement {
  // The placement fixes the outer class, and the column step is the only part left open, so
  // gridPlan can name a plan without knowing the placement.
  template <class Columns>
  using WithColumns = std::conditional_t<Inplace, InplaceRowsAndColumns<Columns>,
                                         OoplaceRowsAndColumns<Columns>>;
  template <class Columns>
  using Direct3d = std::conditional_t<Inplace, InplaceItemPlan<InplaceDirectPlanes, Columns>,
                                      OoplaceItemPlan<OoplaceDirectPlanes, Columns>>;
  using Plan = PlanInterface<WithColumns<ColumnKernels>>;

  static bool gaps(std::uint64_t rank, const Dim* dims) {
    return Inplace ? hasGapsInplace(rank, dims) : hasGapsOoplace(rank, dims);
  }
  // Reads dims[2], so it is valid only for at least three dimensions; gridPlan calls it for rank 3
  // alone.
  static bool conflict(const Dim* dims, std::uint32_t modulus) {
    return Inplace ? cacheConflict3dInplace(dims, dims[2].n, modulus)
                   : cacheConflict3dOoplace(dims, dims[2].n, modulus);
  }
  // The two classes implement different plan interfaces, so if constexpr is needed: with a plain
  // if, the branch of the other placement would have to compile too.
  static std::unique_ptr<Plan> direct2d(const Dim* dims, const Dim& batch) {
    if constexpr (Inplace)
      return std::make_unique<InplaceCC2dDirect>(dims[0].n, dims[0].istride, dims[1].n, batch.n,
                                                 batch.istride);
    else
      return std::make_unique<OoplaceCC2dDirect>(dims, batch);
  }
};

// A request of several dimensions, built as the class of its placement with the packed or the
// strided column step.
struct GridRequest {
  // The references and pointers here are borrowed. The request is a temporary made for one
  // gridPlan call and must not be kept beyond it.
  const Factory& factory;
  std::uint64_t rank;
  const Dim* dims;
  const Dim& batch;
  const std::int32_t* factors;
  // Const, unlike in the one-dimensional builders: the handle is not moved from here, so the
  // caller still has its table after a grid plan is built.
  const TwidTable<Real>& twid;

  // Both plan types are compiled, and gaps picks one at run time. Packed is meant for middle
  // dimensions without gaps, and Strided for those with them.
  template <bool Inplace, class Packed, class Strided>
  std::unique_ptr<typename Placement<Inplace>::Plan> build(bool gaps) const {
    using P = Placement<Inplace>;
    if (gaps)
      return buildColumns<typename P::template WithColumns<Strided>>(factory, rank, dims, batch,
                                                                     factors, twid);
    return buildColumns<typename P::template WithColumns<Packed>>(factory, rank, dims, batch,
                                                                  factors, twid);
  }
};

// Several dimensions over a contiguous innermost one, by the rank, the outermost header word h
// (one factor, two, anything else: three factors or a chirp-z convolution), the gaps between the
// middle dimensions and, for two factors in three dimensions, the cache-conflict test.
template <bool Inplace>
std::unique_ptr<typename Placement<Inplace>::Plan> gridPlan(const GridRequest& r) {
  using P = Placement<Inplace>;
  const std::int32_t h = r.factors[0];
  if (r.rank == 2) {  // CC2dDirect, CC2dColumnKernel, CC2dColumnTwoPass, CC2dColumnPlan
    // With h = 1 the outer list takes two words, header and factor, so factors[2] is the header of
    // the next dimension. A list such as {1, 8, 1, 16} gives the direct plan, while {1, 8, 2, 16,
    // 8} goes on to the next line. For h = 2 the same place holds a factor, hence the order of the
    // tests.
    if (h == 1 && r.factors[2] == 1) return P::direct2d(r.dims, r.batch);
    // Rank 2 has no middle dimension that could leave a gap, so the same class is named twice and
    // gaps is false.
    if (h == 1) return r.build<Inplace, ColumnKernels, ColumnKernels>(false);
    if (h == 2) return r.build<Inplace, ColumnTwoPass, ColumnTwoPass>(false);
    return r.build<Inplace, ColumnSubPlan, ColumnSubPlan>(false);
  }
  const bool gaps = P::gaps(r.rank, r.dims);
  if (r.rank == 3) {
    // Each single-factor list moves the next header on by two words, so factors[4] is the third
    // header only after the first two have been found to be 1. A list such as {1, 4, 1, 8, 1, 16}
    // passes.
    if (h == 1 && r.factors[2] == 1 && r.factors[4] == 1) {  // CC3dDirect(Strided)
      if (gaps) return makeCC3dDirect<typename P::template Direct3d<RowKernels3d>>(r.dims, r.batch);
      return makeCC3dDirect<typename P::template Direct3d<ColumnKernels>>(r.dims, r.batch);
    }
    // CCNdColumnKernel, CC3dColumnKernelStrided
    if (h == 1) return r.build<Inplace, ColumnKernels, RowKernels3d>(gaps);
    // CC3dColumnTwoPass(Strided)
    const auto modulus = static_cast<std::uint32_t>(r.factory.conflictModulus());
    // On a cache conflict the two-pass column step is given up, and the request falls through to
    // the sub-plan classes below, which also serve three factors and chirp-z.
    if (h == 2 && !P::conflict(r.dims, modulus))
      return r.build<Inplace, ColumnTwoPass, RowTwoPass3d>(gaps);
    // CCNdColumnPlan, CC3dColumnPlanStrided
    return r.build<Inplace, ColumnSubPlan, RowSubPlan3d>(gaps);
  }
  // CCNdColumnKernel(Strided), CCNdColumnPlan(Strided)
  if (h == 1) return r.build<Inplace, ColumnKernels, RowKernelsNd>(gaps);
  // From rank 4 on there is no two-pass column class, so h = 2 also ends here and no conflict test
  // is made.
  return r.build<Inplace, ColumnSubPlan, RowSubPlanNd>(gaps);
}

}  // namespace

// count 0: the trivial plan; count -1: the column request of a composite plan (vector mode);
// count 1: packed or vector mode. Several dimensions need a contiguous innermost dimension of
// length above 1.
template <class T>
std::unique_ptr<InplaceCC<T>> buildInplaceCC(const seq::FftSeqFactoryCC<T>& factory,
                                             std::uint64_t count, const Dim* dims,
                                             const Dim& batch, const std::int32_t* factors,
                                             TwidTable<T>& twid) {
  // Answered before the list is read, so factors and dims are not touched for a count of 0.
  if (count == 0) return std::make_unique<InplaceCCNull<T>>();
  // A leading 0 is what prepare writes for a request it refuses. A negative batch count is turned
  // away as well, while a batch of 0 goes on.
  if (factors[0] == 0 || batch.n < 0) return nullptr;
  // The count is unsigned, so -1 is its largest value. It has to be caught before the test for
  // several dimensions, which would take it for a huge rank. Vector mode is used here even if the
  // stride is contiguous.
  if (count == kColumnRequest) return vectorInplace(factory, dims[0], batch, factors, twid);
  if (count != 1) {
    if (innerKindInplace(count, dims) != kInnerContiguous) return nullptr;
    return gridPlan<true>({factory, count, dims, batch, factors, twid});
  }
  // In place only the input stride is looked at: 0 and 2 both mean contiguous complex numbers and
  // give the packed plan, while a stride of 6 goes to vector mode.
  if (unitComplexStride(dims[0].istride))
    return packedInplace(factory, dims[0], batch, factors, twid);
  return vectorInplace(factory, dims[0], batch, factors, twid);
}

template <class T>
std::unique_ptr<OoplaceCC<T>> buildOoplaceCC(const seq::FftSeqFactoryCC<T>& factory,
                                             std::uint64_t count, const Dim* dims,
                                             const Dim& batch, const std::int32_t* factors,
                                             TwidTable<T>& twid) {
  if (count == 0) return std::make_unique<OoplaceCCNull<T>>();
  if (factors[0] == 0 || batch.n < 0) return nullptr;
  if (count == kColumnRequest) return vectorOoplace(factory, dims[0], batch, factors, twid);
  if (count != 1) {
    if (innerKindOoplace(count, dims) != kInnerContiguous) return nullptr;
    return gridPlan<false>({factory, count, dims, batch, factors, twid});
  }
  // Both sides must be contiguous for the packed plan; an input stride of 2 with an output stride
  // of 10 goes to vector mode.
  if (unitComplexStride(dims[0].istride) && unitComplexStride(dims[0].ostride))
    return packedOoplace(factory, dims[0], batch, factors, twid);
  return vectorOoplace(factory, dims[0], batch, factors, twid);
}

// The templates are defined in this source file, so callers elsewhere can link only against the
// Real versions instantiated here.
template std::unique_ptr<InplaceCC<Real>> buildInplaceCC(const seq::FftSeqFactoryCC<Real>&,
                                                         std::uint64_t, const Dim*, const Dim&,
                                                         const std::int32_t*, TwidTable<Real>&);
template std::unique_ptr<OoplaceCC<Real>> buildOoplaceCC(const seq::FftSeqFactoryCC<Real>&,
                                                         std::uint64_t, const Dim*, const Dim&,
                                                         const std::int32_t*, TwidTable<Real>&);

}  // namespace kelo::fft

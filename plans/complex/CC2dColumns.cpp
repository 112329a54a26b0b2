/*
 * Builds a two-dimensional plan from a row sub-plan and a column step that Plan::ColumnStep
 * selects at compile time. Each ColumnSteps specialization supplies what differs between the
 * steps: the offset of the column table part and a maker closure. The closure takes a row stride
 * and the composite table and returns an optional step. buildCC2dColumns hands both to compose2d,
 * so the three variants share one build path.
 */
#include "plans/complex/CC2dColumns.hpp"

#include "plans/complex/compose2d.hpp"
#include "plans/complex/operationsImpl.hpp"

namespace kelo::fft {
namespace {

// Each column step: where its table part starts and how it is made for one layout.
template <class Columns>
struct ColumnSteps;

template <>
struct ColumnSteps<ColumnKernels> {
  static std::int64_t offset(const Dim*, const std::uint32_t*) {
    // A marker rather than an offset, because this step reads no twiddles; its maker ignores the
    // table as well.
    return CompositeTable::kNoColumnPart;
  }
  static auto maker(const CCFactory&, const Dim* dims, const std::uint32_t*) {
    // Only the dims pointer is captured and the lengths are read at call time, so the records must
    // stay valid until the last call.
    return [dims](std::int64_t rowStride, const CompositeTable&) {
      // The optional is filled unconditionally, so this step never reports a failed build.
      return std::optional<ColumnKernels>(columnKernels(dims[0].n, dims[1].n, rowStride));
    };
  }
};

template <>
struct ColumnSteps<ColumnTwoPass> {
  static std::int64_t offset(const Dim* dims, const std::uint32_t* factors) {
    return innerTableSize(dims, factors);
  }
  static auto maker(const CCFactory& factory, const Dim* dims, const std::uint32_t* factors) {
    const std::int64_t cols = dims[1].n;
    const std::int64_t block = columnTile(dims[0].n, cols, factory.l1Size(), factory.l2Size());
    return [=](std::int64_t rowStride, const CompositeTable& table) {
      std::optional<ColumnTwoPass> step;
      // A missing column part is the one case in which this maker returns an empty step.
      if (TwidTable<Real> part = table.columns())
        step.emplace(
            ColumnTwoPass{cols, rowStride, block, TwoPassColumns(factors, std::move(part))});
      return step;
    };
  }
};

// The column request: N1 interleaved transforms of length N0, elements one row apart.
template <>
struct ColumnSteps<ColumnSubPlan> {
  static std::int64_t offset(const Dim* dims, const std::uint32_t* factors) {
    return innerTableSize(dims, factors);
  }
  static auto maker(const CCFactory& factory, const Dim* dims, const std::uint32_t* factors) {
    // The factory is held by reference and dims and factors by pointer, so the closure must not
    // outlive them.
    return [&factory, dims, factors](std::int64_t rowStride, const CompositeTable& table) {
      // Elements of one column lie a row stride apart, while neighbouring columns lie 2 scalars
      // apart, one complex value. With N1 = 4 and a row stride of 8, column 3 starts at scalar 6
      // and its element 2 is at 6 + 2·8 = 22.
      const Dim column{dims[0].n, rowStride, 0};
      TwidTable<Real> part = table.columns();
      std::optional<ColumnSubPlan> step;
      // The table part is passed on untested; a null plan is what leaves the step empty. The
      // request is in place even for out-of-place plans, since their columns run inside the
      // destination.
      if (auto plan = buildInplaceCC<Real>(factory, kColumnRequest, &column, {dims[1].n, 2, 0},
                                           factors, part))
        step.emplace(ColumnSubPlan{std::move(plan)});
      return step;
    };
  }
};

}  // namespace

template <class Plan>
std::unique_ptr<PlanInterface<Plan>> buildCC2dColumns(const CCFactory& factory, const Dim* dims,
                                                      const Dim& batch,
                                                      const std::uint32_t* factors,
                                                      const TwidTable<Real>& twid) {
  using Steps = ColumnSteps<typename Plan::ColumnStep>;
  return compose2d<Plan>(factory, dims, batch, factors, twid, Steps::offset(dims, factors),
                         Steps::maker(factory, dims, factors));
}

#define KELO_COLUMNS(Columns)                                                                  \
  template class InplaceOperations<InplaceRowsAndColumns<Columns>>;                            \
  template class OoplaceOperations<OoplaceRowsAndColumns<Columns>>;                            \
  template std::unique_ptr<InplaceCC<Real>> buildCC2dColumns<InplaceRowsAndColumns<Columns>>(  \
      const CCFactory&, const Dim*, const Dim&, const std::uint32_t*, const TwidTable<Real>&); \
  template std::unique_ptr<OoplaceCC<Real>> buildCC2dColumns<OoplaceRowsAndColumns<Columns>>(  \
      const CCFactory&, const Dim*, const Dim&, const std::uint32_t*, const TwidTable<Real>&);
KELO_COLUMNS(ColumnKernels)
KELO_COLUMNS(ColumnTwoPass)
KELO_COLUMNS(ColumnSubPlan)
#undef KELO_COLUMNS

}  // namespace kelo::fft

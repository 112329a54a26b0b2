/*
 * Builds plans of two or more dimensions from an inner sub-plan and a column step over the
 * outermost dimension. Two traits divide the work: ColumnReach gives the number of columns per
 * call and wraps the step for strided layouts, while ColumnSteps gives the table offset and a
 * maker for the bare step. buildColumns joins them in a callback for composePlan, which receives
 * one side of the layout and the composite table. An empty optional carries a failed step back
 * through that callback.
 */
#include "plans/complex/CCColumns.hpp"

#include "plans/complex/composePlan.hpp"
#include "plans/complex/operationsImpl.hpp"

namespace kelo::fft {
namespace {

// Each column step: where its table part starts, and how it is made for `cols` columns whose
// outer index lies `stride` scalars apart.
template <class Step>
struct ColumnSteps;

template <>
struct ColumnSteps<ColumnKernels> {
  static std::int64_t offset(std::uint64_t, const Dim*, const std::int32_t*) {
    // This step has no twiddles of its own, so it gives a marker instead of a position in the
    // table.
    return CompositeTable::kNoColumnPart;
  }
  static auto maker(const CCFactory&, const Dim* dims, const std::int32_t*, std::int64_t cols) {
    return [=](std::int64_t stride, const CompositeTable&) {
      // Filled in every case, since no table or sub-plan is involved that could be absent.
      return std::optional<ColumnKernels>(columnKernels(dims[0].n, cols, stride));
    };
  }
};

// The steps with a table part, which equal dimensions share.
struct SharedColumnPart {
  static std::int64_t offset(std::uint64_t rank, const Dim* dims, const std::int32_t* factors) {
    return columnTableOffset(rank, dims, factors);
  }
};

template <>
struct ColumnSteps<ColumnTwoPass> : SharedColumnPart {
  static auto maker(const CCFactory& factory, const Dim* dims, const std::int32_t* factors,
                    std::int64_t cols) {
    // Here cols is the count of one call, so a strided plan fits its tile to a single innermost
    // row and not to the whole inner block.
    const std::int64_t block = columnTile(dims[0].n, cols, factory.l1Size(), factory.l2Size());
    return [=](std::int64_t stride, const CompositeTable& table) {
      std::optional<ColumnTwoPass> step;
      // An absent table part leaves the step empty, which reach passes on as empty.
      if (TwidTable<Real> part = table.columns())
        step.emplace(ColumnTwoPass{cols, stride, block, TwoPassColumns(factors, std::move(part))});
      return step;
    };
  }
};

// The column request: `cols` interleaved transforms of length N0, elements one stride apart.
template <>
struct ColumnSteps<ColumnSubPlan> : SharedColumnPart {
  static auto maker(const CCFactory& factory, const Dim* dims, const std::int32_t* factors,
                    std::int64_t cols) {
    // cols is copied, but the factory, dims and factors are only referred to and must remain valid
    // while the closure is in use.
    return [&factory, dims, factors, cols](std::int64_t stride, const CompositeTable& table) {
      // For N1 = 4 and N2 = 8 packed, cols is 32 and the stride 64 scalars; column 5 starts at
      // scalar 10 and its element 2 is at 10 + 2·64 = 138.
      const Dim column{dims[0].n, stride, 0};
      TwidTable<Real> part = table.columns();
      std::optional<ColumnSubPlan> step;
      // No test of the part comes first; the step stays empty exactly when the sub-plan comes back
      // null.
      if (auto plan =
              buildInplaceCC<Real>(factory, kColumnRequest, &column, {cols, 2, 0}, factors, part))
        step.emplace(ColumnSubPlan{std::move(plan)});
      return step;
    };
  }
};

}  // namespace

template <class Plan>
std::unique_ptr<PlanInterface<Plan>> buildColumns(const CCFactory& factory, std::uint64_t rank,
                                                  const Dim* dims, const Dim& batch,
                                                  const std::int32_t* factors,
                                                  const TwidTable<Real>& twid) {
  using Reach = ColumnReach<typename Plan::ColumnStep>;
  using Steps = ColumnSteps<typename Reach::Step>;
  // The maker works on Reach::Step, the step inside any Walked wrapper, and on the column count
  // that belongs to one call of it.
  const auto make = Steps::maker(factory, dims, factors, Reach::cols(rank, dims));
  return composePlan<Plan>(factory, rank, dims, batch, factors, twid,
                           Steps::offset(rank, dims, factors),
                           [&](const ItemSide& side, const CompositeTable& table) {
                             // The bare step needs only the outer stride, but reach takes the
                             // whole side because Walked copies its middle strides. An empty step
                             // stays empty, so no wrapper is built around nothing.
                             return Reach::reach(side, make(side.outer, table));
                           });
}

#define KELO_COLUMNS(Columns)                                                                 \
  template class InplaceOperations<InplaceRowsAndColumns<Columns>>;                           \
  template class OoplaceOperations<OoplaceRowsAndColumns<Columns>>;                           \
  template std::unique_ptr<InplaceCC<Real>> buildColumns<InplaceRowsAndColumns<Columns>>(     \
      const CCFactory&, std::uint64_t, const Dim*, const Dim&, const std::int32_t*,          \
      const TwidTable<Real>&);                                                                \
  template std::unique_ptr<OoplaceCC<Real>> buildColumns<OoplaceRowsAndColumns<Columns>>(     \
      const CCFactory&, std::uint64_t, const Dim*, const Dim&, const std::int32_t*,          \
      const TwidTable<Real>&);
// Uses the same step list as the extern declarations in the header, so a step added there is
// instantiated here too; it also needs a matching ColumnSteps specialization.
KELO_COLUMN_STEPS(KELO_COLUMNS)
#undef KELO_COLUMNS

}  // namespace kelo::fft

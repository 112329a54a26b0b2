/*
 * Supplies the two-pass column step for a two-dimensional plan and leaves the assembly to
 * compose2d. The step comes from a closure that takes a row stride and the composite table, and an
 * empty optional is its way of reporting failure.
 */
#include "plans/complex/CC2dColumnTwoPass.hpp"

#include "plans/complex/compose2d.hpp"
#include "plans/complex/operationsImpl.hpp"

namespace kelo::fft {
namespace {

auto columnTwoPass(const CCFactory& factory, const Dim* dims, const std::uint32_t* factors) {
  const std::int64_t cols = dims[1].n;
  // Fixed once outside the closure, so steps made for different row strides share one tile width.
  const std::int64_t block = columnTile(dims[0].n, cols, factory.l1Size(), factory.l2Size());
  // The capture copies the factors pointer, not the words behind it, so the header must outlive
  // the closure.
  return [=](std::int64_t rowStride, const CompositeTable& table) {
    std::optional<ColumnTwoPass> step;
    // Without a column part the step stays empty; otherwise the part is moved into the step.
    if (TwidTable<Real> part = table.columns())
      step.emplace(ColumnTwoPass{cols, rowStride, block, TwoPassColumns(factors, std::move(part))});
    return step;
  };
}

}  // namespace

template <class Plan>
std::unique_ptr<PlanInterface<Plan>> buildCC2dColumnTwoPass(const CCFactory& factory,
                                                            const Dim* dims, const Dim& batch,
                                                            const std::uint32_t* factors,
                                                            const TwidTable<Real>& twid) {
  // The inner table size doubles as the offset at which the column twiddles begin.
  return compose2d<Plan>(factory, dims, batch, factors, twid, innerTableSize(dims, factors),
                         columnTwoPass(factory, dims, factors));
}

template std::unique_ptr<InplaceCC<Real>> buildCC2dColumnTwoPass<InplaceCC2dColumnTwoPass>(
    const CCFactory&, const Dim*, const Dim&, const std::uint32_t*, const TwidTable<Real>&);
template std::unique_ptr<OoplaceCC<Real>> buildCC2dColumnTwoPass<OoplaceCC2dColumnTwoPass>(
    const CCFactory&, const Dim*, const Dim&, const std::uint32_t*, const TwidTable<Real>&);
template class InplaceOperations<InplaceItemPlan<SubPlanRows<InplaceCC<Real>>, ColumnTwoPass>>;
template class OoplaceOperations<OoplaceItemPlan<SubPlanRows<OoplaceCC<Real>>, ColumnTwoPass>>;

}  // namespace kelo::fft

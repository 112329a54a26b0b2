/*
 * Builds two-dimensional plans whose columns need a sub-plan of their own. compose2d assembles the
 * plan and calls back with the row stride and the table, from which the column sub-plan is built
 * in vector mode.
 */
#include "plans/complex/CC2dColumnPlan.hpp"

#include "plans/complex/compose2d.hpp"
#include "plans/complex/operationsImpl.hpp"

namespace kelo::fft {
namespace {

// The column request: N1 interleaved transforms of length N0, elements one row apart.
auto columnSubPlan(const CCFactory& factory, const Dim* dims, const std::uint32_t* factors) {
  // Captures the factory by reference and the two arrays by pointer, so all three must stay alive
  // until compose2d returns.
  return [&factory, dims, factors](std::int64_t rowStride, const CompositeTable& table) {
    const Dim column{dims[0].n, rowStride, 0};
    TwidTable<Real> part = table.columns();
    std::optional<ColumnSubPlan> step;
    // The batch {N1, 2, 0} starts each column 2 scalars, one complex value, after the previous
    // one. If no plan can be built, step stays empty and reports the failure to compose2d.
    if (auto plan = buildInplaceCC<Real>(factory, kColumnRequest, &column, {dims[1].n, 2, 0},
                                         factors, part))
      step.emplace(ColumnSubPlan{std::move(plan)});
    return step;
  };
}

}  // namespace

template <class Plan>
std::unique_ptr<PlanInterface<Plan>> buildCC2dColumnPlan(const CCFactory& factory, const Dim* dims,
                                                         const Dim& batch,
                                                         const std::uint32_t* factors,
                                                         const TwidTable<Real>& twid) {
  // innerTableSize tells compose2d about the inner length's table, which the column part shares
  // space with.
  return compose2d<Plan>(factory, dims, batch, factors, twid, innerTableSize(dims, factors),
                         columnSubPlan(factory, dims, factors));
}

template std::unique_ptr<InplaceCC<Real>> buildCC2dColumnPlan<InplaceCC2dColumnPlan>(
    const CCFactory&, const Dim*, const Dim&, const std::uint32_t*, const TwidTable<Real>&);
template std::unique_ptr<OoplaceCC<Real>> buildCC2dColumnPlan<OoplaceCC2dColumnPlan>(
    const CCFactory&, const Dim*, const Dim&, const std::uint32_t*, const TwidTable<Real>&);
template class InplaceOperations<InplaceItemPlan<SubPlanRows<InplaceCC<Real>>, ColumnSubPlan>>;
template class OoplaceOperations<OoplaceItemPlan<SubPlanRows<OoplaceCC<Real>>, ColumnSubPlan>>;

}  // namespace kelo::fft

/*
 * Builds two-dimensional plans whose columns are transformed by a single vector kernel. compose2d
 * does the assembly and receives a callable that supplies the column step once the row stride is
 * known.
 */
#include "plans/complex/CC2dColumnKernel.hpp"

#include "plans/complex/compose2d.hpp"
#include "plans/complex/operationsImpl.hpp"

namespace kelo::fft {
namespace {

// The callable keeps only the dims pointer, so the array must outlive the call to compose2d. The
// table argument goes unused because this column step has no twiddles there, and the optional
// matches the form in which a column step can fail.
auto kernelColumns(const Dim* dims) {
  return [dims](std::int64_t rowStride, const CompositeTable&) {
    return std::optional<ColumnKernels>(columnKernels(dims[0].n, dims[1].n, rowStride));
  };
}

}  // namespace

template <class Plan>
std::unique_ptr<PlanInterface<Plan>> buildCC2dColumnKernel(const CCFactory& factory,
                                                           const Dim* dims, const Dim& batch,
                                                           const std::uint32_t* factors,
                                                           const TwidTable<Real>& twid) {
  // kNoColumnPart stands where a column sub-plan would give a table position.
  return compose2d<Plan>(factory, dims, batch, factors, twid, CompositeTable::kNoColumnPart,
                         kernelColumns(dims));
}

template std::unique_ptr<InplaceCC<Real>> buildCC2dColumnKernel<InplaceCC2dColumnKernel>(
    const CCFactory&, const Dim*, const Dim&, const std::uint32_t*, const TwidTable<Real>&);
template std::unique_ptr<OoplaceCC<Real>> buildCC2dColumnKernel<OoplaceCC2dColumnKernel>(
    const CCFactory&, const Dim*, const Dim&, const std::uint32_t*, const TwidTable<Real>&);
template class InplaceOperations<InplaceItemPlan<SubPlanRows<InplaceCC<Real>>, ColumnKernels>>;
template class OoplaceOperations<OoplaceItemPlan<SubPlanRows<OoplaceCC<Real>>, ColumnKernels>>;

}  // namespace kelo::fft

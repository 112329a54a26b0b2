#include "plans/complex/CC2dDirect.hpp"

#include "plans/complex/operationsImpl.hpp"

namespace kelo::fft {
namespace {

GridLayout inplaceGrid(std::int64_t n0, std::int64_t rowStride, std::int64_t n1,
                       std::int64_t idist) {
  const Dim dims[2] = {{n0, rowStride, 0}, {n1, 0, 0}};
  return GridLayout(dims, {0, idist, 0});
}

}  // namespace

InplaceCC2dDirect::InplaceCC2dDirect(std::int64_t n0, std::int64_t rowStride, std::int64_t n1,
                                     std::int64_t howmany, std::int64_t idist)
    : InplaceCC2dDirect(n0, n1, howmany, inplaceGrid(n0, rowStride, n1, idist)) {}

InplaceCC2dDirect::InplaceCC2dDirect(std::int64_t n0, std::int64_t n1, std::int64_t howmany,
                                     const GridLayout& g)
    : InplaceItemPlan(howmany, g.idist,
                      InplaceDirectRows{n0, n1, g.rowIn, directQuad<InplaceKernel>(n1)},
                      columnKernels(n0, n1, g.rowIn)) {}

OoplaceCC2dDirect::OoplaceCC2dDirect(const Dim* dims, const Dim& batch)
    : OoplaceCC2dDirect(dims[0].n, dims[1].n, batch.n, GridLayout(dims, batch)) {}

OoplaceCC2dDirect::OoplaceCC2dDirect(std::int64_t n0, std::int64_t n1, std::int64_t howmany,
                                     const GridLayout& g)
    : OoplaceItemPlan(
          howmany, g.idist, g.odist,
          OoplaceDirectRows{n0, n1, {{g.rowIn, 0}, {g.rowOut, 0}}, directQuad<OoplaceKernel>(n1)},
          columnKernels(n0, n1, g.rowIn), columnKernels(n0, n1, g.rowOut)) {}

template class InplaceOperations<InplaceItemPlan<InplaceDirectRows, ColumnKernels>>;
template class OoplaceOperations<OoplaceItemPlan<OoplaceDirectRows, ColumnKernels>>;

}  // namespace kelo::fft

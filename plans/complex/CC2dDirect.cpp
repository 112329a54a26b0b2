/*
 * Sets up the two-dimensional direct plans. The public constructors resolve the strides into an
 * ItemLayout and delegate to a private one, so the item distances, the row step and the column
 * steps all draw on the same resolved values.
 */
#include "plans/complex/CC2dDirect.hpp"

#include "plans/complex/operationsImpl.hpp"

namespace kelo::fft {
namespace {

ItemLayout inplaceGrid(std::int64_t n0, std::int64_t rowStride, std::int64_t n1,
                       std::int64_t idist) {
  const Dim dims[2] = {{n0, rowStride, 0}, {n1, 0, 0}};
  // The batch count is 0 here because howmany reaches the base class separately. For n0 = 4 and n1
  // = 8, zero strides stand for a row stride of 16 and a distance of 64 scalars.
  return ItemLayout(2, dims, {0, idist, 0});
}

}  // namespace

InplaceCC2dDirect::InplaceCC2dDirect(std::int64_t n0, std::int64_t rowStride, std::int64_t n1,
                                     std::int64_t howmany, std::int64_t idist)
    : InplaceCC2dDirect(n0, n1, howmany, inplaceGrid(n0, rowStride, n1, idist)) {}

InplaceCC2dDirect::InplaceCC2dDirect(std::int64_t n0, std::int64_t n1, std::int64_t howmany,
                                     const ItemLayout& g)
    : InplaceItemPlan(howmany, g.idist,
                      InplaceDirectRows{n0, n1, g.in.outer, directQuad<InplaceKernel>(n1)},
                      columnKernels(n0, n1, g.in.outer)) {}

OoplaceCC2dDirect::OoplaceCC2dDirect(const Dim* dims, const Dim& batch)
    : OoplaceCC2dDirect(dims[0].n, dims[1].n, batch.n, ItemLayout(2, dims, batch)) {}

// Two column steps are needed because columns run in the destination, and the backward direction
// swaps which layout that is.
OoplaceCC2dDirect::OoplaceCC2dDirect(std::int64_t n0, std::int64_t n1, std::int64_t howmany,
                                     const ItemLayout& g)
    : OoplaceItemPlan(
          howmany, g.idist, g.odist,
          OoplaceDirectRows{n0, n1, {{g.in.outer, 0}, {g.out.outer, 0}}, directQuad<OoplaceKernel>(n1)},
          columnKernels(n0, n1, g.in.outer), columnKernels(n0, n1, g.out.outer)) {}

template class InplaceOperations<InplaceItemPlan<InplaceDirectRows, ColumnKernels>>;
template class OoplaceOperations<OoplaceItemPlan<OoplaceDirectRows, ColumnKernels>>;

}  // namespace kelo::fft

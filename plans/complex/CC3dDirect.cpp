/*
 * Assembles three-dimensional direct plans from a plane step and an outermost column step.
 * ItemLayout resolves the strides first, and ColumnReach then sets how many columns one outer call
 * covers.
 */
#include "plans/complex/CC3dDirect.hpp"

#include <type_traits>

#include "plans/complex/operationsImpl.hpp"

namespace kelo::fft {

template <class Plan>
std::unique_ptr<Plan> makeCC3dDirect(const Dim* dims, const Dim& batch) {
  using Reach = ColumnReach<typename Plan::ColumnStep>;
  const std::int64_t n0 = dims[0].n, n1 = dims[1].n, n2 = dims[2].n;
  const ItemLayout g(3, dims, batch);
  // With N1 = 4 and N2 = 8, a packed plan gets a kernel for 32 columns and calls it once per item;
  // a strided plan gets one for 8 columns and walks it over the 4 rows.
  const auto outer = [&](const ItemSide& side) {
    // The optional passed in is filled, and both forms of reach then return a filled one, so the
    // dereference needs no test.
    return std::move(*Reach::reach(side, columnKernels(n0, Reach::cols(3, dims), side.outer)));
  };
  // Three dimensions have a single middle one. Each side keeps its resolved stride in istride, the
  // output side too.
  const std::int64_t midIn = g.in.middle[0].istride, midOut = g.out.middle[0].istride;
  // The constructors take different arguments, so the branch must be discarded at compile time for
  // the other plan kind.
  if constexpr (std::is_base_of_v<InplaceCC<Real>, Plan>) {
    return std::make_unique<Plan>(
        batch.n, g.idist,
        InplaceDirectPlanes{n0, g.in.outer,
                            InplaceDirectRows{n1, n2, midIn, directQuad<InplaceKernel>(n2)},
                            columnKernels(n1, n2, midIn)},
        outer(g.in));
  } else {
    return std::make_unique<Plan>(
        batch.n, g.idist, g.odist,
        OoplaceDirectPlanes{
            n0,
            {{g.in.outer, 0}, {g.out.outer, 0}},
            OoplaceDirectRows{n1, n2, {{midIn, 0}, {midOut, 0}}, directQuad<OoplaceKernel>(n2)},
            columnKernels(n1, n2, midIn),
            columnKernels(n1, n2, midOut)},
        outer(g.in), outer(g.out));
  }
}

#define KELO_DIRECT(Columns)                                                              \
  template class InplaceOperations<InplaceItemPlan<InplaceDirectPlanes, Columns>>;        \
  template class OoplaceOperations<OoplaceItemPlan<OoplaceDirectPlanes, Columns>>;        \
  template std::unique_ptr<InplaceItemPlan<InplaceDirectPlanes, Columns>>                 \
  makeCC3dDirect<InplaceItemPlan<InplaceDirectPlanes, Columns>>(const Dim*, const Dim&);  \
  template std::unique_ptr<OoplaceItemPlan<OoplaceDirectPlanes, Columns>>                 \
  makeCC3dDirect<OoplaceItemPlan<OoplaceDirectPlanes, Columns>>(const Dim*, const Dim&);
KELO_DIRECT(ColumnKernels)
KELO_DIRECT(RowKernels3d)
#undef KELO_DIRECT

}  // namespace kelo::fft

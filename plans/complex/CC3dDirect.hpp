#pragma once
// Three-dimensional direct plans: N0 planes of N1 rows of N2 complex values per item, N2 a length
// with a whole-transform kernel and N1, N0 vector radices. Per plane one direct-kernel call
// transforms the rows and one vector-kernel call the plane's columns; then the outermost
// dimension: one vector-kernel call over all N1·N2 columns of a packed item, or one per row when
// the rows of a plane are not adjacent. No twiddle table, no scratch.
#include <cstdint>
#include <memory>
#include <string>

#include "core/Factory.hpp"
#include "plans/complex/CC2dDirect.hpp"
#include "plans/complex/CCColumns.hpp"

namespace kelo::fft {

// The row step: each plane's rows, then its columns, one plane finished before the next.
struct InplaceDirectPlanes {
  std::int64_t planes;
  std::int64_t planeStride;
  InplaceDirectRows rows;
  ColumnKernels columns;

  std::uint64_t workSize() const { return 0; }
  std::string lengths() const { return std::to_string(planes) + "x" + rows.lengths(); }

  template <bool Backward>
  void run(const Real* scale, Real* data, Real* work) const {
    for (std::int64_t p = 0; p < planes; ++p) {
      Real* plane = data + p * planeStride;
      rows.run<Backward>(scale, plane, work);
      columns.run<Backward>(plane, work);
    }
  }
};

// Out of place the rows go from the source plane into the destination plane, whose columns are
// then transformed with the destination layout's row stride.
struct OoplaceDirectPlanes {
  std::int64_t planes;
  Sides planeStrides;  // plane strides only
  OoplaceDirectRows rows;
  ColumnKernels columnsIn;
  ColumnKernels columnsOut;

  std::uint64_t workSize() const { return 0; }
  std::string lengths() const { return std::to_string(planes) + "x" + rows.lengths(); }

  template <bool Backward>
  void run(const Real* scale, const Real* src, Real* dst, Real* work) const {
    const std::int64_t from = planeStrides.source<Backward>().stride;
    const std::int64_t to = planeStrides.destination<Backward>().stride;
    const ColumnKernels& columns = Backward ? columnsIn : columnsOut;
    for (std::int64_t p = 0; p < planes; ++p) {
      rows.run<Backward>(scale, src + p * from, dst + p * to, work);
      columns.run<Backward>(dst + p * to, work);
    }
  }
};

#define KELO_EXTERN_DIRECT(Columns)                                                    \
  extern template class InplaceOperations<InplaceItemPlan<InplaceDirectPlanes, Columns>>; \
  extern template class OoplaceOperations<OoplaceItemPlan<OoplaceDirectPlanes, Columns>>;
KELO_EXTERN_DIRECT(ColumnKernels)
KELO_EXTERN_DIRECT(RowKernels3d)
#undef KELO_EXTERN_DIRECT

// Packed: the middle stride is 2·N2; strided: any middle stride.
using InplaceCC3dDirect = InplaceItemPlan<InplaceDirectPlanes, ColumnKernels>;
using OoplaceCC3dDirect = OoplaceItemPlan<OoplaceDirectPlanes, ColumnKernels>;
using InplaceCC3dDirectStrided = InplaceItemPlan<InplaceDirectPlanes, RowKernels3d>;
using OoplaceCC3dDirectStrided = OoplaceItemPlan<OoplaceDirectPlanes, RowKernels3d>;

// Plan: one of the four classes; dims the three records, batch {howmany, idist, odist}.
template <class Plan>
std::unique_ptr<Plan> makeCC3dDirect(const Dim* dims, const Dim& batch);

}  // namespace kelo::fft

#pragma once
// Two-dimensional direct plans: N0 rows of N1 complex values per item, N1 a length with a
// whole-transform kernel and N0 one vector radix. One direct-kernel call transforms the rows,
// one vector-kernel call the columns. No twiddle table, no scratch.
#include <cstdint>
#include <string>

#include "core/Factory.hpp"
#include "plans/complex/columnSteps.hpp"
#include "plans/complex/itemPlan.hpp"
#include "plans/complex/passKernels.hpp"

namespace kelo::fft {

// The row step: the N0 rows of an item as the batch of the direct kernel of length N1.
struct InplaceDirectRows {
  std::int64_t rows;
  std::int64_t length;
  std::int64_t rowStride;
  KernelQuad<InplaceKernel> kernels;

  std::uint64_t workSize() const { return 0; }
  std::string lengths() const { return std::to_string(rows) + "x" + std::to_string(length); }

  template <bool Backward>
  void run(const Real* scale, Real* data, Real*) const {
    kernels.pick<Backward>(scale)(rows, rowStride, scale, data);
  }
};

struct OoplaceDirectRows {
  std::int64_t rows;
  std::int64_t length;
  Sides sides;  // row strides only
  KernelQuad<OoplaceKernel> kernels;

  std::uint64_t workSize() const { return 0; }
  std::string lengths() const { return std::to_string(rows) + "x" + std::to_string(length); }

  template <bool Backward>
  void run(const Real* scale, const Real* src, Real* dst, Real*) const {
    kernels.pick<Backward>(scale)(rows, sides.source<Backward>().stride,
                                  sides.destination<Backward>().stride, scale, src, dst);
  }
};

extern template class InplaceOperations<InplaceItemPlan<InplaceDirectRows, ColumnKernels>>;
extern template class OoplaceOperations<OoplaceItemPlan<OoplaceDirectRows, ColumnKernels>>;

class InplaceCC2dDirect final : public InplaceItemPlan<InplaceDirectRows, ColumnKernels> {
 public:
  // The outer length and istride, the inner length, the batch count and idist; a row stride of
  // 0 stands for 2·N1, a distance of 0 for N0 row strides.
  InplaceCC2dDirect(std::int64_t n0, std::int64_t rowStride, std::int64_t n1, std::int64_t howmany,
                    std::int64_t idist);

 private:
  InplaceCC2dDirect(std::int64_t n0, std::int64_t n1, std::int64_t howmany, const ItemLayout& g);
};

class OoplaceCC2dDirect final : public OoplaceItemPlan<OoplaceDirectRows, ColumnKernels> {
 public:
  OoplaceCC2dDirect(const Dim* dims, const Dim& batch);

 private:
  OoplaceCC2dDirect(std::int64_t n0, std::int64_t n1, std::int64_t howmany, const ItemLayout& g);
};

}  // namespace kelo::fft

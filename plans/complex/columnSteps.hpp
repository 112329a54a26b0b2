#pragma once
// The column steps that the multi-dimensional plans run themselves on an item's outermost
// dimension: element (j, c) at item + j·rowStride + 2c for j < N0 and c < cols.
#include <algorithm>
#include <cstdint>

#include "plans/complex/VecTwoPass.hpp"
#include "simd/precision.hpp"

namespace kelo::fft {

// N0 is one vector radix: one vector-kernel call over all columns.
struct ColumnKernels {
  std::int64_t cols;
  std::int64_t rowStride;
  InplaceKernel forward;
  InplaceKernel backward;

  std::uint64_t workSize() const { return 0; }

  template <bool Backward>
  void run(Real* item, Real*) const {
    (Backward ? backward : forward)(cols, rowStride, nullptr, item);
  }
};

// The radix-N0 kernels over `cols` columns whose rows lie rowStride scalars apart.
ColumnKernels columnKernels(std::int64_t outerLength, std::int64_t cols, std::int64_t rowStride);

// N0 = r1·r2: the columns in tiles of `block`, each tile through the scratch by an r1-point pass
// and back by a twiddled r2-point pass (the passes of the vector-mode two-pass plans).
struct ColumnTwoPass {
  std::int64_t cols;
  std::int64_t rowStride;
  std::int64_t block;
  TwoPassColumns passes;

  std::uint64_t workSize() const {
    return static_cast<std::uint64_t>(2 * passes.r1 * passes.r2 * block);
  }

  template <bool Backward>
  void run(Real* item, Real* work) const {
    for (std::int64_t c0 = 0; c0 < cols; c0 += block) {
      Real* tile = item + 2 * c0;
      passes.block<Backward>(nullptr, std::min(block, cols - c0), tile, rowStride, tile, rowStride,
                             work);
    }
  }
};

// Columns per tile of a column two-pass step over N0-point columns: one group of L columns
// takes 64·N0 bytes; as many groups as fit half of L1, else at most 8, a quarter of the columns
// and what fits a quarter of L2, and at least one. Cache sizes in KiB; a size below 1 gives one
// group.
std::int64_t columnTile(std::int64_t outerLength, std::int64_t cols, std::int32_t l1Size,
                        std::int32_t l2Size);

}  // namespace kelo::fft

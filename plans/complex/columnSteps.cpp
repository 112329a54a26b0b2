/*
 * Selects the vector kernels and the tile width with which column steps sweep an item's outermost
 * dimension.
 */
#include "plans/complex/columnSteps.hpp"

#include "plans/complex/columnBlock.hpp"
#include "plans/complex/passKernels.hpp"

namespace kelo::fft {

ColumnKernels columnKernels(std::int64_t outerLength, std::int64_t cols, std::int64_t rowStride) {
  const KernelQuad<InplaceKernel> k = vectorQuad<InplaceKernel>(outerLength);
  return {cols, rowStride, k.forward, k.backward};
}

// The sizes are read in 64 bits, so that 512·l1 cannot wrap.
std::int64_t columnTile(std::int64_t outerLength, std::int64_t cols, std::int32_t l1Size,
                        std::int32_t l2Size) {
  // Must precede the unsigned casts, where a size of -1 would become 4294967295 KiB and give an
  // enormous tile.
  if (l1Size < 1 || l2Size < 1) return L;
  return columnBlock(outerLength, cols, static_cast<std::uint32_t>(l1Size),
                     static_cast<std::uint32_t>(l2Size));
}

}  // namespace kelo::fft

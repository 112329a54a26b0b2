#pragma once
// The row twiddle passes (the last pass of every contiguous multi-pass transform), their table,
// and the radix-16 combine passes.
#include <array>
#include <cstdint>

#include "kernels/row/radices.hpp"
#include "kernels/types.hpp"

namespace kelo::fft {

// rows rows of r contiguous complex values: element m ≥ 1 of row k times its twiddle from the row
// twiddle table (its conjugate forward), the r-point DFT across the row, output j of row k at
// complex position k + j·outStride/2.
void rowTwiddlePassBwd2(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassFwd2(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassBwd3(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassFwd3(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassBwd4(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassFwd4(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassBwd5(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassFwd5(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassBwd6(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassFwd6(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassBwd7(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassFwd7(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassBwd8(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassFwd8(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassBwd9(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassFwd9(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassBwd10(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassFwd10(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassBwd12(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassFwd12(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassBwd14(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassFwd14(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassBwd15(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassFwd15(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassBwd16(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassFwd16(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassBwd18(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassFwd18(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassBwd20(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassFwd20(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassBwd21(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassFwd21(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassBwd24(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassFwd24(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassBwd32(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassFwd32(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassBwd64(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);
void rowTwiddlePassFwd64(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out);

// Entry 2i is the backward and entry 2i + 1 the forward pass of rowTwiddlePassRadices[i].
extern const std::array<RowTwiddlePassFn, 2 * rowTwiddlePassRadices.size()> rowTwiddlePassKernels;

// One level of the radix-16 recursion, in place: sixteen sub-results `stride` scalars apart, each
// `blocks` blocks of `cols` complex columns (a multiple of L; fewer than L do nothing). Returns
// twid advanced past this level's section of 15·(blocks - 1) complex values (twid itself when
// there is no block).
const Real* radix16TwiddlePassBwd(std::int64_t blocks, std::int64_t cols, std::int64_t stride, const Real* twid,
                                  Real* data);
const Real* radix16TwiddlePassFwd(std::int64_t blocks, std::int64_t cols, std::int64_t stride, const Real* twid,
                                  Real* data);

}  // namespace kelo::fft

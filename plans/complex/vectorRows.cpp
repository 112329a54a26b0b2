/*
 * Copies rows of one register each between strided memory and a packed buffer, with streaming
 * stores towards the strided side.
 */
#include "plans/complex/vectorRows.hpp"

#include "simd/simd.hpp"

namespace kelo::fft {
namespace {

// Runs row for each index in ascending order: 19 rows with Unroll 8 take two blocks of 8, then 3
// single rows.
template <int Unroll, class Row>
KELO_INLINE void forRows(std::int64_t rows, Row row) {
  std::int64_t i = 0;
  for (; i + Unroll <= rows; i += Unroll)
    for (int k = 0; k < Unroll; ++k) row(i + k);
  for (; i < rows; ++i) row(i);
}

}  // namespace

void gatherVectorRows(std::int64_t rows, std::int64_t stride, const Real* source, Real* buffer) {
  forRows<8>(rows, [=](std::int64_t i) {
    simd::store(buffer + V * i, simd::load<512>(source + stride * i));
  });
}

void scatterVectorRowsNT(std::int64_t rows, std::int64_t stride, const Real* buffer,
                         Real* destination) {
  forRows<8>(rows, [=](std::int64_t i) {
    simd::storeStream(destination + stride * i, simd::load<512>(buffer + V * i));
  });
}

void scatterGatherVectorRowsNT(std::int64_t rows, std::int64_t stride, Real* buffer, Real* data) {
  forRows<4>(rows, [=](std::int64_t i) {
    Real* row = data + stride * i;
    simd::storeStream(row, simd::load<512>(buffer + V * i));
    // The refill must come after the store above, since it overwrites the buffer row that store
    // has just read.
    simd::store(buffer + V * i, simd::load<512>(row + V));
  });
}

void storeFence() { simd::storeFence(); }

}  // namespace kelo::fft

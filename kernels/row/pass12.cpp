// Row twiddle passes of radix 12.
#include "kernels/row/pass.hpp"
#include "kernels/row/row.hpp"

namespace kelo::fft {

// Instantiates the shared pass for 12-element rows, the longest whose half-precision tails of 9 to
// 15 rows go through transposeTail15x12.
void rowTwiddlePassBwd12(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<12, true>(rows, outStride, twid, in, out);
}

// Each full block consumes 11 twiddle vectors, as element 0 has none.
void rowTwiddlePassFwd12(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<12, false>(rows, outStride, twid, in, out);
}

}  // namespace kelo::fft

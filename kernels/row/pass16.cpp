// Row twiddle passes of radix 16.
#include "kernels/row/pass.hpp"
#include "kernels/row/row.hpp"

namespace kelo::fft {

// Fixes the shared row pass at 16 points for both directions, matching radix index 12 and so table
// entries 24 and 25.
void rowTwiddlePassBwd16(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<16, true>(rows, outStride, twid, in, out);
}

void rowTwiddlePassFwd16(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<16, false>(rows, outStride, twid, in, out);
}

}  // namespace kelo::fft

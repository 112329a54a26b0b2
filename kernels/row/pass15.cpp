// Row twiddle passes of radix 15.
#include "kernels/row/pass.hpp"
#include "kernels/row/row.hpp"

namespace kelo::fft {

// Fixes the shared row pass at 15 points for both directions, matching radix index 11 and so table
// entries 22 and 23.
void rowTwiddlePassBwd15(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<15, true>(rows, outStride, twid, in, out);
}

void rowTwiddlePassFwd15(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<15, false>(rows, outStride, twid, in, out);
}

}  // namespace kelo::fft

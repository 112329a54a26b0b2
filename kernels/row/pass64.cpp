// Row twiddle passes of radix 64.
#include "kernels/row/pass.hpp"
#include "kernels/row/row.hpp"

namespace kelo::fft {

// Instantiates the shared row pass for 64 points, the largest radix, for the last two table
// entries, 36 and 37.
void rowTwiddlePassBwd64(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<64, true>(rows, outStride, twid, in, out);
}

// Elements 1 to 63 of a row take conjugated twiddles.
void rowTwiddlePassFwd64(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<64, false>(rows, outStride, twid, in, out);
}

}  // namespace kelo::fft

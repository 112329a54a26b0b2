// Row twiddle passes of radix 6.
#include "kernels/row/pass.hpp"
#include "kernels/row/row.hpp"

namespace kelo::fft {

// Instantiates the shared row pass for 6 points in each direction, for table entries 8 and 9;
// elements 1 to 5 of a row take twiddles.
void rowTwiddlePassBwd6(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<6, true>(rows, outStride, twid, in, out);
}

void rowTwiddlePassFwd6(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<6, false>(rows, outStride, twid, in, out);
}

}  // namespace kelo::fft

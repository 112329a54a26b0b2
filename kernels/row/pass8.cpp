// Row twiddle passes of radix 8.
#include "kernels/row/pass.hpp"
#include "kernels/row/row.hpp"

namespace kelo::fft {

// Instantiates the shared row pass for 8 points in each direction, for table entries 12 and 13;
// backward must keep the even entry.
void rowTwiddlePassBwd8(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<8, true>(rows, outStride, twid, in, out);
}

void rowTwiddlePassFwd8(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<8, false>(rows, outStride, twid, in, out);
}

}  // namespace kelo::fft

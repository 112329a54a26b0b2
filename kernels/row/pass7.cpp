// Row twiddle passes of radix 7.
#include "kernels/row/pass.hpp"
#include "kernels/row/row.hpp"

namespace kelo::fft {

// Instantiates the shared row pass for 7 points in each direction, for table entries 10 and 11;
// the signature must stay that of RowTwiddlePassFn.
void rowTwiddlePassBwd7(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<7, true>(rows, outStride, twid, in, out);
}

void rowTwiddlePassFwd7(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<7, false>(rows, outStride, twid, in, out);
}

}  // namespace kelo::fft

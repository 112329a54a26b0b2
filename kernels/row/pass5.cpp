// Row twiddle passes of radix 5.
#include "kernels/row/pass.hpp"
#include "kernels/row/row.hpp"

namespace kelo::fft {

// Instantiates the shared row pass for 5 points in each direction, for table entries 6 and 7;
// input row 2 starts at complex value 10.
void rowTwiddlePassBwd5(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<5, true>(rows, outStride, twid, in, out);
}

void rowTwiddlePassFwd5(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<5, false>(rows, outStride, twid, in, out);
}

}  // namespace kelo::fft

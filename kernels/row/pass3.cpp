// Row twiddle passes of radix 3.
#include "kernels/row/pass.hpp"
#include "kernels/row/row.hpp"

namespace kelo::fft {

// Instantiates the shared row pass for 3 points in each direction, for table entries 2 and 3.
void rowTwiddlePassBwd3(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<3, true>(rows, outStride, twid, in, out);
}

// With outStride 8, output 2 of row 1 lands at complex position 1 + 2·4 = 9.
void rowTwiddlePassFwd3(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<3, false>(rows, outStride, twid, in, out);
}

}  // namespace kelo::fft

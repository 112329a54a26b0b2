// Row twiddle passes of radix 20.
#include "kernels/row/pass.hpp"
#include "kernels/row/row.hpp"

namespace kelo::fft {

// Instantiates the shared row pass for 20 points in each direction, for table entries 28 and 29;
// input row k starts at complex value 20·k.
void rowTwiddlePassBwd20(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<20, true>(rows, outStride, twid, in, out);
}

void rowTwiddlePassFwd20(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<20, false>(rows, outStride, twid, in, out);
}

}  // namespace kelo::fft

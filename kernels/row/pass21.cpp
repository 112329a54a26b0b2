// Row twiddle passes of radix 21.
#include "kernels/row/pass.hpp"
#include "kernels/row/row.hpp"

namespace kelo::fft {

// Instantiates the shared row pass for 21 points in each direction, for table entries 30 and 31;
// input row k starts at complex value 21·k.
void rowTwiddlePassBwd21(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<21, true>(rows, outStride, twid, in, out);
}

void rowTwiddlePassFwd21(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<21, false>(rows, outStride, twid, in, out);
}

}  // namespace kelo::fft

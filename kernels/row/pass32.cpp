// Row twiddle passes of radix 32.
#include "kernels/row/pass.hpp"
#include "kernels/row/row.hpp"

namespace kelo::fft {

// Instantiates the shared row pass for 32 points in each direction, for table entries 34 and 35,
// though 32 is only the eighteenth radix.
void rowTwiddlePassBwd32(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<32, true>(rows, outStride, twid, in, out);
}

void rowTwiddlePassFwd32(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<32, false>(rows, outStride, twid, in, out);
}

}  // namespace kelo::fft

// Row twiddle passes of radix 24.
#include "kernels/row/pass.hpp"
#include "kernels/row/row.hpp"

namespace kelo::fft {

// Instantiates the shared row pass for 24 points in each direction, for table entries 32 and 33.
void rowTwiddlePassBwd24(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<24, true>(rows, outStride, twid, in, out);
}

// The direction is a template argument, so it is settled at build time.
void rowTwiddlePassFwd24(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<24, false>(rows, outStride, twid, in, out);
}

}  // namespace kelo::fft

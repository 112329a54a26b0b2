// Row twiddle passes of radix 10.
#include "kernels/row/pass.hpp"
#include "kernels/row/row.hpp"

namespace kelo::fft {

// Instantiates the shared pass for 10-element rows; single precision loads each row of a full
// block as chunks of 8 and 2.
void rowTwiddlePassBwd10(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<10, true>(rows, outStride, twid, in, out);
}

// Twiddles arrive in backward form and are conjugated while multiplying.
void rowTwiddlePassFwd10(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<10, false>(rows, outStride, twid, in, out);
}

}  // namespace kelo::fft

// Row twiddle passes of radix 4.
#include "kernels/row/pass.hpp"
#include "kernels/row/row.hpp"

namespace kelo::fft {

// Instantiates the shared row pass for 4 points in each direction, for table entries 4 and 5.
void rowTwiddlePassBwd4(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<4, true>(rows, outStride, twid, in, out);
}

// outStride counts scalars: at 16, successive outputs of a row lie 8 complex values apart.
void rowTwiddlePassFwd4(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<4, false>(rows, outStride, twid, in, out);
}

}  // namespace kelo::fft

// Row twiddle passes of radix 18.
#include "kernels/row/pass.hpp"
#include "kernels/row/row.hpp"

namespace kelo::fft {

// Instantiates the shared row pass for 18 points in each direction, for table entries 26 and 27.
void rowTwiddlePassBwd18(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<18, true>(rows, outStride, twid, in, out);
}

// Takes the same twiddle table as the backward pass, conjugated.
void rowTwiddlePassFwd18(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<18, false>(rows, outStride, twid, in, out);
}

}  // namespace kelo::fft

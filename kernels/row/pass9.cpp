// Row twiddle passes of radix 9.
#include "kernels/row/pass.hpp"
#include "kernels/row/row.hpp"

namespace kelo::fft {

// Instantiates the shared row pass for 9 points in each direction, for table entries 14 and 15.
void rowTwiddlePassBwd9(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<9, true>(rows, outStride, twid, in, out);
}

// Input rows are contiguous, so row 3 starts at complex value 27.
void rowTwiddlePassFwd9(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<9, false>(rows, outStride, twid, in, out);
}

}  // namespace kelo::fft

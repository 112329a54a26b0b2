// Row twiddle passes of radix 2.
#include "kernels/row/pass.hpp"
#include "kernels/row/row.hpp"

namespace kelo::fft {

// Instantiates the shared row pass for 2 points, the smallest radix, for table entries 0 and 1.
void rowTwiddlePassBwd2(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<2, true>(rows, outStride, twid, in, out);
}

// Each row has one twiddled element, since element 0 takes none.
void rowTwiddlePassFwd2(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<2, false>(rows, outStride, twid, in, out);
}

}  // namespace kelo::fft

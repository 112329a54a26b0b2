// Row twiddle passes of radix 14.
#include "kernels/row/pass.hpp"
#include "kernels/row/row.hpp"

namespace kelo::fft {

// Runs the shared row pass on rows of 14 complex values, one instantiation per direction; the pair
// belongs at table entries 20 and 21.
void rowTwiddlePassBwd14(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<14, true>(rows, outStride, twid, in, out);
}

void rowTwiddlePassFwd14(std::int64_t rows, std::int64_t outStride, const Real* twid, const Real* in, Real* out) {
  row::pass<14, false>(rows, outStride, twid, in, out);
}

}  // namespace kelo::fft

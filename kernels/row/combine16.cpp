// The radix-16 combine passes.
#include "kernels/row/combine16.hpp"

#include "kernels/row/row.hpp"

namespace kelo::fft {

// Instantiates the in-place combine template once per direction; each returns twid advanced past
// this pass's sections, even when cols is below one register and nothing is transformed.
const Real* radix16TwiddlePassBwd(std::int64_t blocks, std::int64_t cols, std::int64_t stride, const Real* twid,
                                  Real* data) {
  return row::combine16<true>(blocks, cols, stride, twid, data);
}

// With blocks = 3 the result is twid + 60, as block 0 has no section.
const Real* radix16TwiddlePassFwd(std::int64_t blocks, std::int64_t cols, std::int64_t stride, const Real* twid,
                                  Real* data) {
  return row::combine16<false>(blocks, cols, stride, twid, data);
}

}  // namespace kelo::fft

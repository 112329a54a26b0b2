// The table of row twiddle passes, two per radix in the order of rowTwiddlePassRadices.
#include "kernels/row/row.hpp"

namespace kelo::fft {

// Turns a radix's position i in the list into its kernels: entry 2i is the backward pass, entry 2i
// + 1 the forward one, so radix 5 at position 3 has entries 6 and 7. The array's size follows the
// list, but a missing row would still compile, leaving null entries at the end.
const std::array<RowTwiddlePassFn, 2 * rowTwiddlePassRadices.size()> rowTwiddlePassKernels = {
    rowTwiddlePassBwd2, rowTwiddlePassFwd2,
    rowTwiddlePassBwd3, rowTwiddlePassFwd3,
    rowTwiddlePassBwd4, rowTwiddlePassFwd4,
    rowTwiddlePassBwd5, rowTwiddlePassFwd5,
    rowTwiddlePassBwd6, rowTwiddlePassFwd6,
    rowTwiddlePassBwd7, rowTwiddlePassFwd7,
    rowTwiddlePassBwd8, rowTwiddlePassFwd8,
    rowTwiddlePassBwd9, rowTwiddlePassFwd9,
    rowTwiddlePassBwd10, rowTwiddlePassFwd10,
    rowTwiddlePassBwd12, rowTwiddlePassFwd12,
    rowTwiddlePassBwd14, rowTwiddlePassFwd14,
    rowTwiddlePassBwd15, rowTwiddlePassFwd15,
    rowTwiddlePassBwd16, rowTwiddlePassFwd16,
    rowTwiddlePassBwd18, rowTwiddlePassFwd18,
    rowTwiddlePassBwd20, rowTwiddlePassFwd20,
    rowTwiddlePassBwd21, rowTwiddlePassFwd21,
    rowTwiddlePassBwd24, rowTwiddlePassFwd24,
    rowTwiddlePassBwd32, rowTwiddlePassFwd32,
    rowTwiddlePassBwd64, rowTwiddlePassFwd64,
};

}  // namespace kelo::fft

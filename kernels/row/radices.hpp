#pragma once
// The radices of the row twiddle passes, ascending, the same in every build. Entry i owns the
// kernel pair 2i (backward) and 2i + 1 (forward) of the row-pass table.
#include <array>
#include <cstdint>

namespace kelo::fft {

inline constexpr std::array<std::int32_t, 19> rowTwiddlePassRadices = {
    2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 15, 16, 18, 20, 21, 24, 32, 64};

}  // namespace kelo::fft

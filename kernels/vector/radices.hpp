#pragma once
// The radices that have vector kernels, in increasing order. The kernels of the radix at
// position i fill entries 12i to 12i + 11 of the vector-kernel table.
#include <array>
#include <cstdint>

namespace kelo::fft {

inline constexpr std::array<std::int32_t, 34> vectorRadices = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18,
    20, 21, 22, 24, 25, 26, 27, 28, 30, 32, 33, 35, 36, 40, 42, 45, 64};

}  // namespace kelo::fft

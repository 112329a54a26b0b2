#pragma once
// The lengths that have whole-transform kernels in this build, ascending. Entry i owns the eight
// kernels 8i .. 8i + 7 of the direct-kernel table.
#include <array>
#include <cstdint>

namespace kelo::fft {

#if KELO_FP == 32
inline constexpr std::array<std::int32_t, 41> directSizes = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 20, 21, 24, 25,
    27, 28, 30, 32, 36, 40, 45, 48, 50, 54, 60, 64, 72, 75, 80, 90, 96, 108, 120, 128};
#elif KELO_FP == 16
inline constexpr std::array<std::int32_t, 47> directSizes = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,  13,  14,  15,  16,  18,  20,  21,  24,
    25, 27, 28, 30, 32, 36, 40, 45, 48, 50, 54, 60,  64,  72,  75,  80,  90,  96,  108, 120,
    128, 144, 160, 180, 192, 216, 240};
#else
inline constexpr std::array<std::int32_t, 32> directSizes = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
    18, 20, 21, 24, 25, 27, 28, 30, 32, 36, 40, 45, 48, 54, 60, 64};
#endif

}  // namespace kelo::fft

#pragma once
// The element type of this build and the vector geometry that follows from it. Every plug-in is
// the same sources compiled with KELO_FP = 32, 16 or 64.
#include <cstdint>

namespace kelo::fft {

#if KELO_FP == 32
using Real = float;
inline constexpr int L = 8;  // complex values per 512-bit register
inline constexpr const char* kBitsText = "32";
#elif KELO_FP == 16
using Real = _Float16;
inline constexpr int L = 16;
inline constexpr const char* kBitsText = "16";
#elif KELO_FP == 64
using Real = double;
inline constexpr int L = 4;
inline constexpr const char* kBitsText = "64";
#else
#error "KELO_FP must be 32, 16 or 64"
#endif

inline constexpr int V = 2 * L;  // scalars per 512-bit register

}  // namespace kelo::fft

#pragma once
// The vector-kernel table: twelve kernels per radix of vectorRadices. Within the twelve of a
// radix, entry 6·forward + 2·kind + outOfPlace; even entries are InplaceKernel, odd ones
// OoplaceKernel.
#include <array>
#include <cstdint>

#include "kernels/types.hpp"
#include "kernels/vector/radices.hpp"

namespace kelo::fft {

// What a vector kernel does with its pointer argument: nothing, one real scale, or r - 1
// complex twiddles applied to rows 1 .. r - 1 before the transform.
enum VecKind : int { VecPlain = 0, VecScaled = 1, VecTwiddled = 2 };

inline constexpr int kVectorVariants = 12;

// Position of a variant within the twelve kernels of one radix.
constexpr int vectorVariant(bool forward, VecKind kind, bool outOfPlace) {
  return 6 * int(forward) + 2 * int(kind) + int(outOfPlace);
}

extern const std::array<KernelEntry, vectorRadices.size() * kVectorVariants> vectorKernels;

}  // namespace kelo::fft

/*
 * Declares, by token pasting, the free functions through which the rest of the library reaches the
 * vector butterflies; the radix source files define them under the same pasted names. The macros
 * expand inside kelo::fft, where those definitions also stand, so a name or signature changed on
 * one side only no longer matches the other.
 */
#pragma once
// The named vector kernels, vectorKernel<radix><Bwd|Fwd><Plain|Scaled|Twiddled><Inplace|Ooplace>.
#include <cstdint>

#include "simd/precision.hpp"

// Pasting (4, Fwd, Scaled) yields vectorKernel4FwdScaledInplace and vectorKernel4FwdScaledOoplace.
// All kinds share one signature per placement, so a single pointer type fits them; radix 1's plain
// kernels ignore scaleOrTwiddles. The macro supplies its own semicolons, so uses take none.
#define KELO_DECLARE_VECTOR_KERNEL_PAIR(R, Dir, KindName)                                        \
  void vectorKernel##R##Dir##KindName##Inplace(std::int64_t count, std::int64_t dist,             \
                                               const Real* scaleOrTwiddles, Real* data);          \
  void vectorKernel##R##Dir##KindName##Ooplace(std::int64_t count, std::int64_t idist,            \
                                               std::int64_t odist, const Real* scaleOrTwiddles,   \
                                               const Real* in, Real* out);

// Two directions by three kinds by two placements give twelve functions, matching the twelve table
// entries per radix: radix 2, at position 1, fills entries 12 to 23.
#define KELO_DECLARE_VECTOR_KERNELS(R)              \
  KELO_DECLARE_VECTOR_KERNEL_PAIR(R, Bwd, Plain)    \
  KELO_DECLARE_VECTOR_KERNEL_PAIR(R, Bwd, Scaled)   \
  KELO_DECLARE_VECTOR_KERNEL_PAIR(R, Bwd, Twiddled) \
  KELO_DECLARE_VECTOR_KERNEL_PAIR(R, Fwd, Plain)    \
  KELO_DECLARE_VECTOR_KERNEL_PAIR(R, Fwd, Scaled)   \
  KELO_DECLARE_VECTOR_KERNEL_PAIR(R, Fwd, Twiddled)

namespace kelo::fft {

// Radix 1 copies or scales row 0; its twiddled table entries hold the plain kernels.
KELO_DECLARE_VECTOR_KERNEL_PAIR(1, Bwd, Plain)
KELO_DECLARE_VECTOR_KERNEL_PAIR(1, Bwd, Scaled)
KELO_DECLARE_VECTOR_KERNEL_PAIR(1, Fwd, Plain)
KELO_DECLARE_VECTOR_KERNEL_PAIR(1, Fwd, Scaled)

KELO_DECLARE_VECTOR_KERNELS(2)
KELO_DECLARE_VECTOR_KERNELS(3)
KELO_DECLARE_VECTOR_KERNELS(4)
KELO_DECLARE_VECTOR_KERNELS(5)
KELO_DECLARE_VECTOR_KERNELS(6)
KELO_DECLARE_VECTOR_KERNELS(7)
KELO_DECLARE_VECTOR_KERNELS(8)
KELO_DECLARE_VECTOR_KERNELS(9)
KELO_DECLARE_VECTOR_KERNELS(10)
KELO_DECLARE_VECTOR_KERNELS(11)
KELO_DECLARE_VECTOR_KERNELS(12)
KELO_DECLARE_VECTOR_KERNELS(13)
KELO_DECLARE_VECTOR_KERNELS(14)
KELO_DECLARE_VECTOR_KERNELS(15)
KELO_DECLARE_VECTOR_KERNELS(16)
KELO_DECLARE_VECTOR_KERNELS(18)
KELO_DECLARE_VECTOR_KERNELS(20)
KELO_DECLARE_VECTOR_KERNELS(21)
KELO_DECLARE_VECTOR_KERNELS(22)
KELO_DECLARE_VECTOR_KERNELS(24)
KELO_DECLARE_VECTOR_KERNELS(25)
KELO_DECLARE_VECTOR_KERNELS(26)
KELO_DECLARE_VECTOR_KERNELS(27)
KELO_DECLARE_VECTOR_KERNELS(28)
KELO_DECLARE_VECTOR_KERNELS(30)
KELO_DECLARE_VECTOR_KERNELS(32)
KELO_DECLARE_VECTOR_KERNELS(33)
KELO_DECLARE_VECTOR_KERNELS(42)
KELO_DECLARE_VECTOR_KERNELS(45)
KELO_DECLARE_VECTOR_KERNELS(64)

}  // namespace kelo::fft

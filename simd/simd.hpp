#pragma once
// The vector layer for the element type of this build.
#include "simd/precision.hpp"

#if KELO_FP == 32
#include "simd/f32.hpp"
#elif KELO_FP == 64
#include "simd/f64.hpp"
#else
#include "simd/f16.hpp"
#endif

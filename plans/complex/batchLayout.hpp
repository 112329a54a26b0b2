#pragma once
// Layout rules of a batch. Packed transforms: a distance of 0 stands for 2n. Vector mode, where
// the elements of a transform are strided on at least one side: an element stride of 0 stands
// for 2; a batch is interleaved (transform t is column t) when its distances (in place idist,
// out of place idist and odist) are 0 or 2; otherwise a distance of 0 stands for n times that
// side's element stride.
#include <cstdint>

#include "core/Factory.hpp"
#include "factory/requests.hpp"

namespace kelo::fft {

inline std::int64_t packedDistance(std::int64_t dist, std::int64_t n) {
  return dist == 0 ? 2 * n : dist;
}

// Out of place: both distances of the batch record {howmany, idist, odist}.
inline bool interleavedBatch(const Dim& batch) {
  return unitComplexStride(batch.istride) && unitComplexStride(batch.ostride);
}

inline std::int64_t vectorStride(std::int64_t stride) { return stride == 0 ? 2 : stride; }

// Scalars from one transform to the next on one side of a batch that is not interleaved; the
// stride is that side's element stride with 0 already taken as 2.
inline std::int64_t spreadDistance(std::int64_t dist, std::int64_t n, std::int64_t stride) {
  return dist == 0 ? n * stride : dist;
}

}  // namespace kelo::fft

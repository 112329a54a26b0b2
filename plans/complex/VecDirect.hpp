#pragma once
// Vector-mode direct plans: the length is one vector radix and the transforms are the columns of
// its vector kernel, whose row stride is the element stride. An interleaved batch is one kernel
// call; any other batch runs one call per chunk of transforms.
#include <cstdint>

#include "plans/complex/kernelSweep.hpp"

namespace kelo::fft {

class InplaceCCVecDirect final : public InplaceKernelSweep {
 public:
  InplaceCCVecDirect(std::int64_t n, std::int64_t istride, std::int64_t howmany);
};

class OoplaceCCVecDirect final : public OoplaceKernelSweep {
 public:
  OoplaceCCVecDirect(std::int64_t n, std::int64_t istride, std::int64_t ostride,
                     std::int64_t howmany);
};

class InplaceCCVecDirectStrided final : public InplaceKernelSweep {
 public:
  // chunk transforms per call, the data advancing idist scalars from one call to the next.
  InplaceCCVecDirectStrided(std::int64_t n, std::int64_t istride, std::int64_t howmany,
                            std::int64_t chunk, std::int64_t idist);
};

class OoplaceCCVecDirectStrided final : public OoplaceKernelSweep {
 public:
  OoplaceCCVecDirectStrided(std::int64_t n, std::int64_t istride, std::int64_t ostride,
                            std::int64_t howmany, std::int64_t chunk, std::int64_t inStep,
                            std::int64_t outStep);
};

}  // namespace kelo::fft

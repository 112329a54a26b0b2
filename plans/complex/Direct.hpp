#pragma once
// Batched direct plans: a batch of packed transforms whose length has a whole-transform kernel,
// one kernel call for the whole batch. No twiddle table, no scratch.
#include <cstdint>

#include "plans/complex/kernelSweep.hpp"

namespace kelo::fft {

class InplaceCCDirect final : public InplaceKernelSweep {
 public:
  // A distance of 0 stands for 2n.
  InplaceCCDirect(std::int64_t n, std::int64_t howmany, std::int64_t idist);
};

class OoplaceCCDirect final : public OoplaceKernelSweep {
 public:
  OoplaceCCDirect(std::int64_t n, std::int64_t howmany, std::int64_t idist, std::int64_t odist);
};

}  // namespace kelo::fft

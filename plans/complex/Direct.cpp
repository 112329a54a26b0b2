/*
 * Both constructors only fill in a kernel sweep: the chunk equals howmany, so the step between
 * calls is 0, and the packed distance goes where the vector-mode plans pass an element stride.
 */
#include "plans/complex/Direct.hpp"

#include "plans/complex/batchLayout.hpp"

namespace kelo::fft {

InplaceCCDirect::InplaceCCDirect(std::int64_t n, std::int64_t howmany, std::int64_t idist)
    : InplaceKernelSweep(n, PlanMode::Batched, howmany, howmany, packedDistance(idist, n), 0,
                         directQuad<InplaceKernel>(n)) {}

// Each side resolves its own distance, so input and output may be spaced differently.
OoplaceCCDirect::OoplaceCCDirect(std::int64_t n, std::int64_t howmany, std::int64_t idist,
                                 std::int64_t odist)
    : OoplaceKernelSweep(n, PlanMode::Batched, howmany, howmany,
                         {{packedDistance(idist, n), 0}, {packedDistance(odist, n), 0}},
                         directQuad<OoplaceKernel>(n)) {}

}  // namespace kelo::fft

/*
 * Maps vector-mode requests onto kernel sweeps that differ only in chunk and step. With the chunk
 * equal to howmany the step is 0; the strided plans take both from the caller.
 */
#include "plans/complex/VecDirect.hpp"

namespace kelo::fft {

// Interleaved: transform t is column t, so the whole batch is one call.
InplaceCCVecDirect::InplaceCCVecDirect(std::int64_t n, std::int64_t istride, std::int64_t howmany)
    : InplaceKernelSweep(n, PlanMode::Vector, howmany, howmany, istride, 0,
                         vectorQuad<InplaceKernel>(n)) {}

OoplaceCCVecDirect::OoplaceCCVecDirect(std::int64_t n, std::int64_t istride,
                                       std::int64_t ostride, std::int64_t howmany)
    : OoplaceKernelSweep(n, PlanMode::Vector, howmany, howmany, {{istride, 0}, {ostride, 0}},
                         vectorQuad<OoplaceKernel>(n)) {}

// idist is the advance per call, not per transform: with howmany 8, chunk 4 and idist 8, the calls
// start at scalars 0 and 8.
InplaceCCVecDirectStrided::InplaceCCVecDirectStrided(std::int64_t n, std::int64_t istride,
                                                     std::int64_t howmany, std::int64_t chunk,
                                                     std::int64_t idist)
    : InplaceKernelSweep(n, PlanMode::Vector, howmany, chunk, istride, idist,
                         vectorQuad<InplaceKernel>(n)) {}

// Both sides share one chunk, so a call reads and writes the same transforms, while stride and
// step are set per side.
OoplaceCCVecDirectStrided::OoplaceCCVecDirectStrided(std::int64_t n, std::int64_t istride,
                                                     std::int64_t ostride, std::int64_t howmany,
                                                     std::int64_t chunk, std::int64_t inStep,
                                                     std::int64_t outStep)
    : OoplaceKernelSweep(n, PlanMode::Vector, howmany, chunk, {{istride, inStep}, {ostride, outStep}},
                         vectorQuad<OoplaceKernel>(n)) {}

}  // namespace kelo::fft

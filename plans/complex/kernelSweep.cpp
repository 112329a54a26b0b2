/*
 * Walks a batch in chunks through one kernel, picked once per run by direction and scale, and
 * instantiates the four operations that call these run templates.
 */
#include "plans/complex/kernelSweep.hpp"

#include <algorithm>

#include "plans/complex/operationsImpl.hpp"

namespace kelo::fft {

template <bool Backward>
void InplaceKernelSweep::run(const Real* scale, Real* data, Real*) const {
  const InplaceKernel kernel = kernels_.pick<Backward>(scale);
  // With howmany 10 and chunk 4 the kernel gets counts 4, 4 and 2; a batch of 0 makes no call. The
  // chunk must be positive, or rest would never fall.
  for (std::int64_t rest = howmany_; rest > 0; rest -= chunk_, data += step_)
    kernel(std::min(rest, chunk_), stride_, scale, data);
}
std::string InplaceKernelSweep::toString() const {
  return describePlan(true, n_, mode_, howmany_);
}

template <bool Backward>
void OoplaceKernelSweep::run(const Real* scale, const Real* src, Real* dst, Real*) const {
  const OoplaceKernel kernel = kernels_.pick<Backward>(scale);
  // Backward exchanges stride and step together, so src advances by the output side's step.
  const Side& from = sides_.source<Backward>();
  const Side& to = sides_.destination<Backward>();
  for (std::int64_t rest = howmany_; rest > 0; rest -= chunk_, src += from.step, dst += to.step)
    kernel(std::min(rest, chunk_), from.stride, to.stride, scale, src, dst);
}
std::string OoplaceKernelSweep::toString() const {
  return describePlan(false, n_, mode_, howmany_);
}

template class InplaceOperations<InplaceKernelSweep>;
template class OoplaceOperations<OoplaceKernelSweep>;

}  // namespace kelo::fft

/*
 * Copies kernel pointers out of the sorted tables into small structs, so that a plan searches them
 * only while it is built and later just picks by direction and scale. The kernel type decides the
 * placement: it selects both the table variant and the member read from the entry.
 */
#include "plans/complex/passKernels.hpp"

#include <type_traits>

#include "plans/complex/kernelLookup.hpp"

namespace kelo::fft {
namespace {

template <class Kernel>
Kernel pointer(const KernelEntry& e) {
  if constexpr (std::is_same_v<Kernel, OoplaceKernel>) return e.ooplace;
  else return e.inplace;
}
template <class Kernel>
constexpr bool outOfPlace = std::is_same_v<Kernel, OoplaceKernel>;

// The radix must be in vectorRadices, since the lookup takes the first entry not less than it
// without testing for equality.
template <class Kernel>
Kernel vectorKernel(std::int64_t radix, bool forward, VecKind kind) {
  return pointer<Kernel>(vectorEntries(radix)[vectorVariant(forward, kind, outOfPlace<Kernel>)]);
}

}  // namespace

// Direct variants 4·forward + 2·scaled + outOfPlace.
template <class Kernel>
KernelQuad<Kernel> directQuad(std::int64_t n) {
  // Stepping one entry on turns the in-place variants 4, 0, 6, 2 into the out-of-place ones 5, 1,
  // 7, 3. They fill the quad in its declared order: forward, backward, forwardScaled,
  // backwardScaled. All four share one type, so a reordered struct would still compile with the
  // kernels mixed up.
  const KernelEntry* e = directEntries(n) + (outOfPlace<Kernel> ? 1 : 0);
  return {pointer<Kernel>(e[4]), pointer<Kernel>(e[0]), pointer<Kernel>(e[6]),
          pointer<Kernel>(e[2])};
}

template <class Kernel>
KernelQuad<Kernel> vectorQuad(std::int64_t radix) {
  return {vectorKernel<Kernel>(radix, true, VecPlain), vectorKernel<Kernel>(radix, false, VecPlain),
          vectorKernel<Kernel>(radix, true, VecScaled),
          vectorKernel<Kernel>(radix, false, VecScaled)};
}

template <class Kernel>
TwiddledPassKernels<Kernel>::TwiddledPassKernels(std::int64_t radix)
    : forward(vectorKernel<Kernel>(radix, true, VecPlain)),
      backward(vectorKernel<Kernel>(radix, false, VecPlain)),
      forwardTwiddled(vectorKernel<Kernel>(radix, true, VecTwiddled)),
      backwardTwiddled(vectorKernel<Kernel>(radix, false, VecTwiddled)) {}

// The table holds the pair backward first.
RowPassKernels::RowPassKernels(std::int64_t radix)
    : forward(rowPassEntries(radix)[1]), backward(rowPassEntries(radix)[0]) {}

// The template bodies are visible only here, so other sources link against these two kernel types
// alone.
template KernelQuad<InplaceKernel> directQuad(std::int64_t);
template KernelQuad<OoplaceKernel> directQuad(std::int64_t);
template KernelQuad<InplaceKernel> vectorQuad(std::int64_t);
template KernelQuad<OoplaceKernel> vectorQuad(std::int64_t);
template struct TwiddledPassKernels<InplaceKernel>;
template struct TwiddledPassKernels<OoplaceKernel>;

}  // namespace kelo::fft

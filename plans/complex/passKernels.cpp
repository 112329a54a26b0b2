#include "plans/complex/passKernels.hpp"

#include "plans/complex/kernelLookup.hpp"

namespace kelo::fft {

FirstPassKernels::FirstPassKernels(std::int64_t radix)
    : forward(vectorEntries(radix)[vectorVariant(true, VecPlain, true)].ooplace),
      backward(vectorEntries(radix)[vectorVariant(false, VecPlain, true)].ooplace),
      forwardScaled(vectorEntries(radix)[vectorVariant(true, VecScaled, true)].ooplace),
      backwardScaled(vectorEntries(radix)[vectorVariant(false, VecScaled, true)].ooplace) {}

// The table holds the pair backward first.
RowPassKernels::RowPassKernels(std::int64_t radix)
    : forward(rowPassEntries(radix)[1]), backward(rowPassEntries(radix)[0]) {}

}  // namespace kelo::fft

// The vector-kernel table of this build: twelve entries per radix of vectorRadices.
#include "kernels/vector/table.hpp"

#include "kernels/vector/kernels.hpp"

// Designated initializers pick the KernelEntry member, so each entry is stored under the pointer
// type it will be called through.
#define KELO_IN(f) KernelEntry{.inplace = f}
#define KELO_OUT(f) KernelEntry{.ooplace = f}
// One direction's six kernels. Listing plain, scaled, twiddled with in place before out of place
// gives position 2·kind + outOfPlace, so scaled out of place is 2·1 + 1 = 3.
#define KELO_VECTOR_ROW_HALF(R, Dir)                                                          \
  KELO_IN(vectorKernel##R##Dir##PlainInplace), KELO_OUT(vectorKernel##R##Dir##PlainOoplace),   \
      KELO_IN(vectorKernel##R##Dir##ScaledInplace), KELO_OUT(vectorKernel##R##Dir##ScaledOoplace), \
      KELO_IN(vectorKernel##R##Dir##TwiddledInplace), KELO_OUT(vectorKernel##R##Dir##TwiddledOoplace)
// Backward comes first because vectorVariant adds 6 for forward: forward twiddled out of place is
// 6 + 4 + 1 = 11, the last of the twelve.
#define KELO_VECTOR_ROW(R) KELO_VECTOR_ROW_HALF(R, Bwd), KELO_VECTOR_ROW_HALF(R, Fwd)

namespace kelo::fft {

// Rows must follow the order of vectorRadices, since position alone ties a row to its radix.
// Surplus entries fail to compile, but missing ones only leave value-initialized entries at the
// end.
const std::array<KernelEntry, vectorRadices.size() * kVectorVariants> vectorKernels = {
    // Radix 1: the twiddled entries hold the plain kernels of the same direction and form.
    KELO_IN(vectorKernel1BwdPlainInplace), KELO_OUT(vectorKernel1BwdPlainOoplace),
    KELO_IN(vectorKernel1BwdScaledInplace), KELO_OUT(vectorKernel1BwdScaledOoplace),
    KELO_IN(vectorKernel1BwdPlainInplace), KELO_OUT(vectorKernel1BwdPlainOoplace),
    KELO_IN(vectorKernel1FwdPlainInplace), KELO_OUT(vectorKernel1FwdPlainOoplace),
    KELO_IN(vectorKernel1FwdScaledInplace), KELO_OUT(vectorKernel1FwdScaledOoplace),
    KELO_IN(vectorKernel1FwdPlainInplace), KELO_OUT(vectorKernel1FwdPlainOoplace),
    KELO_VECTOR_ROW(2), KELO_VECTOR_ROW(3), KELO_VECTOR_ROW(4), KELO_VECTOR_ROW(5),
    KELO_VECTOR_ROW(6), KELO_VECTOR_ROW(7), KELO_VECTOR_ROW(8), KELO_VECTOR_ROW(9),
    KELO_VECTOR_ROW(10), KELO_VECTOR_ROW(11), KELO_VECTOR_ROW(12), KELO_VECTOR_ROW(13),
    KELO_VECTOR_ROW(14), KELO_VECTOR_ROW(15), KELO_VECTOR_ROW(16), KELO_VECTOR_ROW(18),
    KELO_VECTOR_ROW(20), KELO_VECTOR_ROW(21), KELO_VECTOR_ROW(22), KELO_VECTOR_ROW(24), KELO_VECTOR_ROW(25),
    KELO_VECTOR_ROW(26), KELO_VECTOR_ROW(27),
    KELO_VECTOR_ROW(28), KELO_VECTOR_ROW(30), KELO_VECTOR_ROW(32), KELO_VECTOR_ROW(33),
    KELO_VECTOR_ROW(35), KELO_VECTOR_ROW(36), KELO_VECTOR_ROW(40),
    KELO_VECTOR_ROW(42), KELO_VECTOR_ROW(45), KELO_VECTOR_ROW(64)};

}  // namespace kelo::fft

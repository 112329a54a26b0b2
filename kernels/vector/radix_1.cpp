// Radix 1: the one-point transform is the identity, so the kernels copy or scale row 0.
#include "kernels/vector/frame.hpp"
#include "kernels/vector/kernels.hpp"

namespace kelo::fft {
namespace {

template <bool Backward, bool Scaled>
struct Identity {
  static constexpr int kRadix = 1;
  Identity() = default;
  explicit Identity(Real s) : scale(vk::bc(s)) {}
  void operator()(vk::Rows<1>& x) const {
    if constexpr (Scaled) x[0] = simd::mul(scale, x[0]);
  }
  vk::W scale{};
};

}  // namespace

// In place the identity leaves the data as it is: nothing to read or write.
void vectorKernel1BwdPlainInplace(std::int64_t, std::int64_t, const Real*, Real*) {}
void vectorKernel1FwdPlainInplace(std::int64_t, std::int64_t, const Real*, Real*) {}

KELO_KERNEL_FLATTEN void vectorKernel1BwdPlainOoplace(std::int64_t count, std::int64_t, std::int64_t,
                                                  const Real*, const Real* in, Real* out) {
  vk::vectorPass<Identity, true, VecPlain>(count, 0, 0, nullptr, in, out);
}
KELO_KERNEL_FLATTEN void vectorKernel1FwdPlainOoplace(std::int64_t count, std::int64_t, std::int64_t,
                                                  const Real*, const Real* in, Real* out) {
  vk::vectorPass<Identity, false, VecPlain>(count, 0, 0, nullptr, in, out);
}

KELO_VECTOR_KERNEL_PAIR(1, Identity, Bwd, true, Scaled, VecScaled)
KELO_VECTOR_KERNEL_PAIR(1, Identity, Fwd, false, Scaled, VecScaled)

}  // namespace kelo::fft

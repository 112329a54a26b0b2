// Direct kernels of length 1: the identity. The unscaled in-place kernels do nothing, the
// out-of-place ones copy, the scaled ones multiply each element by s.
#include "kernels/direct/driver.hpp"
#include "kernels/direct/stages/common.hpp"

namespace kelo::fft::direct {

template <class T, bool Backward, bool Scaled>
class LengthOne {
  using One = Piece<T, 1>;

 public:
  static constexpr bool kIdentity = !Scaled;

  explicit LengthOne(T s) : s_(bc<One>(s)) {}

  KELO_INLINE void operator()(const T* in, T* out) const {
    const One x = loadPiece<1>(in);
    storePiece<1>(out, Scaled ? simd::mul(s_, x) : x);
  }

 private:
  One s_;
};

}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(1, direct::LengthOne)

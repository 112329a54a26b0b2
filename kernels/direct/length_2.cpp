// Direct kernels of length 2: y0 = x0 + x1, y1 = x0 − x1 (both directions alike).
#include "kernels/direct/driver.hpp"
#include "kernels/direct/stages/dft2.hpp"

namespace kelo::fft::direct {

template <class T, bool Backward, bool Scaled>
class LengthTwo {
  using One = Piece<T, 1>;

 public:
  explicit LengthTwo(T s) : dft_(s) {}

  KELO_INLINE void operator()(const T* in, T* out) const {
    const std::array<One, 2> x = {loadPiece<1>(in), loadPiece<1>(in + 2)};
    storeMapped<2, singles<2>()>(out, dft_(x));
  }

 private:
  Dft<2, One, Backward, Scaled> dft_;
};

}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(2, direct::LengthTwo)

// Direct kernels of length 4: the 2 × 2 form on single values, stored in one piece.
#include "kernels/direct/driver.hpp"
#include "kernels/direct/stages/dft4.hpp"

namespace kelo::fft::direct {

template <class T, bool Backward, bool Scaled>
class LengthFour {
  using One = Piece<T, 1>;

 public:
  explicit LengthFour(T s) : dft_(s) {}

  KELO_INLINE void operator()(const T* in, T* out) const {
    std::array<One, 4> x;
    unroll<4>([&](auto j) { x[j] = loadPiece<1>(in + 2 * j); });
    storeMapped<4, singles<4>()>(out, dft_(x));
  }

 private:
  Dft<4, One, Backward, Scaled> dft_;
};

}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(4, direct::LengthFour)

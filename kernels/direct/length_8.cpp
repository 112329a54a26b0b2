// Direct kernels of length 8 (2 × 4, decimation in frequency): butterflies of x_j and x_(j+4) on
// the two halves, the differences multiplied by w_8^j lane by lane, then the pairs (a_j, b_j)
// joined into one register each and the 4-point form across them; its result k holds y_2k and
// y_2k+1. A scaled kernel takes s in the 4-point form.
#include "kernels/direct/driver.hpp"
#include "kernels/direct/stages/dft4.hpp"

namespace kelo::fft::direct {

template <class T, bool Backward, bool Scaled>
class LengthEight {
  using Row = Piece<T, 4>;
  using Pair = Piece<T, 2>;

 public:
  explicit LengthEight(T s) : dft_(s), w_(twiddle<Row, 8, ramp<4>(1)>()) {}

  KELO_INLINE void operator()(const T* in, T* out) const {
    const Row x0 = loadPiece<4>(in);
    const Row x1 = loadPiece<4>(in + 8);
    const std::array<Row, 2> ab = {simd::add(x0, x1), simd::cmulDir<Backward>(simd::sub(x0, x1), w_)};
    const std::array<Pair, 4> pairs = transpose<4>(ab);
    const std::array<Pair, 4> y = dft_(pairs);
    unroll<4>([&](auto k) { storePiece<2>(out + 4 * k, y[k]); });
  }

 private:
  Dft<4, Pair, Backward, Scaled> dft_;
  simd::Twiddle<T, Row::kBits> w_;
};

}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(8, direct::LengthEight)

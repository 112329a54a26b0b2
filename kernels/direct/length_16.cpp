// Direct kernels of length 16 (4 × 4): one register per row of four elements; 4-point column
// transforms across the rows, the rows k1 = 1, 2, 3 multiplied by w_16^(k1·c), a transposition,
// and 4-point row transforms whose result k2 holds y_(4·k2) .. y_(4·k2+3). A scaled kernel takes
// s in the column transforms.
#include "kernels/direct/driver.hpp"
#include "kernels/direct/stages/dft4.hpp"

namespace kelo::fft::direct {

template <class T, bool Backward, bool Scaled>
class LengthSixteen {
  using Row = Piece<T, 4>;

 public:
  explicit LengthSixteen(T s)
      : columns_(s),
        rows_(s),
        w_{twiddle<Row, 16, ramp<4>(1)>(), twiddle<Row, 16, ramp<4>(2)>(), twiddle<Row, 16, ramp<4>(3)>()} {}

  KELO_INLINE void operator()(const T* in, T* out) const {
    std::array<Row, 4> x;
    unroll<4>([&](auto r) { x[r] = loadPiece<4>(in + 8 * r); });
    std::array<Row, 4> y = columns_(x);
    unroll<3>([&](auto k) { y[k + 1] = simd::cmulDir<Backward>(y[k + 1], w_[k]); });
    const std::array<Row, 4> z = rows_(transpose<4>(y));
    unroll<4>([&](auto k) { storePiece<4>(out + 8 * k, z[k]); });
  }

 private:
  Dft<4, Row, Backward, Scaled> columns_;
  Dft<4, Row, Backward, false> rows_;
  std::array<simd::Twiddle<T, Row::kBits>, 3> w_;
};

}  // namespace kelo::fft::direct

KELO_DIRECT_KERNELS(16, direct::LengthSixteen)

#include "plans/real/halfLengthRows.hpp"

#include "plans/real/mirrorWalk.hpp"

namespace kelo::fft {
namespace {

using mirror::Block;
using mirror::W;

// L twiddles from entry k - 1 on: whole registers, which the table holds up to floor(m/2).
KELO_INLINE simd::Twiddle<Real, 512> twiddles(const Real* tw, const Block& b) {
  return simd::twiddleFromPairs(simd::load<512>(tw + 2 * (b.k - 1)));
}

// Every block reads its front and mirror values before it writes any of them, so in and out may
// be the same row. Pass(front, back, w) gives the front values and the mirror values (lane c the
// value at m-k-c) of the block.
template <class Pass>
KELO_INLINE void pairs(std::int64_t m, const Real* tw, const Real* in, Real* out, Pass&& pass) {
  mirror::walk(m, [&](const Block& b) {
    const W front = mirror::loadFront(in + 2 * b.k, b, 2 * b.front);
    const W back = mirror::reverseComplex(mirror::loadEnding(in + 2 * (m - b.k + 1), b, b.front));
    W x, y;
    pass(front, back, twiddles(tw, b), x, y);
    mirror::storeFront(out + 2 * b.k, x, b);
    mirror::storeEnding(out + 2 * (m - b.k + 1), mirror::reverseComplex(y), b);
  });
}

// Y[0] = (Re X[0] + Re X[m], Re X[0] - Re X[m]), then the pairs: with A = X[k] + conj X[m-k] and
// B = X[k] - conj X[m-k], Y[k] = A + conj(w_k)·iB and Y[m-k] = conj(A - conj(w_k)·iB). Only Y[0]
// needs X[m], whose real part is given as `last`; the pairs read the row below m.
void preprocess(std::int64_t m, const Real* tw, const Real* in, Real last, Real* out) {
  const Real first = in[0];
  pairs(m, tw, in, out, [](W front, W back, const simd::Twiddle<Real, 512>& w, W& x, W& y) {
    const W conjBack = simd::negImag(back);
    const W a = simd::add(front, conjBack);
    const W t = simd::cmulConj(simd::mulI(simd::sub(front, conjBack)), w);
    x = simd::add(a, t);
    y = simd::negImag(simd::sub(a, t));
  });
  out[0] = first + last;
  out[1] = first - last;
}

}  // namespace

// X[0] = (Re Z[0] + Im Z[0], 0) and X[m] = (Re Z[0] - Im Z[0], 0), then the pairs: with
// A = (Z[k] + conj Z[m-k])/2 and B = (Z[k] - conj Z[m-k])/(2i), X[k] = A + w_k·B and
// X[m-k] = conj(A - w_k·B). The front values are halved once; the mirror values enter through
// fused multiply-adds with 1/2.
void halfLengthPostprocess(std::int64_t m, const Real* tw, Real* row) {
  const W half = simd::broadcast<Real, 512>(Real(0.5));
  const W halfAlternating = simd::broadcastComplex<Real, 512>(Real(0.5), Real(-0.5));
  const Real a0 = row[0], b0 = row[1];
  pairs(m, tw, row, row, [&](W front, W back, const simd::Twiddle<Real, 512>& w, W& x, W& y) {
    const W halfFront = simd::mul(front, half);
    const W a = simd::fmadd(back, halfAlternating, halfFront);
    const W b = simd::fmadd(simd::swapReIm(back), half, simd::negImag(simd::swapReIm(halfFront)));
    const W wb = simd::cmul(b, w);
    x = simd::add(a, wb);
    y = simd::negImag(simd::sub(a, wb));
  });
  row[0] = a0 + b0;
  row[1] = Real(0);
  row[2 * m] = a0 - b0;
  row[2 * m + 1] = Real(0);
}

void halfLengthPreprocess(std::int64_t m, const Real* tw, Real* row) {
  preprocess(m, tw, row, row[2 * m], row);
}

void halfLengthPreprocessSplit(std::int64_t m, const Real* tw, Real* row, const Real* lastRe) {
  preprocess(m, tw, row, *lastRe, row);
}

void halfLengthPreprocessCopy(std::int64_t m, const Real* tw, const Real* src, Real* dst) {
  preprocess(m, tw, src, src[2 * m], dst);
}

}  // namespace kelo::fft

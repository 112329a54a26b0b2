#pragma once
// The walk shared by the butterflies of R = A·B composed of an A-point and a B-point butterfly.
// C names the rows: B first-stage butterflies, butterfly g taking input t from row
// C::inputRow(t, g); `between(g, outputs)` then acts on the outputs of butterfly g (twiddles,
// or nothing); last, for every first-stage output m, a second-stage butterfly over the B
// first-stage butterflies, whose output q goes to row C::outputRow(m, q).
#include <array>

#include "kernels/vector/frame.hpp"

namespace kelo::fft::vk {

template <class C, class FirstStage, class SecondStage, class Between>
KELO_INLINE void twoFactor(Rows<C::R>& x, const FirstStage& first, const SecondStage& second, Between between) {
  std::array<Rows<C::A>, C::B> u;
  unroll<C::B>([&](auto g) KELO_LAMBDA_INLINE {
    unroll<C::A>([&](auto t) KELO_LAMBDA_INLINE { u[g][t] = x[C::inputRow(t, g)]; });
    first(u[g]);
    between(g, u[g]);
  });
  unroll<C::A>([&](auto m) KELO_LAMBDA_INLINE {
    Rows<C::B> v;
    unroll<C::B>([&](auto g) KELO_LAMBDA_INLINE { v[g] = u[g][m]; });
    second(v);
    unroll<C::B>([&](auto q) KELO_LAMBDA_INLINE { x[C::outputRow(m, q)] = v[q]; });
  });
}

}  // namespace kelo::fft::vk

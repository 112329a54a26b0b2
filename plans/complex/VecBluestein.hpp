#pragma once
// Vector-mode chirp-z plans: each transform is gathered through its element stride into the work
// buffer while it is multiplied by the chirp, convolved there as in the batched chirp-z plans,
// and scattered back through the output's element stride.
#include <cstdint>

#include "plans/complex/Bluestein.hpp"

namespace kelo::fft {

class InplaceCCVecBluestein final : public InplaceChirpPlan<true> {
 public:
  // dims: the request's one dimension {n, istride, ostride}.
  InplaceCCVecBluestein(const seq::FftSeqFactoryCC<Real>& factory, const Dim* dims,
                        const Dim& batch, const std::int32_t* factors, TwidTable<Real> twid);
};

class OoplaceCCVecBluestein final : public OoplaceChirpPlan<true> {
 public:
  OoplaceCCVecBluestein(const seq::FftSeqFactoryCC<Real>& factory, const Dim* dims,
                        const Dim& batch, const std::int32_t* factors, TwidTable<Real> twid);
};

}  // namespace kelo::fft

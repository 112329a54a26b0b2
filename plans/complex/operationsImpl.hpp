#pragma once
// The members of InplaceOperations and OoplaceOperations; included by the source of each plan
// class, which instantiates them for its class.
#include "plans/complex/operations.hpp"

namespace kelo::fft {

template <class Plan>
void InplaceOperations<Plan>::forward(Real* data, Real* work) const {
  static_cast<const Plan&>(*this).template run<false>(nullptr, data, work);
}
template <class Plan>
void InplaceOperations<Plan>::backward(Real* data, Real* work) const {
  static_cast<const Plan&>(*this).template run<true>(nullptr, data, work);
}
template <class Plan>
void InplaceOperations<Plan>::forwardScaled(const Real* scale, Real* data, Real* work) const {
  static_cast<const Plan&>(*this).template run<false>(scale, data, work);
}
template <class Plan>
void InplaceOperations<Plan>::backwardScaled(const Real* scale, Real* data, Real* work) const {
  static_cast<const Plan&>(*this).template run<true>(scale, data, work);
}

template <class Plan>
void OoplaceOperations<Plan>::forward(const Real* src, Real* dst, Real* work) const {
  static_cast<const Plan&>(*this).template run<false>(nullptr, src, dst, work);
}
template <class Plan>
void OoplaceOperations<Plan>::backward(const Real* src, Real* dst, Real* work) const {
  static_cast<const Plan&>(*this).template run<true>(nullptr, src, dst, work);
}
template <class Plan>
void OoplaceOperations<Plan>::forwardScaled(const Real* scale, const Real* src, Real* dst,
                                            Real* work) const {
  static_cast<const Plan&>(*this).template run<false>(scale, src, dst, work);
}
template <class Plan>
void OoplaceOperations<Plan>::backwardScaled(const Real* scale, const Real* src, Real* dst,
                                             Real* work) const {
  static_cast<const Plan&>(*this).template run<true>(scale, src, dst, work);
}

}  // namespace kelo::fft

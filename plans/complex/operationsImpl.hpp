/*
 * Turns the virtual operations of a plan into calls of its one run template: the direction becomes
 * the template argument, and the unscaled operations pass a null scale. After the virtual call
 * that enters here, run is bound at compile time, so a plan can pick kernels and layouts by
 * direction without a test at run time.
 */
#pragma once
// The members of InplaceOperations and OoplaceOperations; included by the source of each plan
// class, which instantiates them for its class.
#include "plans/complex/operations.hpp"

namespace kelo::fft {

template <class Plan, class Interface>
void InplaceOperations<Plan, Interface>::forward(Real* data, Real* work) const {
  // The cast holds only when Plan is the very class that derives from this base. As a member
  // template, run cannot be virtual, hence this route to it.
  static_cast<const Plan&>(*this).template run<false>(nullptr, data, work);
}
template <class Plan, class Interface>
void InplaceOperations<Plan, Interface>::backward(Real* data, Real* work) const {
  static_cast<const Plan&>(*this).template run<true>(nullptr, data, work);
}
template <class Plan, class Interface>
void InplaceOperations<Plan, Interface>::forwardScaled(const Real* scale, Real* data,
                                                       Real* work) const {
  // A null scale here makes the same call as forward, so the caller must pass a real one to get
  // scaling.
  static_cast<const Plan&>(*this).template run<false>(scale, data, work);
}
template <class Plan, class Interface>
void InplaceOperations<Plan, Interface>::backwardScaled(const Real* scale, Real* data,
                                                        Real* work) const {
  static_cast<const Plan&>(*this).template run<true>(scale, data, work);
}

template <class Plan, class Interface>
void OoplaceOperations<Plan, Interface>::forward(const Real* src, Real* dst, Real* work) const {
  static_cast<const Plan&>(*this).template run<false>(nullptr, src, dst, work);
}
template <class Plan, class Interface>
void OoplaceOperations<Plan, Interface>::backward(const Real* src, Real* dst, Real* work) const {
  // Both pointers keep their roles, src read and dst written; exchanging the input and output
  // layouts is left to run.
  static_cast<const Plan&>(*this).template run<true>(nullptr, src, dst, work);
}
template <class Plan, class Interface>
void OoplaceOperations<Plan, Interface>::forwardScaled(const Real* scale, const Real* src,
                                                       Real* dst, Real* work) const {
  static_cast<const Plan&>(*this).template run<false>(scale, src, dst, work);
}
template <class Plan, class Interface>
void OoplaceOperations<Plan, Interface>::backwardScaled(const Real* scale, const Real* src,
                                                        Real* dst, Real* work) const {
  static_cast<const Plan&>(*this).template run<true>(scale, src, dst, work);
}

}  // namespace kelo::fft

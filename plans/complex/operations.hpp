#pragma once
// The four operations every plan has, written once. A plan class derives from
// InplaceOperations<Plan> (OoplaceOperations<Plan>), or for a real plan from
// InplaceOperations<Plan, InplaceRC<Real>> (OoplaceOperations<Plan, OoplaceRC<Real>>), and defines
//   template <bool Backward> void run(const Real* scale, Real* data, Real* work) const;
//   template <bool Backward> void run(const Real* scale, const Real* src, Real* dst,
//                                     Real* work) const;
// where a null scale stands for the unscaled operations; out of place, backward reads with the
// output layout and writes with the input layout (Sides). The definitions are in
// operationsImpl.hpp, which the source of each plan class includes to instantiate them.
#include <cstdint>

#include "core/Factory.hpp"
#include "simd/precision.hpp"

namespace kelo::fft {

// One side of an out-of-place batch: scalars from one element to the next, and from one
// transform (or group of transforms) to the next.
struct Side {
  std::int64_t stride;
  std::int64_t step;
};

// Both sides: forward reads `in` and writes `out`, backward the reverse.
struct Sides {
  Side in;
  Side out;

  template <bool Backward>
  const Side& source() const {
    return Backward ? out : in;
  }
  template <bool Backward>
  const Side& destination() const {
    return Backward ? in : out;
  }
};

template <class Plan, class Interface = InplaceCC<Real>>
class InplaceOperations : public Interface {
 public:
  void forward(Real* data, Real* work) const final;
  void backward(Real* data, Real* work) const final;
  void forwardScaled(const Real* scale, Real* data, Real* work) const final;
  void backwardScaled(const Real* scale, Real* data, Real* work) const final;
  std::int32_t constantOne() const final { return 1; }
};

template <class Plan, class Interface = OoplaceCC<Real>>
class OoplaceOperations : public Interface {
 public:
  void forward(const Real* src, Real* dst, Real* work) const final;
  void backward(const Real* src, Real* dst, Real* work) const final;
  void forwardScaled(const Real* scale, const Real* src, Real* dst, Real* work) const final;
  void backwardScaled(const Real* scale, const Real* src, Real* dst, Real* work) const final;
  std::int32_t constantOne() const final { return 1; }
};

}  // namespace kelo::fft

/*
 * Each transform override has an empty body, so these plans can be run through the in-place and
 * out-of-place complex interfaces without reading or writing memory, and they hold no state of
 * their own.
 */
#pragma once
// The plans of a request of zero dimensions: they transform nothing.
#include "core/Factory.hpp"

namespace kelo::fft {

template <class T>
class InplaceCCNull final : public InplaceCC<T> {
 public:
  void forward(T*, T*) const override {}
  void backward(T*, T*) const override {}
  void forwardScaled(const T*, T*, T*) const override {}
  void backwardScaled(const T*, T*, T*) const override {}
  // Zero suffices because the transforms above use none of their pointer arguments.
  std::uint64_t workSize() const override { return 0; }
  std::int32_t constantOne() const override { return 1; }
  std::string toString() const override { return "InplaceCCNull"; }
};

template <class T>
class OoplaceCCNull final : public OoplaceCC<T> {
 public:
  // Not even a copy takes place: the output keeps whatever it held before the call.
  void forward(const T*, T*, T*) const override {}
  void backward(const T*, T*, T*) const override {}
  void forwardScaled(const T*, const T*, T*, T*) const override {}
  void backwardScaled(const T*, const T*, T*, T*) const override {}
  std::uint64_t workSize() const override { return 0; }
  std::int32_t constantOne() const override { return 1; }
  std::string toString() const override { return "OoplaceCCNull"; }
};

}  // namespace kelo::fft

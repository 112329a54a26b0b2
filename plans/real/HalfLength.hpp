#pragma once
// Real plans of the half-length method, for even n = 2m: each real row, read as m complex
// values, goes through a complex transform of length m on the row itself, followed (forward) or
// preceded (backward) by the pass that turns it into the half-spectrum of m + 1 values or back.
// The real twiddle table lies in the plan's twiddle table behind the complex sub-plan's part.
#include <cstdint>
#include <memory>

#include "core/Factory.hpp"
#include "plans/real/rowPlans.hpp"

namespace kelo::fft {

// Scalars of the complex part of a half-length table, where the real twiddle table starts: the
// size of the contiguous complex table of length m with the same list.
std::uint64_t realOffset(std::int64_t m, const std::int32_t* factors);

// The rows of either plan. In place (Ooplace false) one in-place sub-plan serves both directions;
// out of place the forward transform goes from the source row straight into the destination row
// through an out-of-place sub-plan, the backward one is pre-processed into the destination and
// transformed there by an in-place sub-plan.
template <bool Ooplace>
class HalfLengthRows {
 public:
  HalfLengthRows(std::int64_t m, TwidTable<Real> realTwiddles,
                 std::unique_ptr<InplaceCC<Real>> inplace,
                 std::unique_ptr<OoplaceCC<Real>> ooplace);

  std::int64_t length() const { return 2 * m_; }
  std::uint64_t workSize() const;

  template <bool Backward>
  void run(const Real* scale, std::int64_t howmany, const Real* in, std::int64_t inDist,
           Real* out, std::int64_t outDist, Real* work) const;

 private:
  std::int64_t m_;
  TwidTable<Real> realTwiddles_;  // shares the table, points at the real twiddles
  std::unique_ptr<InplaceCC<Real>> inplace_;
  std::unique_ptr<OoplaceCC<Real>> ooplace_;  // out of place only
};

extern template class HalfLengthRows<false>;
extern template class HalfLengthRows<true>;
extern template class InplaceRealRows<HalfLengthRows<false>>;
extern template class OoplaceRealRows<HalfLengthRows<true>>;
extern template class InplaceOperations<InplaceRealRows<HalfLengthRows<false>>, InplaceRC<Real>>;
extern template class OoplaceOperations<OoplaceRealRows<HalfLengthRows<true>>, OoplaceRC<Real>>;

// A distance of 0 stands for n + 2.
class InplaceRCHalfLength final : public InplaceRealRows<HalfLengthRows<false>> {
 public:
  InplaceRCHalfLength(std::int64_t m, std::int64_t howmany, std::int64_t idist,
                      TwidTable<Real> realTwiddles, std::unique_ptr<InplaceCC<Real>> sub);
};

// Distances of 0 stand for n (real rows) and n + 2 (half-spectrum rows).
class OoplaceRCHalfLength final : public OoplaceRealRows<HalfLengthRows<true>> {
 public:
  OoplaceRCHalfLength(std::int64_t m, std::int64_t howmany, std::int64_t idist,
                      std::int64_t odist, TwidTable<Real> realTwiddles,
                      std::unique_ptr<OoplaceCC<Real>> subOoplace,
                      std::unique_ptr<InplaceCC<Real>> subInplace);
};

}  // namespace kelo::fft

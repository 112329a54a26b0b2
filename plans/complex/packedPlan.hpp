#pragma once
// What the contiguous multi-pass plans share: a batch of packed transforms, each run by the
// plan's passes from its input through one transform's worth of scratch into its output. The
// passes of one transform are the plan's Core:
//   Core(factors, twid) takes the twiddle reference over (and has its part written);
//   core.transform<Backward>(scale, in, out, work) runs one transform (scale null: unscaled).
// The in-place form reads the whole transform before it writes any of it, so in and out may be
// the same transform.
#include <cstdint>
#include <string>

#include "core/Factory.hpp"
#include "plans/complex/operations.hpp"

namespace kelo::fft {

template <class Core>
class InplacePackedPlan : public InplaceOperations<InplacePackedPlan<Core>> {
 public:
  std::uint64_t workSize() const final { return static_cast<std::uint64_t>(scalars_); }
  std::string toString() const final;

  template <bool Backward>
  void run(const Real* scale, Real* data, Real* work) const;

 protected:
  // A distance of 0 stands for 2n.
  InplacePackedPlan(std::int64_t n, std::int64_t howmany, std::int64_t idist,
                    const std::int32_t* factors, TwidTable<Real> twid);

 private:
  std::int64_t scalars_;  // 2n: one transform, also the scratch
  std::int64_t howmany_;
  std::int64_t idist_;
  Core core_;
};

template <class Core>
class OoplacePackedPlan : public OoplaceOperations<OoplacePackedPlan<Core>> {
 public:
  std::uint64_t workSize() const final { return static_cast<std::uint64_t>(scalars_); }
  std::string toString() const final;

  template <bool Backward>
  void run(const Real* scale, const Real* src, Real* dst, Real* work) const;

 protected:
  OoplacePackedPlan(std::int64_t n, std::int64_t howmany, std::int64_t idist, std::int64_t odist,
                    const std::int32_t* factors, TwidTable<Real> twid);

 private:
  std::int64_t scalars_;
  std::int64_t howmany_;
  std::int64_t idist_;
  std::int64_t odist_;
  Core core_;
};

}  // namespace kelo::fft

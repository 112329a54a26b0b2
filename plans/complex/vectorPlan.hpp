#pragma once
// What the vector-mode multi-pass plans share: transforms whose elements are strided, run by the
// plan's column passes over groups of c transforms that lie side by side (transform t of a group
// at 2t scalars from its start). The passes of one group are the plan's Core:
//   Core(factors, twid) takes the twiddle reference over (and has its part written);
//   core.block<Backward>(scale, c, in, inStride, out, outStride, work) transforms the group with
//   element j at in + j·inStride into out + k·outStride; work holds 2n·c scalars.
// The plan classes inherit the constructors of their template. Two ways through a batch:
// - InplaceVecPlan / OoplaceVecPlan: an interleaved batch in cache blocks of columnBlock
//   transforms; any other batch one transform at a time.
// - InplaceCopyPlan / OoplaceCopyPlan: an interleaved batch whose element stride conflicts in the
//   cache, through the group buffer in groups of L transforms (copyThroughBuffer.hpp).
#include <cstdint>
#include <string>

#include "core/Factory.hpp"
#include "plans/complex/operations.hpp"

namespace kelo::fft {

template <class Core>
class InplaceVecPlan : public InplaceOperations<InplaceVecPlan<Core>> {
 public:
  std::uint64_t workSize() const final { return static_cast<std::uint64_t>(2 * n_ * block_); }
  std::string toString() const final;

  template <bool Backward>
  void run(const Real* scale, Real* data, Real* work) const;

  // l1Size, l2Size: the data caches in KiB; factors: the dimension's part of the list.
  InplaceVecPlan(std::uint32_t l1Size, std::uint32_t l2Size, std::int64_t n, std::int64_t istride,
                 std::int64_t howmany, std::int64_t idist, const std::int32_t* factors,
                 TwidTable<Real> twid);

 private:
  std::int64_t n_;
  std::int64_t stride_;
  std::int64_t howmany_;
  std::int64_t block_;  // transforms per block
  std::int64_t step_;   // scalars from one block to the next
  Core core_;
};

template <class Core>
class OoplaceVecPlan : public OoplaceOperations<OoplaceVecPlan<Core>> {
 public:
  std::uint64_t workSize() const final { return static_cast<std::uint64_t>(2 * n_ * block_); }
  std::string toString() const final;

  template <bool Backward>
  void run(const Real* scale, const Real* src, Real* dst, Real* work) const;

  OoplaceVecPlan(std::uint32_t l1Size, std::uint32_t l2Size, std::int64_t n, std::int64_t istride,
                 std::int64_t ostride, const Dim& batch, const std::int32_t* factors,
                 TwidTable<Real> twid);

 private:
  std::int64_t n_;
  std::int64_t howmany_;
  std::int64_t block_;
  Sides sides_;  // steps from one block to the next
  Core core_;
};

// Scratch: the group buffer and the pass buffer, V·n scalars each.
template <class Core>
class InplaceCopyPlan : public InplaceOperations<InplaceCopyPlan<Core>> {
 public:
  std::uint64_t workSize() const final { return static_cast<std::uint64_t>(2 * V * n_); }
  std::string toString() const final;

  template <bool Backward>
  void run(const Real* scale, Real* data, Real* work) const;

  // istride: a nonzero multiple of V.
  InplaceCopyPlan(std::int64_t n, std::int64_t istride, std::int64_t howmany,
                  const std::int32_t* factors, TwidTable<Real> twid);

 private:
  std::int64_t n_;
  std::int64_t stride_;
  std::int64_t howmany_;
  Core core_;
};

template <class Core>
class OoplaceCopyPlan : public OoplaceOperations<OoplaceCopyPlan<Core>> {
 public:
  std::uint64_t workSize() const final { return static_cast<std::uint64_t>(2 * V * n_); }
  std::string toString() const final;

  template <bool Backward>
  void run(const Real* scale, const Real* src, Real* dst, Real* work) const;

  OoplaceCopyPlan(std::int64_t n, std::int64_t istride, std::int64_t ostride,
                  std::int64_t howmany, const std::int32_t* factors, TwidTable<Real> twid);

 private:
  std::int64_t n_;
  std::int64_t howmany_;
  Sides sides_;  // element strides only
  Core core_;
};

}  // namespace kelo::fft

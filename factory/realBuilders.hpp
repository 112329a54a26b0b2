#pragma once
// Real plan construction from a prepared real request: every complex part is built by the
// complex builders with the real factory's complex factory.
#include <cstdint>
#include <memory>

#include "core/Factory.hpp"

namespace kelo::fft::seq {
template <class T>
class FftSeqFactoryCC;
}

namespace kelo::fft {

// No plan for a request of zero dimensions, a negative batch count or the list [0]. One
// dimension: the paired method for odd lengths and lengths up to 2L, the half-length method for
// the others. Two dimensions: the rows by a one-dimensional real sub-plan, the outer dimension by
// one vector kernel when its list is a single radix, else by a vector-mode complex sub-plan.
// More dimensions: everything but the outer dimension by a real sub-plan of one dimension fewer,
// the outer dimension as for two, over the whole block of an outer index when in place and the
// middle dimensions are packed, else once per real row.
template <class T>
std::unique_ptr<InplaceRC<T>> buildInplaceRC(const seq::FftSeqFactoryCC<T>& factory,
                                             std::uint64_t count, const Dim* dims,
                                             const Dim& batch, const std::int32_t* factors,
                                             TwidTable<T>& twid);

template <class T>
std::unique_ptr<OoplaceRC<T>> buildOoplaceRC(const seq::FftSeqFactoryCC<T>& factory,
                                             std::uint64_t count, const Dim* dims,
                                             const Dim& batch, const std::int32_t* factors,
                                             TwidTable<T>& twid);

// The count-1 and count-2 branches of buildOoplaceRC, which also build the row sub-plan of a
// two-dimensional plan and the inner sub-plan of a three-dimensional one; their count argument
// is taken as 1 and 2. No plan for a negative batch count or the list [0].
template <class T>
std::unique_ptr<OoplaceRC<T>> buildOoplaceRC1d(const seq::FftSeqFactoryCC<T>& factory,
                                               std::uint64_t count, const Dim* dims,
                                               const Dim& batch, const std::int32_t* factors,
                                               TwidTable<T>& twid);

template <class T>
std::unique_ptr<OoplaceRC<T>> buildOoplaceRC2d(const seq::FftSeqFactoryCC<T>& factory,
                                               std::uint64_t count, const Dim* dims,
                                               const Dim& batch, const std::int32_t* factors,
                                               TwidTable<T>& twid);

// The complex-to-real stage that finishes the backward transform of an out-of-place real plan
// (count stage dimensions, the real one last; see plans/real/C2rStages.hpp), on the table of
// that plan after the plan has written it; the stage writes nothing into it. No stage for count
// 0, a negative batch count, the list [0] or a real length below 2.
template <class T>
std::unique_ptr<C2rPlan<T>> buildC2rPlan(const seq::FftSeqFactoryCC<T>& factory,
                                         std::uint64_t count, const Dim* dims, const Dim& batch,
                                         const std::int32_t* factors, const TwidTable<T>& twid);

}  // namespace kelo::fft

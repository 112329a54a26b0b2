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
// the others. Requests of two or more dimensions are not planned yet.
template <class T>
std::unique_ptr<InplaceRC<T>> buildInplaceRC(const seq::FftSeqFactoryCC<T>& factory,
                                             std::uint64_t count, const Dim* dims,
                                             const Dim& batch, const std::uint32_t* factors,
                                             TwidTable<T>& twid);

template <class T>
std::unique_ptr<OoplaceRC<T>> buildOoplaceRC(const seq::FftSeqFactoryCC<T>& factory,
                                             std::uint64_t count, const Dim* dims,
                                             const Dim& batch, const std::uint32_t* factors,
                                             TwidTable<T>& twid);

}  // namespace kelo::fft

#pragma once
// Plan construction from a prepared request: the factor list written for the same dimensions and
// the caller's twiddle-table reference, which a plan may take over or share.
#include <cstdint>
#include <memory>

#include "core/Factory.hpp"

namespace kelo::fft::seq {
template <class T>
class FftSeqFactoryCC;
}

namespace kelo::fft {

// The count of a column request: one strided dimension transformed over a batch of columns
// (vector mode), as composite plans ask for their outermost dimension.
inline constexpr std::uint64_t kColumnRequest = ~std::uint64_t{0};

// count 0 gives the trivial plan; a request that cannot be planned gives none.
template <class T>
std::unique_ptr<InplaceCC<T>> buildInplaceCC(const seq::FftSeqFactoryCC<T>& factory,
                                             std::uint64_t count, const Dim* dims,
                                             const Dim& batch, const std::int32_t* factors,
                                             TwidTable<T>& twid);

template <class T>
std::unique_ptr<OoplaceCC<T>> buildOoplaceCC(const seq::FftSeqFactoryCC<T>& factory,
                                             std::uint64_t count, const Dim* dims,
                                             const Dim& batch, const std::int32_t* factors,
                                             TwidTable<T>& twid);

}  // namespace kelo::fft

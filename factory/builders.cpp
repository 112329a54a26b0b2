#include "factory/builders.hpp"

#include "factory/FftSeqFactoryCC.hpp"
#include "factory/nullPlans.hpp"
#include "simd/precision.hpp"

namespace kelo::fft {

template <class T>
std::unique_ptr<InplaceCC<T>> buildInplaceCC(const seq::FftSeqFactoryCC<T>&, std::uint64_t count,
                                             const Dim*, const Dim&, const std::uint32_t*,
                                             TwidTable<T>&) {
  if (count == 0) return std::make_unique<InplaceCCNull<T>>();
  return nullptr;
}

template <class T>
std::unique_ptr<OoplaceCC<T>> buildOoplaceCC(const seq::FftSeqFactoryCC<T>&, std::uint64_t count,
                                             const Dim*, const Dim&, const std::uint32_t*,
                                             TwidTable<T>&) {
  if (count == 0) return std::make_unique<OoplaceCCNull<T>>();
  return nullptr;
}

template std::unique_ptr<InplaceCC<Real>> buildInplaceCC(const seq::FftSeqFactoryCC<Real>&,
                                                         std::uint64_t, const Dim*, const Dim&,
                                                         const std::uint32_t*, TwidTable<Real>&);
template std::unique_ptr<OoplaceCC<Real>> buildOoplaceCC(const seq::FftSeqFactoryCC<Real>&,
                                                         std::uint64_t, const Dim*, const Dim&,
                                                         const std::uint32_t*, TwidTable<Real>&);

}  // namespace kelo::fft

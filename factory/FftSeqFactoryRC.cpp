#include "factory/FftSeqFactoryRC.hpp"

#include "core/Architecture.hpp"
#include "simd/precision.hpp"

namespace kelo::fft::seq {

template <class T>
std::string FftSeqFactoryRC<T>::toString() const {
  return std::string("FftSeqFactoryRC<float") + kBitsText + "_t>(" +
         kelo::toString(Architecture::Avx512) + ")";
}

template class FftSeqFactoryRC<Real>;

}  // namespace kelo::fft::seq

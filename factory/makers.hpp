#pragma once
// The factory makers that each plug-in exports, and the names of its exported symbols.
#include <complex>
#include <memory>

#include "core/Configuration.hpp"
#include "core/Factory.hpp"

namespace kelo::fft::seq {

// (T, complex of T, complex of T): complex factory; (T, T, complex of T): real factory.
template <class T, class In, class Out>
std::unique_ptr<Factory<T, In, Out>> makeFactory_avx512(const Configuration& config);

template <class T, class In, class Out>
using MakerFn = std::unique_ptr<Factory<T, In, Out>> (*)(const Configuration&);

}  // namespace kelo::fft::seq

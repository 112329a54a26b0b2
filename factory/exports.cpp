// The five symbols a host finds in a plug-in: the two makers, a pointer to each, and the version.
#include <complex>

#include "factory/FftSeqFactoryCC.hpp"
#include "factory/FftSeqFactoryRC.hpp"
#include "factory/makers.hpp"
#include "simd/precision.hpp"

#define KELO_EXPORT __attribute__((visibility("default")))
#define KELO_JOIN3(a, b, c) a##b##c
// The extra layer lets KELO_FP expand before it is pasted, since operands of ## are not expanded
// themselves. With KELO_FP defined as 32, the suffix _cc gives a name ending in fp32_cc; calling
// KELO_JOIN3 directly would paste the letters KELO_FP.
#define KELO_NAME(prefix, fp, suffix) KELO_JOIN3(prefix, fp, suffix)

namespace kelo::fft::seq {

using Complex = std::complex<Real>;

template <>
KELO_EXPORT std::unique_ptr<Factory<Real, Complex, Complex>>
makeFactory_avx512<Real, Complex, Complex>(const Configuration& config) {
  return std::make_unique<FftSeqFactoryCC<Real>>(config);
}

template <>
KELO_EXPORT std::unique_ptr<Factory<Real, Real, Complex>>
makeFactory_avx512<Real, Real, Complex>(const Configuration& config) {
  // The real-input factory takes ownership of a complex factory built from the same configuration.
  return std::unique_ptr<Factory<Real, Real, Complex>>(
      new FftSeqFactoryRC<Real>(std::make_unique<FftSeqFactoryCC<Real>>(config)));
}

}  // namespace kelo::fft::seq

using kelo::fft::seq::MakerFn;

extern "C" {
// C linkage keeps this variable's name unmangled, so a host can look it up by plain string and
// reach the maker, whose own name is mangled, through it.
KELO_EXPORT MakerFn<kelo::fft::Real, kelo::fft::seq::Complex, kelo::fft::seq::Complex>
    KELO_NAME(kelo_fft_seq_makeFactory_avx512_fp, KELO_FP, _cc) =
        &kelo::fft::seq::makeFactory_avx512<kelo::fft::Real, kelo::fft::seq::Complex,
                                            kelo::fft::seq::Complex>;
KELO_EXPORT MakerFn<kelo::fft::Real, kelo::fft::Real, kelo::fft::seq::Complex>
    KELO_NAME(kelo_fft_seq_makeFactory_avx512_fp, KELO_FP, _rc) =
        &kelo::fft::seq::makeFactory_avx512<kelo::fft::Real, kelo::fft::Real,
                                            kelo::fft::seq::Complex>;
// Without extern a const at namespace scope would have internal linkage and not be exported. The
// size 6 is five characters plus the terminating zero.
KELO_EXPORT extern const char KELO_NAME(kelo_fft_seq_version_avx512_fp, KELO_FP, )[6] = "0.6.0";
}

// The host's road as the README shows it, through the plug-in file: load it by name, find the
// maker, prepare, allocate the table with a negative first scalar, make, run, let go, unload.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <complex>
#include <memory>
#include <string>
#include <vector>

#include "core/Configuration.hpp"
#include "core/Factory.hpp"
#include "factory/makers.hpp"
#include "simd/precision.hpp"
#include "tests/support/paths.hpp"
#include "tests/support/reference.hpp"

namespace kelo::fft::host {
namespace {

using Complex = std::complex<Real>;
using test::Cx;
using HostFactory = Factory<Real, Complex, Complex>;

// The plug-in file this test program's build runs on this processor.
std::string pluginPath() {
  return (KELO_SIMD_EMULATED ? kelo::test::emulatedPluginDir() : kelo::test::nativePluginDir()) +
         "/libkelo_fft_avx512_fp" + kBitsText + ".so";
}

std::vector<Cx> asComplex(const std::vector<Real>& v, std::int64_t n, std::int64_t t) {
  return test::gather(v.data() + 2 * n * t, n);
}

// What prepare's size asks of the host: a table of that many scalars, the first one negative.
void allocate(std::uint64_t size, TwidTable<Real>& twid) {
  if (size == 0) return;
  twid = std::make_shared<Real[]>(size);
  twid[0] = Real(-1);
}

TEST(HostRoad, PlansAndRunsThroughTheLoadedPlugin) {
  void* lib = dlopen(pluginPath().c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  const std::string name = std::string("kelo_fft_seq_makeFactory_avx512_fp") + kBitsText + "_cc";
  const auto* make = static_cast<seq::MakerFn<Real, Complex, Complex>*>(dlsym(lib, name.c_str()));
  ASSERT_NE(make, nullptr) << name;
  {
    std::unique_ptr<HostFactory> factory = (*make)(Configuration{});
    // Lengths of a split, a radix-16 form and a chirp-z convolution; a batch of 3, unshared and
    // shared, in place and out of place.
    for (const std::int64_t n : {1000, 4608, 1009}) {
      for (const bool share : {false, true}) {
        const Dim dim{n, 0, 0}, batch{3, 0, 0};
        FactorList factors;
        TwidTable<Real> twid;
        allocate(factory->prepareInplace(1, &dim, share, factors, twid), twid);
        auto in = factory->makeInplace(1, &dim, batch, share, factors.data(), twid);
        FactorList outFactors;
        TwidTable<Real> outTwid;
        allocate(factory->prepareOoplace(1, &dim, share, outFactors, outTwid), outTwid);
        auto out = factory->makeOoplace(1, &dim, batch, share, outFactors.data(), outTwid);
        ASSERT_TRUE(in && out) << "n " << n;

        std::vector<Real> x(static_cast<std::size_t>(6 * n)), y(x.size()), z(x.size());
        for (std::size_t i = 0; i < x.size(); ++i)
          x[i] = static_cast<Real>(static_cast<float>((i * 7919) % 61) / 61.0f - 0.5f);
        std::vector<Real> work(std::max(in->workSize(), out->workSize()));
        out->forward(x.data(), y.data(), work.data());
        z = x;
        in->forward(z.data(), work.data());
        for (std::int64_t t = 0; t < 3; ++t) {
          const std::vector<Cx> want = test::referenceDft(asComplex(x, n, t), -1);
          EXPECT_LE(test::compare(asComplex(y, n, t), want).rms, test::rmsBound<Real>(n, 2)) << "n " << n;
          EXPECT_LE(test::compare(asComplex(z, n, t), want).rms, test::rmsBound<Real>(n, 2)) << "n " << n;
        }
      }
    }
  }
  EXPECT_EQ(dlclose(lib), 0);
}

}  // namespace
}  // namespace kelo::fft::host

// Example host. For each plug-in it loads the library by file name, finds the two factory makers
// and the version text by their exported names, and runs one transform through the complex
// factory: prepare, allocate the twiddle table, make the plan, forward, backward. Both results are
// checked against a naive DFT.
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "core/Configuration.hpp"
#include "core/Factory.hpp"

namespace {

template <class T>
using ComplexFactory = kelo::fft::Factory<T, std::complex<T>, std::complex<T>>;
template <class T>
using RealFactory = kelo::fft::Factory<T, T, std::complex<T>>;
template <class T>
using ComplexMaker = std::unique_ptr<ComplexFactory<T>> (*)(const kelo::Configuration&);
template <class T>
using RealMaker = std::unique_ptr<RealFactory<T>> (*)(const kelo::Configuration&);

using Cx = std::complex<long double>;

constexpr std::int64_t kLength = 48;

// Whether this processor runs the shipped plug-in of the given precision.
bool runsNative(int bits) {
  __builtin_cpu_init();
  const bool base = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                    __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");
  return base && (bits != 16 || __builtin_cpu_supports("avx512fp16"));
}

class Library {
 public:
  explicit Library(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  ~Library() {
    if (handle_) dlclose(handle_);
  }
  explicit operator bool() const { return handle_ != nullptr; }
  void* symbol(const std::string& name) const { return dlsym(handle_, name.c_str()); }

 private:
  void* handle_;
};

// y_k = sum_j x_j exp(sign 2 pi i jk / n), with jk reduced modulo n before the angle is formed.
std::vector<Cx> naiveDft(const std::vector<Cx>& x, int sign) {
  const auto n = static_cast<std::int64_t>(x.size());
  std::vector<Cx> y(x.size());
  for (std::int64_t k = 0; k < n; ++k) {
    Cx sum = 0;
    for (std::int64_t j = 0; j < n; ++j) {
      const long double angle =
          sign * 2 * std::numbers::pi_v<long double> * static_cast<long double>(j * k % n) /
          static_cast<long double>(n);
      sum += x[static_cast<std::size_t>(j)] * Cx(std::cos(angle), std::sin(angle));
    }
    y[static_cast<std::size_t>(k)] = sum;
  }
  return y;
}

template <class T>
std::vector<Cx> toComplex(const std::vector<T>& v) {
  std::vector<Cx> c(v.size() / 2);
  for (std::size_t i = 0; i < c.size(); ++i)
    c[i] = Cx(static_cast<long double>(v[2 * i]), static_cast<long double>(v[2 * i + 1]));
  return c;
}

// Prints the largest deviation from the reference relative to the reference's largest magnitude
// and tells whether it stays within a few roundings per stage of T.
template <class T>
bool report(const char* what, const std::vector<Cx>& got, const std::vector<Cx>& want) {
  long double err = 0, peak = 0;
  for (std::size_t k = 0; k < want.size(); ++k) {
    err = std::max(err, std::abs(got[k] - want[k]));
    peak = std::max(peak, std::abs(want[k]));
  }
  const int digits = sizeof(T) == 2 ? 11 : std::numeric_limits<T>::digits;
  const long double unit = std::ldexp(1.0L, -digits);
  const long double limit =
      8 * unit * (std::log2(static_cast<long double>(want.size())) + 1);
  const bool ok = err <= limit * peak;
  std::printf("  %-8s max error %.2Le of the peak (limit %.2Le): %s\n", what, err / peak, limit,
              ok ? "ok" : "MISMATCH");
  return ok;
}

// Loads one plug-in and runs the example transform. Returns false on any failure.
template <class T>
bool runPlugin(int bits) {
  const std::string digits = std::to_string(bits);
  const bool native = runsNative(bits);
  const std::string dir = native ? KELO_LIB_DIR : KELO_EMU_DIR;
  const std::string path = dir + "/libkelo_fft_avx512_fp" + digits + ".so";
  std::printf("fp%s: %s\n", digits.c_str(), path.c_str());
  if (!native)
    std::printf("  this processor lacks AVX-512 F/BW/DQ/VL%s: using the emulated copy\n",
                bits == 16 ? " or AVX512-FP16" : "");

  const Library library(path);
  if (!library) {
    std::printf("  cannot load: %s\n", dlerror());
    return false;
  }
  const std::string prefix = "kelo_fft_seq_";
  const auto* version =
      static_cast<const char*>(library.symbol(prefix + "version_avx512_fp" + digits));
  const auto* complexMaker = static_cast<const ComplexMaker<T>*>(
      library.symbol(prefix + "makeFactory_avx512_fp" + digits + "_cc"));
  const auto* realMaker = static_cast<const RealMaker<T>*>(
      library.symbol(prefix + "makeFactory_avx512_fp" + digits + "_rc"));
  if (!version || !complexMaker || !realMaker) {
    std::printf("  missing exported symbols\n");
    return false;
  }
  std::printf("  version %s, complex and real makers found\n", version);

  const kelo::Configuration config;  // cache sizes: detected
  const std::unique_ptr<ComplexFactory<T>> factory = (*complexMaker)(config);
  std::printf("  factory %s\n", factory->toString().c_str());

  // One transform of kLength packed complex values, out of place.
  const kelo::fft::Dim dim{kLength, 0, 0};
  const kelo::fft::Dim batch{1, 0, 0};
  kelo::fft::FactorList factors;
  kelo::fft::TwidTable<T> twid;
  const std::uint64_t twidSize = factory->prepareOoplace(1, &dim, false, factors, twid);
  if (factors.size() == 1 && factors[0] == 0) {
    std::printf("  length %lld cannot be planned\n", static_cast<long long>(kLength));
    return false;
  }
  if (twidSize > 0) {
    twid = std::make_shared<T[]>(twidSize);
    twid[0] = T(-1);  // unwritten: the plan fills it
  }
  const auto plan = factory->makeOoplace(1, &dim, batch, false, factors.data(), twid);
  if (!plan) {
    std::printf("  length %lld: no plan is available for this request\n",
                static_cast<long long>(kLength));
    return true;
  }
  std::printf("  plan %s, twiddle table %llu scalars, work %llu scalars\n",
              plan->toString().c_str(), static_cast<unsigned long long>(twidSize),
              static_cast<unsigned long long>(plan->workSize()));

  std::vector<T> x(2 * kLength), y(2 * kLength), z(2 * kLength);
  for (std::int64_t j = 0; j < kLength; ++j) {
    x[static_cast<std::size_t>(2 * j)] = static_cast<T>(std::cos(0.3 * static_cast<double>(j)));
    x[static_cast<std::size_t>(2 * j + 1)] =
        static_cast<T>(std::sin(0.7 * static_cast<double>(j)) - 0.25);
  }
  std::vector<T> work(std::max<std::uint64_t>(plan->workSize(), 1));
  plan->forward(x.data(), y.data(), work.data());
  plan->backward(y.data(), z.data(), work.data());

  const std::vector<Cx> spectrum = toComplex(y);
  const bool forwardOk = report<T>("forward", spectrum, naiveDft(toComplex(x), -1));
  const bool backwardOk = report<T>("backward", toComplex(z), naiveDft(spectrum, +1));
  return forwardOk && backwardOk;
}

}  // namespace

int main() {
  bool ok = runPlugin<float>(32);
  ok = runPlugin<_Float16>(16) && ok;
  ok = runPlugin<double>(64) && ok;
  return ok ? 0 : 1;
}

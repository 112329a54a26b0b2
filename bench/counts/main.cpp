// Instruction counts of one forward, packed, out-of-place transform, ours beside FFTW's, for the
// AVX-512 runner whose guest clock ticks once per instruction:
//   kelo_counts_fpNN [-r REPEATS] [-m] plans N...   ours, FFTW's and FFTW / ours per length
//   kelo_counts_fpNN [-r REPEATS] passes N...       our plan's passes one by one
// -m plans FFTW with FFTW_MEASURE (in the guest it then picks by instruction count) instead of
// FFTW_ESTIMATE. Each count is the fewest of REPEATS calls (default 3) after one warm-up call.
#include <fftw3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/buffer.hpp"
#include "bench/counts/clock.hpp"
#include "bench/counts/counts.hpp"
#include "core/Configuration.hpp"
#include "factory/FftSeqFactoryCC.hpp"

namespace kelo::counts {
namespace {

// FFTW's names of this build's precision.
#if KELO_FP == 32
#define KELO_FFTW(name) FFTW_MANGLE_FLOAT(name)
#else
#define KELO_FFTW(name) FFTW_MANGLE_DOUBLE(name)
#endif
using FftwComplex = KELO_FFTW(complex);

std::uint64_t countOurs(std::int64_t n, int repeats, std::string* name) {
  const OurPlan ours = makeOurs(n);
  if (!ours.plan) return 0;
  *name = ours.plan->toString();
  bench::Buffer<Real> in(2 * static_cast<std::size_t>(n)), out(in.size()),
      work(ours.plan->workSize());
  in.fillRandom();
  return countCall([&] { ours.plan->forward(in.data(), out.data(), work.data()); }, repeats);
}

std::uint64_t countFftw(std::int64_t n, int repeats, unsigned flags) {
  bench::Buffer<Real> in(2 * static_cast<std::size_t>(n)), out(in.size());
  const auto p = KELO_FFTW(plan_dft_1d)(static_cast<int>(n),
                                        reinterpret_cast<FftwComplex*>(in.data()),
                                        reinterpret_cast<FftwComplex*>(out.data()), FFTW_FORWARD,
                                        flags);
  in.fillRandom();
  const std::uint64_t c = countCall([&] { KELO_FFTW(execute)(p); }, repeats);
  KELO_FFTW(destroy_plan)(p);
  return c;
}

void printPlans(std::int64_t n, int repeats, unsigned flags) {
  std::string name;
  const std::uint64_t ours = countOurs(n, repeats, &name);
  // Ours first, so that it is reported even if FFTW's code fails in the guest.
  std::printf("fp%d %8lld  ours %11llu", KELO_FP, static_cast<long long>(n),
              static_cast<unsigned long long>(ours));
  std::fflush(stdout);
  const std::uint64_t fftw = countFftw(n, repeats, flags);
  std::printf("  fftw %11llu  ratio %.3f  %s\n", static_cast<unsigned long long>(fftw),
              ours ? static_cast<double>(fftw) / static_cast<double>(ours) : 0.0, name.c_str());
  std::fflush(stdout);
}

int usage() {
  std::fprintf(stderr, "usage: kelo_counts_fp%d [-r REPEATS] [-m] plans|passes N...\n", KELO_FP);
  return 2;
}

}  // namespace

std::uint64_t readingCost() {
  static const std::uint64_t cost = [] {
    std::uint64_t best = ~std::uint64_t{0};
    for (int i = 0; i < 16; ++i) {
      const std::uint64_t t0 = ticks();
      best = std::min(best, ticks() - t0);
    }
    return best;
  }();
  return cost;
}

fft::seq::FftSeqFactoryCC<Real>& factory() {
  static fft::seq::FftSeqFactoryCC<Real> f{Configuration{}};
  return f;
}

OurPlan makeOurs(std::int64_t n) {
  OurPlan ours;
  const fft::Dim dim{n, 2, 2};
  const fft::Dim batch{1, 2 * n, 2 * n};
  fft::TwidTable<Real> twid;
  ours.tableSize = factory().prepareOoplace(1, &dim, false, ours.factors, twid);
  ours.table = freshTable(ours);
  twid = ours.table;
  ours.plan = factory().makeOoplace(1, &dim, batch, false, ours.factors.data(), twid);
  return ours;
}

fft::TwidTable<Real> freshTable(const OurPlan& ours) {
  if (ours.tableSize == 0) return {};
  fft::TwidTable<Real> t(new Real[ours.tableSize]);
  t[0] = Real(-1);
  return t;
}

}  // namespace kelo::counts

int main(int argc, char** argv) {
  using namespace kelo::counts;
  int repeats = 3;
  unsigned flags = FFTW_ESTIMATE;
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; ++i) {
    if (!std::strcmp(argv[i], "-m")) flags = FFTW_MEASURE;
    else if (!std::strcmp(argv[i], "-r") && i + 1 < argc) repeats = std::atoi(argv[++i]);
    else return usage();
  }
  if (i + 1 >= argc || repeats < 1) return usage();
  const std::string mode = argv[i++];
  if (mode != "plans" && mode != "passes") return usage();
  std::printf("# fp%d, reading pair %llu ticks, fftw %s, fewest of %d\n", KELO_FP,
              static_cast<unsigned long long>(readingCost()),
              flags == FFTW_MEASURE ? "measure" : "estimate", repeats);
  for (; i < argc; ++i) {
    const std::int64_t n = std::atoll(argv[i]);
    if (n < 1) return usage();
    if (mode == "plans") printPlans(n, repeats, flags);
    else printPasses(n, repeats);
  }
  return 0;
}

// Whole plans from the factory against FFTW's batched plans of the same shape (same element
// stride, batch count and distance), forward, one thread:
// - "plan": one-dimensional packed transforms of lengths 16 … 2^20, single and batched;
// - "batched": the lengths of the direct kernels, 256 packed transforms per call;
// - "strided": transforms whose elements lie `howmany` apart, the batch interleaved (vector mode).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/buffer.hpp"
#include "bench/fftw.hpp"
#include "bench/kernel_tables.hpp"
#include "bench/ourPlans.hpp"
#include "bench/registry.hpp"

namespace kelo::bench {
namespace {

using fft::Real;

// Counts in complex elements; element j of transform t at t·dist + j·stride.
struct Shape {
  std::int64_t n, howmany, stride, dist;
  bool outOfPlace;

  std::size_t scalars() const {
    return static_cast<std::size_t>(2 * ((howmany - 1) * dist + (n - 1) * stride + 1));
  }
  std::int64_t bytes() const {
    return (outOfPlace ? 2 : 1) * 2 * n * howmany * 2 * static_cast<std::int64_t>(sizeof(Real));
  }
  std::string layout(const std::string& what) const {
    return what + (outOfPlace ? " out of place" : " in place");
  }
};

std::shared_ptr<OurPlan> makeOursFor(const Shape& s) {
  const fft::Dim dim{s.n, 2 * s.stride, 2 * s.stride};
  const fft::Dim batch{s.howmany, 2 * s.dist, 2 * s.dist};
  return makeOurs(1, &dim, batch, s.outOfPlace);
}

void timeFftwShape(benchmark::State& state, const Shape& s) {
  Buffer<Real> in(s.scalars()), out(s.outOfPlace ? s.scalars() : 0);
  const FftwPlan<Real> plan(static_cast<int>(s.n), static_cast<int>(s.howmany),
                            static_cast<int>(s.stride), static_cast<int>(s.dist), in.data(),
                            s.outOfPlace ? out.data() : in.data());
  timeFftw(state, plan, in, s.howmany, s.bytes());
}

void addPair(const std::string& family, const Shape& s, const std::string& what) {
  const std::shared_ptr<OurPlan> ours = makeOursFor(s);
  if (!*ours) return;
  addBenchmark(family, s.n, s.layout(what), "kelo", [=](benchmark::State& state) {
    timeOurs(state, *ours, s.scalars(), s.howmany, s.bytes());
  });
  addBenchmark(family, s.n, s.layout(what), "fftw",
               [=](benchmark::State& state) { timeFftwShape(state, s); });
}

// Powers of two 16 … 2^20 and mixed radices, ascending.
std::vector<std::int64_t> headlineLengths() {
  std::vector<std::int64_t> n = {48,    96,     120,    240,    360,    480,   720,
                                 1000,  1536,   3000,   6144,   10000,  12288, 46080,
                                 100000, 393216, 640000, 1000000};
  for (std::int64_t p = 16; p <= (std::int64_t{1} << 20); p *= 2) n.push_back(p);
  std::sort(n.begin(), n.end());
  return n;
}

}  // namespace

void registerPlans() {
  // About 2^17 complex values per batched call, so that small lengths are not timed one call
  // at a time; lengths above 2^13 only as single transforms.
  for (const std::int64_t n : headlineLengths())
    for (const bool outOfPlace : {false, true}) {
      addPair("plan", {n, 1, 1, n, outOfPlace}, "single");
      if (n <= 8192) {
        const std::int64_t howmany = std::max<std::int64_t>(16, (std::int64_t{1} << 17) / n);
        addPair("plan", {n, howmany, 1, n, outOfPlace}, "batch " + std::to_string(howmany));
      }
    }
  for (const std::int32_t n : directLengths)
    for (const bool outOfPlace : {false, true})
      addPair("batched", {n, 256, 1, n, outOfPlace}, "batch 256");
  for (const std::int64_t n : {2, 3, 4, 5, 7, 8, 12, 16, 25, 32, 49, 64, 100, 343, 1000})
    for (const bool outOfPlace : {false, true})
      addPair("strided", {n, 64, 64, 1, outOfPlace}, "64 interleaved");
}

}  // namespace kelo::bench

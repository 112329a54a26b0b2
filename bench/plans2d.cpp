// Two-dimensional plans from the factory against FFTW's plans of the same shape (packed rows,
// packed items), forward, one thread, in place and out of place: single transforms from 64x64 to
// 4096x4096 and a batch of 1000 16x16 transforms. The size is the number of elements of one
// transform.
#include <cstdint>
#include <memory>
#include <string>

#include "bench/buffer.hpp"
#include "bench/fftw.hpp"
#include "bench/ourPlans.hpp"
#include "bench/registry.hpp"

namespace kelo::bench {
namespace {

using fft::Real;

struct Grid {
  std::int64_t n0, n1, howmany;
  bool outOfPlace;

  std::size_t scalars() const { return static_cast<std::size_t>(2 * n0 * n1 * howmany); }
  std::int64_t bytes() const {
    return (outOfPlace ? 2 : 1) * 2 * static_cast<std::int64_t>(scalars() * sizeof(Real));
  }
  std::string layout() const {
    return std::to_string(n0) + "x" + std::to_string(n1) + " batch " + std::to_string(howmany) +
           (outOfPlace ? " out of place" : " in place");
  }
};

void timeFftwGrid(benchmark::State& state, const Grid& g) {
  Buffer<Real> in(g.scalars()), out(g.outOfPlace ? g.scalars() : 0);
  const int n[2] = {static_cast<int>(g.n0), static_cast<int>(g.n1)};
  const FftwPlan<Real> plan(2, n, static_cast<int>(g.howmany), static_cast<int>(g.n0 * g.n1),
                            in.data(), g.outOfPlace ? out.data() : in.data());
  timeFftw(state, plan, in, g.howmany, g.bytes());
}

}  // namespace

void registerPlans2d() {
  const Grid shapes[] = {{64, 64, 1, false},     {256, 256, 1, false},   {1024, 1024, 1, false},
                         {1000, 1000, 1, false}, {4096, 4096, 1, false}, {16, 16, 1000, false}};
  for (Grid g : shapes)
    for (const bool outOfPlace : {false, true}) {
      g.outOfPlace = outOfPlace;
      const fft::Dim dims[2] = {{g.n0, 0, 0}, {g.n1, 0, 0}};
      const std::shared_ptr<OurPlan> ours = makeOurs(2, dims, {g.howmany, 0, 0}, outOfPlace);
      if (!*ours) continue;
      addBenchmark("plan2d", g.n0 * g.n1, g.layout(), "kelo", [=](benchmark::State& state) {
        timeOurs(state, *ours, g.scalars(), g.howmany, g.bytes());
      });
      addBenchmark("plan2d", g.n0 * g.n1, g.layout(), "fftw",
                   [=](benchmark::State& state) { timeFftwGrid(state, g); });
    }
}

}  // namespace kelo::bench

// Plans of several dimensions from the factory against FFTW's plans of the same shape (packed
// dimensions, packed items), forward, one thread, in place and out of place: two dimensions from
// 64x64 to 4096x4096 and a batch of 1000 16x16 transforms; three and four dimensions from 16^4 to
// 256^3. The size is the number of elements of one transform.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/buffer.hpp"
#include "bench/fftw.hpp"
#include "bench/ourPlans.hpp"
#include "bench/registry.hpp"

namespace kelo::bench {
namespace {

using fft::Real;

struct Grid {
  std::vector<std::int64_t> lengths;
  std::int64_t howmany;
  bool outOfPlace;

  std::int64_t elements() const {
    std::int64_t e = 1;
    for (const std::int64_t n : lengths) e *= n;
    return e;
  }
  std::size_t scalars() const { return static_cast<std::size_t>(2 * elements() * howmany); }
  std::int64_t bytes() const {
    return (outOfPlace ? 2 : 1) * 2 * static_cast<std::int64_t>(scalars() * sizeof(Real));
  }
  std::string layout() const {
    std::string s;
    for (std::size_t k = 0; k < lengths.size(); ++k) s += (k ? "x" : "") + std::to_string(lengths[k]);
    return s + " batch " + std::to_string(howmany) + (outOfPlace ? " out of place" : " in place");
  }
};

void timeFftwGrid(benchmark::State& state, const Grid& g) {
  Buffer<Real> in(g.scalars()), out(g.outOfPlace ? g.scalars() : 0);
  const std::vector<int> n(g.lengths.begin(), g.lengths.end());
  const FftwPlan<Real> plan(static_cast<int>(n.size()), n.data(), static_cast<int>(g.howmany),
                            static_cast<int>(g.elements()), in.data(),
                            g.outOfPlace ? out.data() : in.data());
  timeFftw(state, plan, in, g.howmany, g.bytes());
}

void registerGrids(const char* family, const std::vector<Grid>& shapes) {
  for (Grid g : shapes)
    for (const bool outOfPlace : {false, true}) {
      g.outOfPlace = outOfPlace;
      std::vector<fft::Dim> dims;
      for (const std::int64_t n : g.lengths) dims.push_back({n, 0, 0});
      const std::shared_ptr<OurPlan> ours =
          makeOurs(dims.size(), dims.data(), {g.howmany, 0, 0}, outOfPlace);
      if (!*ours) continue;
      addBenchmark(family, g.elements(), g.layout(), "kelo", [=](benchmark::State& state) {
        timeOurs(state, *ours, g.scalars(), g.howmany, g.bytes());
      });
      addBenchmark(family, g.elements(), g.layout(), "fftw",
                   [=](benchmark::State& state) { timeFftwGrid(state, g); });
    }
}

}  // namespace

void registerPlans2d() {
  registerGrids("plan2d", {{{64, 64}, 1, false},
                           {{256, 256}, 1, false},
                           {{1024, 1024}, 1, false},
                           {{1000, 1000}, 1, false},
                           {{4096, 4096}, 1, false},
                           {{16, 16}, 1000, false}});
}

void registerPlansNd() {
  registerGrids("planNd", {{{64, 64, 64}, 1, false},
                           {{100, 100, 100}, 1, false},
                           {{128, 128, 128}, 1, false},
                           {{256, 256, 256}, 1, false},
                           {{16, 16, 16, 16}, 1, false},
                           {{32, 32, 32, 32}, 1, false}});
}

}  // namespace kelo::bench

// Real transforms from the real factory against FFTW's r2c and c2r plans of the same shape,
// FFTW_MEASURE, one thread, forward real-to-complex and backward complex-to-real. One dimension:
// packed rows (real rows of n scalars, half-spectrum rows of n/2 + 1 complex values), out of
// place, single transforms and batches of 1000 for n <= 1024. Two dimensions (n0 x n): single
// transforms, out of place with packed rows, and in place with the real rows padded to the
// half-spectrum rows' 2·(n/2 + 1) scalars; three dimensions (n0 x n1 x n) likewise. The size is
// the number of real elements.
#include <fftw3.h>

#include <complex>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/buffer.hpp"
#include "bench/registry.hpp"
#include "core/Configuration.hpp"
#include "factory/makers.hpp"
#include "simd/precision.hpp"

namespace kelo::bench {
namespace {

using fft::Real;
using RealFactory = fft::Factory<Real, Real, std::complex<Real>>;

// Declared without a definition, so a scalar type other than the two specialised below fails to
// compile.
template <class T>
struct FftwRealApi;

template <>
struct FftwRealApi<float> {
  using Plan = fftwf_plan;
  // Distances and embed lengths follow FFTW's units: scalars on the real side, complex values on
  // the spectrum side. The rank lengths n are those of the real data in both directions. Going
  // backward the spectrum is the input, so the two embed and distance pairs change places. Returns
  // null when FFTW makes no plan.
  static Plan plan(bool backward, int rank, const int* n, int howmany, const int* realEmbed,
                   int realDist, const int* spectrumEmbed, int spectrumDist, float* in, float* out) {
    // An FFTW complex is two adjacent scalars, so the casts change only the type; each direction
    // uses one of them.
    auto* cin = reinterpret_cast<fftwf_complex*>(in);
    auto* cout = reinterpret_cast<fftwf_complex*>(out);
    return backward ? fftwf_plan_many_dft_c2r(rank, n, howmany, cin, spectrumEmbed, 1, spectrumDist,
                                             out, realEmbed, 1, realDist, FFTW_MEASURE)
                    : fftwf_plan_many_dft_r2c(rank, n, howmany, in, realEmbed, 1, realDist, cout,
                                             spectrumEmbed, 1, spectrumDist, FFTW_MEASURE);
  }
  static void execute(Plan p) { fftwf_execute(p); }
  static void destroy(Plan p) { fftwf_destroy_plan(p); }
};

template <>
struct FftwRealApi<double> {
  using Plan = fftw_plan;
  static Plan plan(bool backward, int rank, const int* n, int howmany, const int* realEmbed,
                   int realDist, const int* spectrumEmbed, int spectrumDist, double* in, double* out) {
    auto* cin = reinterpret_cast<fftw_complex*>(in);
    auto* cout = reinterpret_cast<fftw_complex*>(out);
    return backward ? fftw_plan_many_dft_c2r(rank, n, howmany, cin, spectrumEmbed, 1, spectrumDist,
                                             out, realEmbed, 1, realDist, FFTW_MEASURE)
                    : fftw_plan_many_dft_r2c(rank, n, howmany, in, realEmbed, 1, realDist, cout,
                                             spectrumEmbed, 1, spectrumDist, FFTW_MEASURE);
  }
  static void execute(Plan p) { fftw_execute(p); }
  static void destroy(Plan p) { fftw_destroy_plan(p); }
};

// outer: the lengths outside the real one, outermost first (none for one dimension).
struct Shape {
  std::vector<std::int64_t> outer;
  std::int64_t n, howmany;
  bool backward;
  bool inPlace = false;

  int rank() const { return static_cast<int>(outer.size()) + 1; }
  // An empty outer gives 1, the single row of a one-dimensional transform.
  std::int64_t rows() const {
    std::int64_t r = 1;
    for (std::int64_t len : outer) r *= len;
    return r;
  }
  // In scalars, not complex values: n = 1000 gives 501 complex values, so 1002.
  std::int64_t spectrumRow() const { return (n / 2 + 1) * 2; }
  // Scalars of one transform on the real side: in place the rows are padded.
  std::int64_t realDist() const { return rows() * (inPlace ? spectrumRow() : n); }
  std::int64_t spectrumDist() const { return rows() * spectrumRow(); }
  std::size_t realScalars() const { return static_cast<std::size_t>(realDist() * howmany); }
  std::size_t spectrumScalars() const {
    return static_cast<std::size_t>(spectrumDist() * howmany);
  }
  // In place realDist() equals spectrumDist(), so this one buffer holds the data before and after
  // the transform in either direction.
  std::size_t sourceScalars() const { return backward ? spectrumScalars() : realScalars(); }
  std::size_t destinationScalars() const {
    return inPlace ? 0 : backward ? realScalars() : spectrumScalars();
  }
  // Counts one read of the source and one write of the destination, leaving out the padding of
  // in-place real rows. A single 64x64 transform gives 64·64 + 64·66 = 8320 scalars, in place or
  // not.
  std::int64_t bytes() const {
    return static_cast<std::int64_t>((rows() * n + spectrumDist()) * howmany * sizeof(Real));
  }
  std::string layout(const std::string& what) const {
    return std::string(backward ? "c2r " : "r2c ") + what +
           (inPlace ? " in place" : " out of place");
  }
};

RealFactory& factory() {
  // Built on the first call and then shared by all plans of this benchmark.
  static const std::unique_ptr<RealFactory> f =
      fft::seq::makeFactory_avx512<Real, Real, std::complex<Real>>(Configuration{});
  return *f;
}

// At most one of the two plan pointers is set, and timeOurs picks the call by testing inplace.
// Both stay null when the factory makes no plan.
struct OurPlan {
  fft::TwidTable<Real> table;
  std::unique_ptr<fft::InplaceRC<Real>> inplace;
  std::unique_ptr<fft::OoplaceRC<Real>> ooplace;
};

// Prepare picks the factors and returns the table size in scalars; the table is then allocated
// here and handed to the matching make call with the same dimensions and factors. Strides and
// distances of 0 ask for packed data.
std::shared_ptr<OurPlan> makeOurs(const Shape& s) {
  auto p = std::make_shared<OurPlan>();
  std::vector<fft::Dim> dims;
  for (std::int64_t len : s.outer) dims.push_back({len, 0, 0});
  dims.push_back({s.n, 0, 0});
  const auto count = static_cast<std::uint64_t>(s.rank());
  fft::FactorList factors;
  fft::TwidTable<Real> twid;
  const fft::Dim* first = dims.data();
  const std::uint64_t size = s.inPlace
                                 ? factory().prepareInplace(count, first, false, factors, twid)
                                 : factory().prepareOoplace(count, first, false, factors, twid);
  if (size > 0) {
    p->table = fft::TwidTable<Real>(new Real[size]);
    // new Real[] leaves the scalars uninitialised, and a negative first scalar is what marks a
    // table as unwritten. Without it, leftover memory could pass for a finished table.
    p->table[0] = Real(-1);
  }
  // Shares ownership with p->table; null when the size is 0.
  twid = p->table;
  const fft::Dim batch{s.howmany, 0, 0};
  if (s.inPlace)
    p->inplace = factory().makeInplace(count, first, batch, false, factors.data(), twid);
  else p->ooplace = factory().makeOoplace(count, first, batch, false, factors.data(), twid);
  return p;
}

void timeOurs(benchmark::State& state, const Shape& s, const OurPlan& ours) {
  Buffer<Real> in(s.sourceScalars()), out(s.destinationScalars());
  // The work size comes from whichever plan exists, so addPair must have dropped shapes without
  // one.
  Buffer<Real> work(static_cast<std::size_t>(ours.inplace ? ours.inplace->workSize()
                                                          : ours.ooplace->workSize()));
  in.fillRandom();
  for (auto _ : state) {
    if (ours.inplace && s.backward) ours.inplace->backward(in.data(), work.data());
    else if (ours.inplace) ours.inplace->forward(in.data(), work.data());
    else if (s.backward) ours.ooplace->backward(in.data(), out.data(), work.data());
    else ours.ooplace->forward(in.data(), out.data(), work.data());
    // Makes the compiler treat the written data as observed, so the transforms are not optimised
    // away.
    benchmark::ClobberMemory();
  }
  reportPerCall(state, s.howmany, s.bytes());
}

// Plans inside the benchmark body but before the loop, so planning time is not measured.
void timeFftwReal(benchmark::State& state, const Shape& s) {
  using Api = FftwRealApi<Real>;
  Buffer<Real> in(s.sourceScalars()), out(s.destinationScalars());
  std::vector<int> n, realEmbed, spectrumEmbed;
  for (std::int64_t len : s.outer) n.push_back(static_cast<int>(len));
  // Only the last dimension can be padded, so the outer embed lengths equal the transform lengths.
  // For 1000x1000 in place the last entries become 1000 for n, 1002 for realEmbed and 501 for
  // spectrumEmbed.
  realEmbed = spectrumEmbed = n;
  n.push_back(static_cast<int>(s.n));
  realEmbed.push_back(static_cast<int>(s.inPlace ? s.spectrumRow() : s.n));
  spectrumEmbed.push_back(static_cast<int>(s.spectrumRow() / 2));
  const typename Api::Plan plan =
      Api::plan(s.backward, s.rank(), n.data(), static_cast<int>(s.howmany), realEmbed.data(),
                static_cast<int>(s.realDist()), spectrumEmbed.data(),
                static_cast<int>(s.spectrumDist() / 2), in.data(),
                s.inPlace ? in.data() : out.data());
  if (!plan) {
    state.SkipWithError("FFTW could not plan this transform");
    return;
  }
  in.fillRandom();  // planning overwrote it
  for (auto _ : state) {
    Api::execute(plan);
    benchmark::ClobberMemory();
  }
  Api::destroy(plan);
  reportPerCall(state, s.howmany, s.bytes());
}

// Our plan is made at registration, and the lambda's copy of the shared pointer keeps it alive
// until the run. Without a plan neither side is registered, so FFTW never appears without its
// partner.
void addPair(const Shape& s, const std::string& what) {
  const std::shared_ptr<OurPlan> ours = makeOurs(s);
  if (!ours->inplace && !ours->ooplace) return;
  const char* groups[] = {"real", "real2d", "real3d"};
  // Indexed by rank, so a shape may have at most two outer lengths.
  const char* group = groups[s.rank() - 1];
  addBenchmark(group, s.rows() * s.n, s.layout(what), "kelo",
               [=](benchmark::State& state) { timeOurs(state, s, *ours); });
  addBenchmark(group, s.rows() * s.n, s.layout(what), "fftw",
               [=](benchmark::State& state) { timeFftwReal(state, s); });
}

}  // namespace

// Creates our plans for every shape before any timing starts, while FFTW's wait for their own run.
void registerReal() {
  for (const std::int64_t n : {16, 64, 1000, 1024, 4096, 65536, 1 << 20})
    for (const bool backward : {false, true}) {
      addPair({{}, n, 1, backward}, "single");
      // Lengths 16, 64, 1000 and 1024 also get the batch.
      if (n <= 1024) addPair({{}, n, 1000, backward}, "batch 1000");
    }
  for (const std::int64_t n : {64, 256, 1000, 1024})
    for (const bool backward : {false, true})
      for (const bool inPlace : {false, true})
        addPair({{n}, n, 1, backward, inPlace},
                std::to_string(n) + "x" + std::to_string(n) + " single");
  for (const std::int64_t n : {64, 128})
    for (const bool backward : {false, true})
      for (const bool inPlace : {false, true})
        addPair({{n, n}, n, 1, backward, inPlace}, std::to_string(n) + "^3 single");
}

}  // namespace kelo::bench

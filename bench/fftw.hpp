#pragma once
// FFTW's batched complex plans, for the element type of this build.
#include <fftw3.h>

#include <cstdint>

#include "bench/buffer.hpp"
#include "bench/registry.hpp"

namespace kelo::bench {

template <class T>
struct FftwApi;

template <>
struct FftwApi<float> {
  using Complex = fftwf_complex;
  using Plan = fftwf_plan;
  static Plan planMany(int rank, const int* n, int howmany, Complex* in, int istride, int idist,
                       Complex* out, int ostride, int odist, unsigned flags = FFTW_MEASURE) {
    return fftwf_plan_many_dft(rank, n, howmany, in, nullptr, istride, idist, out, nullptr,
                               ostride, odist, FFTW_FORWARD, flags);
  }
  static void execute(Plan p) { fftwf_execute(p); }
  static void destroy(Plan p) { fftwf_destroy_plan(p); }
  static void forgetWisdom() { fftwf_forget_wisdom(); }
};

template <>
struct FftwApi<double> {
  using Complex = fftw_complex;
  using Plan = fftw_plan;
  static Plan planMany(int rank, const int* n, int howmany, Complex* in, int istride, int idist,
                       Complex* out, int ostride, int odist, unsigned flags = FFTW_MEASURE) {
    return fftw_plan_many_dft(rank, n, howmany, in, nullptr, istride, idist, out, nullptr,
                              ostride, odist, FFTW_FORWARD, flags);
  }
  static void execute(Plan p) { fftw_execute(p); }
  static void destroy(Plan p) { fftw_destroy_plan(p); }
  static void forgetWisdom() { fftw_forget_wisdom(); }
};

// A forward plan of `howmany` transforms of length n (FFTW_MEASURE, one thread). Strides and
// distances count complex elements, the same on both sides unless given apart; in == out plans
// in place. Planning overwrites both arrays. The rank form plans packed transforms of rank
// dimensions n[0] x ... (outermost first) at element stride 1.
template <class T>
class FftwPlan {
  using Api = FftwApi<T>;

 public:
  FftwPlan(int n, int howmany, int stride, int dist, T* in, T* out)
      : FftwPlan(n, howmany, stride, dist, stride, dist, in, out) {}
  FftwPlan(int n, int howmany, int istride, int idist, int ostride, int odist, T* in, T* out)
      : plan_(Api::planMany(1, &n, howmany, reinterpret_cast<typename Api::Complex*>(in), istride,
                            idist, reinterpret_cast<typename Api::Complex*>(out), ostride, odist)) {}
  FftwPlan(int rank, const int* n, int howmany, int dist, T* in, T* out)
      : plan_(Api::planMany(rank, n, howmany, reinterpret_cast<typename Api::Complex*>(in), 1, dist,
                            reinterpret_cast<typename Api::Complex*>(out), 1, dist)) {}
  FftwPlan(const FftwPlan&) = delete;
  FftwPlan& operator=(const FftwPlan&) = delete;
  ~FftwPlan() {
    if (plan_) Api::destroy(plan_);
  }

  explicit operator bool() const { return plan_ != nullptr; }
  void run() const { Api::execute(plan_); }

 private:
  typename Api::Plan plan_;
};

// Times the plan (its input refilled, since planning overwrote it) and reports `items`
// transforms or columns per call.
template <class T>
void timeFftw(benchmark::State& state, const FftwPlan<T>& plan, Buffer<T>& in, std::int64_t items,
              std::int64_t bytes = 0) {
  if (!plan) {
    state.SkipWithError("FFTW could not plan this transform");
    return;
  }
  in.fillRandom();
  for (auto _ : state) {
    plan.run();
    benchmark::ClobberMemory();
  }
  reportPerCall(state, items, bytes);
}

}  // namespace kelo::bench

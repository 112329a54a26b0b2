/*
 * Builds our plans through one shared factory and times them. makeOurs gets the factor list and
 * table size from the prepare step, allocates the table and hands both to the make step. timeOurs
 * then runs whichever kind of plan is present on buffers of its own.
 */
#include "bench/ourPlans.hpp"

#include "bench/buffer.hpp"
#include "core/Configuration.hpp"
#include "factory/FftSeqFactoryCC.hpp"

namespace kelo::bench {
namespace {

using fft::Real;

fft::seq::FftSeqFactoryCC<Real>& factory() {
  static fft::seq::FftSeqFactoryCC<Real> f{Configuration{}};
  return f;
}

}  // namespace

// The returned pointer is never null; callers test the object it points to, which is empty when no
// plan was made.
std::shared_ptr<OurPlan> makeOurs(std::uint64_t count, const fft::Dim* dims,
                                  const fft::Dim& batch, bool outOfPlace) {
  auto p = std::make_shared<OurPlan>();
  fft::FactorList factors;
  fft::TwidTable<Real> twid;
  auto& f = factory();
  const std::uint64_t size = outOfPlace ? f.prepareOoplace(count, dims, false, factors, twid)
                                        : f.prepareInplace(count, dims, false, factors, twid);
  if (size > 0) {
    p->table = fft::TwidTable<Real>(new Real[size]);
    // The new scalars are uninitialised, so this mark has to be set before the make step receives
    // the table.
    p->table[0] = Real(-1);
  }
  twid = p->table;
  if (outOfPlace) p->ooplace = f.makeOoplace(count, dims, batch, false, factors.data(), twid);
  else p->inplace = f.makeInplace(count, dims, batch, false, factors.data(), twid);
  return p;
}

// The plan must not be empty, as workSize and the loop dereference one of its two pointers.
void timeOurs(benchmark::State& state, const OurPlan& plan, std::size_t scalars,
              std::int64_t items, std::int64_t bytes) {
  Buffer<Real> in(scalars), out(plan.ooplace ? scalars : 0);
  Buffer<Real> work(static_cast<std::size_t>(plan.workSize()));
  in.fillRandom();
  for (auto _ : state) {
    if (plan.ooplace) plan.ooplace->forward(in.data(), out.data(), work.data());
    else plan.inplace->forward(in.data(), work.data());
    benchmark::ClobberMemory();
  }
  reportPerCall(state, items, bytes);
}

}  // namespace kelo::bench

// Our plan of one length, pass by pass: the kernels the plan's core runs, called one by one with
// the plan's shapes and the core's own kernels and twiddles, each call counted on its own.
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "bench/buffer.hpp"
#include "bench/counts/clock.hpp"
#include "bench/counts/counts.hpp"
#include "kernels/row/row.hpp"
#include "plans/complex/Radix16.hpp"
#include "plans/complex/ThreePass.hpp"
#include "plans/complex/TwoPass.hpp"
#include "plans/complex/radix16Recursion.hpp"

namespace kelo::counts {
namespace {

// Ticks and calls per named part over runs of the same sequence of calls; each part keeps its
// fewest ticks of one run.
class Tally {
 public:
  // Runs f once and adds its ticks to the named part. Calls under an equal name accumulate within
  // a run, so a loop of passes ends up as one printed row.
  template <class F>
  void time(const std::string& part, F&& f) {
    const std::uint64_t t0 = ticks();
    f();
    const std::uint64_t t = ticks() - t0;
    // The lookup waits until both readings are taken, so searching or growing the list is not
    // counted.
    Part& p = find(part);
    // The min keeps the unsigned difference from wrapping: 30 ticks against a reading cost of 40
    // add 0.
    p.run += t - std::min(t, readingCost());
    ++p.runCalls;
  }

  // Closes one run: each part's total competes with its best so far and the running counters
  // restart. The call count is replaced rather than summed, because every run repeats the same
  // calls.
  void endRun() {
    for (Part& p : parts_) {
      p.best = std::min(p.best, p.run);
      p.calls = p.runCalls;
      p.run = p.runCalls = 0;
    }
  }

  // Shares are taken of `whole`, which is counted separately. The best values of two parts may
  // come from different runs, so their sum need not match a single run.
  void print(std::int64_t n, std::uint64_t whole) const {
    std::uint64_t sum = 0;
    for (const Part& p : parts_) sum += p.best;
    for (const Part& p : parts_)
      std::printf("fp%d %8lld  %-34s calls %6lld  %11llu  %5.1f%%\n", KELO_FP,
                  static_cast<long long>(n), p.name.c_str(), static_cast<long long>(p.calls),
                  static_cast<unsigned long long>(p.best),
                  100.0 * static_cast<double>(p.best) / static_cast<double>(whole));
    // The parts can add up to more than the whole, so the rest stops at zero: 1000 against a sum
    // of 1020 gives 0.
    const std::uint64_t rest = whole - std::min(whole, sum);
    std::printf("fp%d %8lld  %-34s %19llu  %5.1f%%\n", KELO_FP, static_cast<long long>(n),
                "plan and call overhead (rest)", static_cast<unsigned long long>(rest),
                100.0 * static_cast<double>(rest) / static_cast<double>(whole));
    std::printf("fp%d %8lld  %-34s %19llu\n", KELO_FP, static_cast<long long>(n), "whole plan",
                static_cast<unsigned long long>(whole));
    std::fflush(stdout);
  }

 private:
  struct Part {
    std::string name;
    // Starting at the maximum lets the first endRun set the best value.
    std::uint64_t run = 0, best = std::numeric_limits<std::uint64_t>::max();
    std::int64_t runCalls = 0, calls = 0;
  };
  // Appends a part on its first use, so rows print in the order the passes first ran. The returned
  // reference holds only until the next append.
  Part& find(const std::string& name) {
    for (Part& p : parts_)
      if (p.name == name) return p;
    parts_.push_back({name});
    return parts_.back();
  }
  std::vector<Part> parts_;
};

std::string num(std::int64_t v) { return std::to_string(v); }

// The column pass must come first, since it fills `work`, which the row pass then reads to write
// `out`.
void twoPass(const fft::TwoPassCore& c, const Real* in, Real* out, Real* work, Tally& t) {
  t.time("column pass r" + num(c.r1) + " x" + num(c.r2),
         [&] { c.pass1.forward(c.r2, 2 * c.r2, 2 * c.r2, nullptr, in, work); });
  t.time("row twiddle pass r" + num(c.r2) + " x" + num(c.r1),
         [&] { c.rowPass.forward(c.r1, 2 * c.r1, c.twid.get(), work, out); });
}

// The first pass is split into r2 calls. With r1 = 4 and r3 = 8, call j2 reads from scalar 16 * j2
// of the input and writes from scalar 64 * j2 of `work`.
void threePass(const fft::ThreePassCore& c, const Real* in, Real* out, Real* work, Tally& t) {
  for (std::int64_t j2 = 0; j2 < c.r2; ++j2)
    t.time("first pass r" + num(c.r1) + " x" + num(c.r3), [&] {
      c.pass1.forward(c.r3, 2 * c.r2 * c.r3, 2 * c.r3, nullptr, in + 2 * c.r3 * j2,
                      work + 2 * c.r1 * c.r3 * j2);
    });
  const std::int64_t rowStride = 2 * c.r1 * c.r3;
  t.time("middle pass r" + num(c.r2) + " untwiddled",
         [&] { c.pass2Forward(c.r3, rowStride, nullptr, work); });
  // Block k1 = 0 was done above without twiddles, so the table begins with k1 = 1 and holds r2 - 1
  // complex factors per block. With r2 = 4, block 3 reads from scalar 2 * 2 * 3 = 12.
  for (std::int64_t k1 = 1; k1 < c.r1; ++k1)
    t.time("middle pass r" + num(c.r2) + " twiddled x" + num(c.r3), [&] {
      c.pass2ForwardTwiddled(c.r3, rowStride, c.twid.get() + 2 * (k1 - 1) * (c.r2 - 1),
                             work + 2 * c.r3 * k1);
    });
  t.time("row twiddle pass r" + num(c.r3) + " x" + num(c.r1 * c.r2),
         [&] { c.rowPass.forward(c.r1 * c.r2, 2 * c.r1 * c.r2, c.rowTwid, work, out); });
}

// The radix-16 recursion of the plan, forward, its leaf calls and each level's combine passes
// counted apart.
const Real* radix16(const fft::Radix16Shape& shape, std::int64_t span, std::int64_t size,
                    std::int64_t inStride, fft::OoplaceKernel kernel, const Real* twiddles,
                    const Real* in, Real* out, Tally& t) {
  // The recursion ends once a sixteenth is no larger than the leaf radix. With leaf radix 16, size
  // 4096 gives s = 256 and recurses; size 256 gives s = 16 and runs the leaves.
  const std::int64_t s = size / 16, a = span / 16;
  const Real* kept = twiddles;
  if (s > shape.leafRadix) {
    // All sixteen children start from the same twiddles, as they have equal sizes. Each returns
    // the position after its own factors, which is where this level's combine begins to read.
    for (int i = 0; i < 16; ++i)
      kept = radix16(shape, a, s, 16 * inStride, kernel, twiddles, in + i * inStride, out + i * a,
                     t);
  } else {
    // Child i takes every sixteenth input element, starting at element i, and writes to its own
    // sixteenth of `out`. The columns go in batches: 64 columns at a count of 16 make four kernel
    // calls per child.
    for (int i = 0; i < 16; ++i)
      for (std::int64_t q = 0; q * shape.count < shape.rowCols; ++q)
        t.time("leaves r" + num(shape.leafRadix) + " x" + num(shape.count), [&] {
          kernel(shape.count, 16 * inStride, 2 * shape.rowCols, nullptr,
                 in + i * inStride + q * shape.elemStride, out + i * a + 2 * q * shape.count);
        });
  }
  const Real* next = nullptr;
  t.time("radix-16 combine, blocks of " + num(s) + " x" + num(shape.rowCols),
         [&] { next = fft::radix16TwiddlePassFwd(s, shape.rowCols, a, kept, out); });
  return next;
}

// The span of 2 * rows * r3 scalars covers the whole transform in `work`. The recursion has to
// finish there before the row pass reads it into `out`.
void radix16Plan(const fft::Radix16Core& c, const Real* in, Real* out, Real* work, Tally& t) {
  const fft::Radix16Shape shape{c.r1, c.r3, 2 * c.r3, c.r3};
  radix16(shape, 2 * c.rows * c.r3, c.rows, 2 * c.r3, c.pass1.forward, c.twid.get(), in, work, t);
  t.time("row twiddle pass r" + num(c.r3) + " x" + num(c.rows),
         [&] { c.rowPass.forward(c.rows, 2 * c.rows, c.rowTwid, work, out); });
}

}  // namespace

// Counts the whole plan first, then builds a core from the same factor list and counts its passes
// on the same buffers. Prints nothing when there is no plan.
void printPasses(std::int64_t n, int repeats) {
  const OurPlan ours = makeOurs(n);
  if (!ours.plan) return;
  std::string list;
  for (const std::int32_t f : ours.factors) list += " " + std::to_string(f);
  std::printf("fp%d %8lld  %s, factors%s\n", KELO_FP, static_cast<long long>(n),
              ours.plan->toString().c_str(), list.c_str());
  bench::Buffer<Real> in(2 * static_cast<std::size_t>(n)), out(in.size()),
      work(ours.plan->workSize());
  in.fillRandom();
  const std::uint64_t whole =
      countCall([&] { ours.plan->forward(in.data(), out.data(), work.data()); }, repeats);

  const std::int32_t* f = ours.factors.data();
  Tally tally;
  auto runAll = [&](auto&& passes) {
    // Makes repeats + 1 runs, so 3 repeats give 4. The first one warms up but, unlike the warm-up
    // call in countCall, still competes for the minimum.
    for (int r = 0; r <= repeats; ++r) {
      passes();
      tally.endRun();
    }
  };
  // The radix-16 test must precede the plain test for 3, which would also accept its lists. A list
  // that matches no branch runs no passes, and the whole count is then printed as the rest.
  if (f[0] == 2) {
    const fft::TwoPassCore core(f, freshTable(ours));
    runAll([&] { twoPass(core, in.data(), out.data(), work.data(), tally); });
  } else if (f[0] == 3 && (f[2] >> 16) == 16) {  // the power word of a radix-16 list
    const fft::Radix16Core core(f, freshTable(ours));
    runAll([&] { radix16Plan(core, in.data(), out.data(), work.data(), tally); });
  } else if (f[0] == 3) {
    const fft::ThreePassCore core(f, freshTable(ours));
    runAll([&] { threePass(core, in.data(), out.data(), work.data(), tally); });
  }
  tally.print(n, whole);
}

}  // namespace kelo::counts

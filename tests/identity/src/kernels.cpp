// The kernel entries: every entry of the direct, vector and row-pass tables and both radix-16
// combine passes, each on small fixed inputs that reach its full-register steps and its tails.
#include <string>

#include "core/TwidLayout.hpp"
#include "kernels/direct/kernels.hpp"
#include "kernels/row/row.hpp"
#include "kernels/vector/table.hpp"
#include "tests/identity/src/support.hpp"

namespace kelo::fft::identity {
namespace {

const Real kScale = Real(0.75);

std::string variantName(bool forward, const char* kind, bool ooplace) {
  return std::string(forward ? " fwd " : " bwd ") + kind + (ooplace ? " ooplace" : " inplace");
}

// Runs entry e on `count` transforms or columns whose pieces lie `dist` scalars apart in, and
// `dist + 2` apart out of place on the output side, each `extent(dist)` scalars long in all.
template <class Extent>
std::uint64_t runEntry(KernelEntry e, bool ooplace, std::int64_t count, std::int64_t dist,
                       const Real* arg, Extent extent) {
  const std::int64_t odist = ooplace ? dist + 2 : dist;
  Buffer in(extent(dist), 1);
  if (!ooplace) {
    e.inplace(count, dist, arg, in.data());
    return digestOf({&in});
  }
  Buffer out(extent(odist), 2);
  e.ooplace(count, dist, odist, arg, in.data(), out.data());
  return digestOf({&out, &in});
}

// Column counts of the vector kernels: a full register group with the shortest and the longest
// masked rest.
constexpr std::int64_t kColumnCounts[] = {L + 1, 2 * L - 1};

}  // namespace

// Two transforms of every length, a gap between them, in all eight variants.
void runDirect() {
  for (std::size_t i = 0; i < directSizes.size(); ++i) {
    const std::int64_t n = directSizes[i];
    for (int v = 0; v < 8; ++v) {
      const KernelEntry e = directKernels[8 * i + static_cast<std::size_t>(v)];
      const bool ooplace = (v & kVariantOoplace) != 0;
      if (ooplace ? e.ooplace == nullptr : e.inplace == nullptr) continue;  // not in this build
      const char* kind = (v & kVariantScaled) != 0 ? "scaled" : "plain";
      const std::uint64_t d =
          runEntry(e, ooplace, 2, 2 * n + 2, &kScale, [n](std::int64_t dist) { return dist + 2 * n; });
      report("direct " + std::to_string(n) + variantName((v & kVariantForward) != 0, kind, ooplace), d);
    }
  }
}

// Every radix, direction, kind and placement, over a full group and a masked rest of columns.
void runVector() {
  static const char* const kinds[] = {"plain", "scaled", "twiddled"};
  for (std::size_t i = 0; i < vectorRadices.size(); ++i) {
    const std::int64_t r = vectorRadices[i];
    Buffer twiddles(2 * r, 3);
    for (int v = 0; v < kVectorVariants; ++v) {
      const KernelEntry e = vectorKernels[kVectorVariants * i + static_cast<std::size_t>(v)];
      const bool forward = v >= kVectorVariants / 2, ooplace = v % 2 == 1;
      const auto kind = static_cast<VecKind>(v % (kVectorVariants / 2) / 2);
      const Real* arg = kind == VecTwiddled ? twiddles.data() : &kScale;
      for (std::int64_t count : kColumnCounts) {
        const std::uint64_t d = runEntry(e, ooplace, count, 2 * count + 2, arg,
                                         [r, count](std::int64_t dist) { return (r - 1) * dist + 2 * count; });
        report("vector " + std::to_string(r) + variantName(forward, kinds[kind], ooplace) + " columns " +
                   std::to_string(count),
               d);
      }
    }
  }
}

// Every radix and direction over a full block of L rows and a tail of every size.
void runRow() {
  for (std::size_t i = 0; i < rowTwiddlePassRadices.size(); ++i) {
    const std::int64_t r = rowTwiddlePassRadices[i];
    for (std::int64_t rows = L + 1; rows < 2 * L; ++rows) {
      const auto tailSlots = static_cast<std::int64_t>(tailRowWidth(static_cast<std::uint64_t>(r), L));
      const std::int64_t twiddleScalars = 2 * ((rows / L) * L * (r - 1) + (rows % L) * tailSlots);
      const std::int64_t outStride = 2 * rows + 2;
      for (int forward = 0; forward < 2; ++forward) {
        Buffer twiddles(twiddleScalars, 3), in(2 * r * rows, 1), out((r - 1) * outStride + 2 * rows, 2);
        const RowTwiddlePassFn pass = rowTwiddlePassKernels[2 * i + static_cast<std::size_t>(forward)];
        pass(rows, outStride, twiddles.data(), in.data(), out.data());
        report("row " + std::to_string(r) + (forward ? " fwd" : " bwd") + " rows " + std::to_string(rows),
               digestOf({&out, &in, &twiddles}));
      }
    }
  }
}

// The combine passes of one and of several blocks (the first level of the recursion and the
// ones above it), over one and two registers of columns.
void runCombine() {
  for (std::int64_t blocks : {1, 3}) {
    for (std::int64_t cols : {L, 2 * L}) {
      const std::int64_t stride = 2 * cols * blocks + 2;
      for (int forward = 0; forward < 2; ++forward) {
        Buffer twiddles(30 * (blocks - 1) + 2, 3), data(15 * stride + 2 * cols * blocks, 1);
        const auto combine = forward ? radix16TwiddlePassFwd : radix16TwiddlePassBwd;
        const Real* next = combine(blocks, cols, stride, twiddles.data(), data.data());
        report("combine16" + std::string(forward ? " fwd" : " bwd") + " blocks " + std::to_string(blocks) +
                   " columns " + std::to_string(cols),
               digestOf({&data, &twiddles}, static_cast<std::uint64_t>(next - twiddles.data())));
      }
    }
  }
}

}  // namespace kelo::fft::identity

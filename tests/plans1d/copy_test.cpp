// Copy-through-buffer plans at a 1 MiB element stride: against the exact reference, against the
// cache-blocked plan of the same split on the same data, at every alignment of the data that
// changes the head, group and tail counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "factory/requests.hpp"
#include "factory/twidTableSize.hpp"
#include "kernels/vector/table.hpp"
#include "plans/complex/VecThreePass.hpp"
#include "plans/complex/VecTwoPass.hpp"
#include "tests/plans1d/support.hpp"

namespace kelo::fft::ptest {
namespace {

constexpr std::int64_t kStride = std::int64_t{16384} * V;  // 1 MiB
constexpr int kElement = 2 * sizeof(Real);                  // bytes of one complex value

// Short splits keep the data at a few MiB.
const std::vector<std::vector<std::int32_t>> kLists = {
    {2, 2, 3}, {2, 3, 4}, {3, 2, 3, 2}, {3, 3, 2, 2}};

std::int64_t product(const std::vector<std::int32_t>& list) {
  std::int64_t n = 1;
  for (std::size_t i = 1; i < list.size(); ++i) n *= list[i];
  return n;
}

bool radicesBuilt(const std::vector<std::int32_t>& list) {
  for (std::size_t i = 1; i < list.size(); ++i)
    for (std::size_t k = 0; k < vectorRadices.size(); ++k)
      if (vectorRadices[k] == std::int32_t(list[i]) && !vectorKernels[kVectorVariants * k].inplace)
        return false;
  return true;
}

TwidTable<Real> columnTable(const std::vector<std::int32_t>& list, std::int64_t n) {
  const Dim dim{n, kStride, kStride};
  return unwrittenTable(twidTableSize(1, &dim, kInnerStrided, list.data()));
}

std::unique_ptr<InplaceCC<Real>> copyInplace(const std::vector<std::int32_t>& list, std::int64_t n,
                                             std::int64_t howmany) {
  if (list[0] == 2)
    return std::make_unique<InplaceCCVecTwoPassCopy>(n, kStride, howmany, list.data(), columnTable(list, n));
  return std::make_unique<InplaceCCVecThreePassCopy>(n, kStride, howmany, list.data(), columnTable(list, n));
}
std::unique_ptr<InplaceCC<Real>> blockedInplace(const std::vector<std::int32_t>& list, std::int64_t n,
                                                std::int64_t howmany) {
  if (list[0] == 2)
    return std::make_unique<InplaceCCVecTwoPass>(48, 2048, n, kStride, howmany, 0, list.data(), columnTable(list, n));
  return std::make_unique<InplaceCCVecThreePass>(48, 2048, n, kStride, howmany, 0, list.data(),
                                                 columnTable(list, n));
}
std::unique_ptr<OoplaceCC<Real>> copyOoplace(const std::vector<std::int32_t>& list, std::int64_t n,
                                             std::int64_t ostride, std::int64_t howmany) {
  if (list[0] == 2)
    return std::make_unique<OoplaceCCVecTwoPassCopy>(n, kStride, ostride, howmany, list.data(), columnTable(list, n));
  return std::make_unique<OoplaceCCVecThreePassCopy>(n, kStride, ostride, howmany, list.data(), columnTable(list, n));
}

// Where a buffer of `size` scalars must start inside `store` for its first scalar to lie
// `align` bytes past a 64-byte boundary.
std::size_t offsetFor(const std::vector<Real>& store, int align) {
  std::size_t k = 0;
  while ((reinterpret_cast<std::uintptr_t>(store.data() + k) % 64) != static_cast<std::uintptr_t>(align)) ++k;
  return k;
}

// Head counts 0, L - 1 and the whole batch (data not aligned to one complex value).
const int kAlignments[] = {0, 64 - kElement, int(sizeof(Real))};

TEST(CopyPlans, InPlaceMatchesReferenceAndBlockedPlan) {
  for (const auto& list : kLists) {
    if (!radicesBuilt(list)) continue;
    const std::int64_t n = product(list);
    for (const std::int64_t howmany : {std::int64_t{3}, std::int64_t{L}, std::int64_t{2 * L}, std::int64_t{8 * L + 3}}) {
      const Layout lay{n, howmany, kStride, 2};
      auto copy = copyInplace(list, n, howmany);
      auto blocked = blockedInplace(list, n, howmany);
      EXPECT_EQ(static_cast<std::uint64_t>(4 * L * n), copy->workSize());
      EXPECT_EQ(description(true, n, 'v', howmany), copy->toString());
      for (const int align : kAlignments) {
        const std::string what = "n " + std::to_string(n) + " factors " + std::to_string(list[0]) +
                                 " howmany " + std::to_string(howmany) + " align " + std::to_string(align);
        checkInplace(*copy, lay, 1, what, 0, align);

        // The same bits as the blocked plan, which runs the same kernels on the data in place.
        std::vector<Real> a(lay.extent() + V), b(lay.extent());
        const std::size_t off = offsetFor(a, align);
        for (const Op op : {Op::Forward, Op::BackwardScaled}) {
          fillRandom(a.data() + off, lay, 5);
          fillRandom(b.data(), lay, 5);
          std::vector<Real> w1(copy->workSize()), w2(blocked->workSize());
          if (op == Op::Forward) {
            copy->forward(a.data() + off, w1.data());
            blocked->forward(b.data(), w2.data());
          } else {
            copy->backwardScaled(&kScale, a.data() + off, w1.data());
            blocked->backwardScaled(&kScale, b.data(), w2.data());
          }
          for (std::int64_t t = 0; t < howmany; ++t)
            for (std::int64_t j = 0; j < n; ++j)
              for (int part = 0; part < 2; ++part)
                ASSERT_TRUE(a[off + static_cast<std::size_t>(lay.at(t, j) + part)] ==
                            b[static_cast<std::size_t>(lay.at(t, j) + part)])
                    << what << " " << opName(op) << " transform " << t << " element " << j;
        }
      }
    }
  }
}

TEST(CopyPlans, OutOfPlaceHeadFollowsTheDestination) {
  const std::int64_t ostride = kStride + 3 * V;
  for (const auto& list : kLists) {
    if (!radicesBuilt(list)) continue;
    const std::int64_t n = product(list);
    for (const std::int64_t howmany : {std::int64_t{L - 1}, std::int64_t{8 * L + 3}}) {
      auto copy = copyOoplace(list, n, ostride, howmany);
      const Layout in{n, howmany, kStride, 2}, out{n, howmany, ostride, 2};
      const struct { int src, dst; } aligns[] = {{0, 0}, {int(sizeof(Real)), 64 - kElement}, {64 - kElement, int(sizeof(Real))}};
      for (const auto& a : aligns) {
        const std::string what = "n " + std::to_string(n) + " factors " + std::to_string(list[0]) +
                                 " howmany " + std::to_string(howmany) + " src " + std::to_string(a.src) +
                                 " dst " + std::to_string(a.dst);
        checkOoplace(*copy, in, out, 1, what, 0, a.src, a.dst);
      }
    }
  }
}

// A batch of 0 touches neither the data nor the work, and its scale may be null: the data
// pointers are null, so any access of them faults, and the work is poisoned.
TEST(CopyPlans, EmptyBatchTouchesNothing) {
  const auto& list = kLists[0];
  auto copy = copyInplace(list, product(list), 0);
  auto out = copyOoplace(list, product(list), kStride, 0);
  Guarded<Real> work(static_cast<std::size_t>(std::max<std::uint64_t>(
      {copy->workSize(), out->workSize(), 1})));
  copy->forward(nullptr, work.data());
  out->backwardScaled(nullptr, nullptr, nullptr, work.data());
  EXPECT_TRUE(work.gapsIntact([](std::size_t) { return false; })) << "work written";
}

}  // namespace
}  // namespace kelo::fft::ptest

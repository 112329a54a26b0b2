#pragma once
// Building a plan of rank >= 2 dimensions from its parts: the inner sub-plan over the N0 inner
// blocks of an item (the dimensions from 1 on, the outermost Dim as its batch, the sub-list of
// dimension 1, the whole table), then the column step of each layout. The outermost dimension's
// part of the twiddle table, when the plan has one, lies where outerColumnOffset puts it (behind
// the inner part, or inside it where equal dimensions share one part); while the whole table is
// unwritten its negative first scalar is
// copied there first, so that the column step finds its part unwritten and writes it. A plan
// whose sub-plan or column step cannot be built is not built, and the table's first scalar is
// put back, so that no later plan trusts a part that was never written.
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/TwidLayout.hpp"
#include "factory/FftSeqFactoryCC.hpp"
#include "factory/builders.hpp"
#include "factory/requests.hpp"
#include "factory/twidTableSize.hpp"
#include "plans/complex/itemPlan.hpp"
#include "plans/complex/subPlanSteps.hpp"
#include "plans/complex/twiddles.hpp"

namespace kelo::fft {

using CCFactory = seq::FftSeqFactoryCC<Real>;

// The sub-list behind the outermost one.
inline const std::int32_t* innerList(const std::int32_t* factors) {
  return factors + 1 + factorCount(factors[0]);
}

// Where the outermost dimension's part of the table starts.
inline std::int64_t columnTableOffset(std::uint64_t rank, const Dim* dims,
                                      const std::int32_t* factors) {
  return static_cast<std::int64_t>(outerColumnOffset(rank, dims, kInnerContiguous, factors));
}

class CompositeTable {
 public:
  static constexpr std::int64_t kNoColumnPart = -1;

  CompositeTable(const TwidTable<Real>& twid, std::int64_t columnOffset)
      : table_(twid), offset_(columnOffset), unwritten_(twid && twiddlesUnwritten(twid.get())) {
    if (unwritten_) mark_ = FirstScalar(table_.get());
    if (unwritten_ && offset_ != kNoColumnPart) mark_.restore(table_.get() + offset_);
  }

  // A handle on the whole table, for the inner sub-plan.
  TwidTable<Real> whole() const { return table_; }
  // A handle that shares the table and points at the outermost dimension's part; empty when
  // there is no table.
  TwidTable<Real> columns() const {
    return table_ ? TwidTable<Real>(table_, table_.get() + offset_) : TwidTable<Real>();
  }
  void abandon() const {
    if (unwritten_) mark_.restore(table_.get());
  }

 private:
  TwidTable<Real> table_;
  std::int64_t offset_;
  bool unwritten_;
  FirstScalar mark_;
};

// makeColumns(side, table) gives the column step of one layout (ItemSide), or nothing. Out of
// place the input layout's step is built first.
template <class Plan, class MakeColumns>
std::unique_ptr<PlanInterface<Plan>> composePlan(const CCFactory& factory, std::uint64_t rank,
                                                 const Dim* dims, const Dim& batch,
                                                 const std::int32_t* factors,
                                                 const TwidTable<Real>& twid,
                                                 std::int64_t columnOffset,
                                                 MakeColumns makeColumns) {
  constexpr bool inplace = std::is_same_v<PlanInterface<Plan>, InplaceCC<Real>>;
  const ItemLayout g(rank, dims, batch);
  const CompositeTable table(twid, columnOffset);
  TwidTable<Real> handle = table.whole();
  std::unique_ptr<PlanInterface<Plan>> inner;
  if constexpr (inplace)
    inner = buildInplaceCC<Real>(factory, rank - 1, dims + 1, dims[0], innerList(factors), handle);
  else
    inner = buildOoplaceCC<Real>(factory, rank - 1, dims + 1, dims[0], innerList(factors), handle);
  auto columnsIn = inner ? makeColumns(g.in, table) : std::nullopt;
  if constexpr (inplace) {
    if (columnsIn)
      return std::make_unique<Plan>(
          batch.n, g.idist, SubPlanRows<InplaceCC<Real>>{std::move(inner)}, std::move(*columnsIn));
  } else {
    auto columnsOut = columnsIn ? makeColumns(g.out, table) : std::nullopt;
    if (columnsOut)
      return std::make_unique<Plan>(batch.n, g.idist, g.odist,
                                    SubPlanRows<OoplaceCC<Real>>{std::move(inner)},
                                    std::move(*columnsIn), std::move(*columnsOut));
  }
  table.abandon();
  return nullptr;
}

}  // namespace kelo::fft

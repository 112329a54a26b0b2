#pragma once
// What the multi-dimensional complex plans share: a batch of items, each transformed by a row
// step over its inner dimensions and then, in place on the result, a column step over its
// outermost dimension. The steps are the plan's policies:
//   Rows:    rows.run<Backward>(scale, data, work) in place, rows.run<Backward>(scale, src, dst,
//            work) out of place (backward reading the output layout, writing the input layout);
//            rows.lengths(): the item's lengths as "N0xN1..."; rows.workSize().
//   Columns: columns.run<Backward>(item, work), unscaled, in place; columns.workSize().
// The row step alone scales. Out of place the plan holds one column step per layout: forward
// runs the output layout's on the destination, backward the input layout's.
#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Factory.hpp"
#include "plans/complex/operations.hpp"

namespace kelo::fft {

// The plan interface of a plan class.
template <class Plan>
using PlanInterface =
    std::conditional_t<std::is_base_of_v<InplaceCC<Real>, Plan>, InplaceCC<Real>, OoplaceCC<Real>>;

// "InplaceCC<float32_t>(N0xN1_bH)", a batch count of 0 printed as 1; `family` is the class word.
std::string describeItems(const char* family, const std::string& lengths, std::int64_t howmany);
std::string describeItems(bool inplace, const std::string& lengths, std::int64_t howmany);

// The lengths of a plan whose inner sub-plan describes itself as "...(S2_bS1)": the sub-plan's
// batch S1 is the outermost length, so the plan's lengths read "S1xS2".
std::string outerLengths(const std::string& innerDescription);

// One side of an item of several dimensions, its strides resolved: a zero stride stands for the
// next inner dimension's length times that dimension's resolved stride, the innermost element
// stride for 2.
struct ItemSide {
  std::int64_t outer;       // scalars from one outermost index to the next
  std::vector<Dim> middle;  // the dimensions between the outermost and the innermost, outermost
                            // first, each with this side's resolved stride as its istride
};

// Both sides of an item of rank >= 2 dimensions and the item distances (a zero distance stands
// for N0 outer strides).
struct ItemLayout {
  ItemSide in;
  ItemSide out;
  std::int64_t idist;
  std::int64_t odist;

  ItemLayout(std::uint64_t rank, const Dim* dims, const Dim& batch);
};

template <class Rows, class Columns>
class InplaceItemPlan : public InplaceOperations<InplaceItemPlan<Rows, Columns>> {
 public:
  using ColumnStep = Columns;

  std::uint64_t workSize() const final { return std::max(rows_.workSize(), columns_.workSize()); }
  std::string toString() const final { return describeItems(true, rows_.lengths(), howmany_); }

  template <bool Backward>
  void run(const Real* scale, Real* data, Real* work) const {
    for (std::int64_t t = 0; t < howmany_; ++t) {
      Real* item = data + t * idist_;
      rows_.template run<Backward>(scale, item, work);
      columns_.template run<Backward>(item, work);
    }
  }

  // idist: scalars from one item to the next, resolved.
  InplaceItemPlan(std::int64_t howmany, std::int64_t idist, Rows rows, Columns columns)
      : howmany_(howmany), idist_(idist), rows_(std::move(rows)), columns_(std::move(columns)) {}

 private:
  std::int64_t howmany_;
  std::int64_t idist_;
  Rows rows_;
  Columns columns_;
};

template <class Rows, class Columns>
class OoplaceItemPlan : public OoplaceOperations<OoplaceItemPlan<Rows, Columns>> {
 public:
  using ColumnStep = Columns;

  std::uint64_t workSize() const final {
    return std::max({rows_.workSize(), columnsIn_.workSize(), columnsOut_.workSize()});
  }
  std::string toString() const final { return describeItems(false, rows_.lengths(), howmany_); }

  template <bool Backward>
  void run(const Real* scale, const Real* src, Real* dst, Real* work) const {
    const std::int64_t srcStep = Backward ? odist_ : idist_;
    const std::int64_t dstStep = Backward ? idist_ : odist_;
    const Columns& columns = Backward ? columnsIn_ : columnsOut_;
    for (std::int64_t t = 0; t < howmany_; ++t) {
      Real* item = dst + t * dstStep;
      rows_.template run<Backward>(scale, src + t * srcStep, item, work);
      columns.template run<Backward>(item, work);
    }
  }

  // The column steps of the input and the output layout; the members are destroyed in reverse
  // order: the output layout's first, the rows last.
  OoplaceItemPlan(std::int64_t howmany, std::int64_t idist, std::int64_t odist, Rows rows,
                  Columns columnsIn, Columns columnsOut)
      : howmany_(howmany),
        idist_(idist),
        odist_(odist),
        rows_(std::move(rows)),
        columnsIn_(std::move(columnsIn)),
        columnsOut_(std::move(columnsOut)) {}

 private:
  std::int64_t howmany_;
  std::int64_t idist_;
  std::int64_t odist_;
  Rows rows_;
  Columns columnsIn_;
  Columns columnsOut_;
};

}  // namespace kelo::fft

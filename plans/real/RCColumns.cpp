/*
 * Runs real transforms of two or more dimensions by pairing an inner real plan with a step over
 * the outer dimension. Forward goes through the inner plan and then the column step; backward
 * starts with the column step and ends with the inner plan in place, or with the complex-to-real
 * stage out of place. The column step type decides whether an item is covered by one call or
 * walked row by row, and out of place it also decides the scratch layout and how the stage is
 * called. One scratch buffer serves all passes and is reused for every item.
 */
#include "plans/real/RCColumns.hpp"

#include <algorithm>

#include "plans/complex/itemPlan.hpp"
#include "plans/complex/operationsImpl.hpp"
#include "plans/real/rowPlans.hpp"

namespace kelo::fft {

template <bool Backward>
void RealColumnKernels::run(const Real* scale, Real* item, Real*) const {
  // The scaled kernel is chosen only when a factor is given; forward has none to apply here, as
  // the inner plan took it.
  if constexpr (Backward) (scale ? backwardScaled : backward)(cols, rowStride, scale, item);
  else forward(cols, rowStride, nullptr, item);
}

template <bool Backward>
void RealColumnPlan::run(const Real* scale, Real* item, Real* work) const {
  runSubPlan<Backward>(*plan, scale, item, work);
}

template <class Columns>
InplaceRCColumns<Columns>::InplaceRCColumns(std::int64_t howmany, std::int64_t idist,
                                  std::unique_ptr<InplaceRC<Real>> inner, Columns columns)
    : howmany_(howmany), idist_(idist), inner_(std::move(inner)), columns_(std::move(columns)) {}

template <class Columns>
std::uint64_t InplaceRCColumns<Columns>::workSize() const {
  // Neither pass leaves anything in the scratch for the other, so they can use the same space.
  return std::max(inner_->workSize(), columns_.workSize());
}

template <class Columns>
std::string InplaceRCColumns<Columns>::toString() const {
  return describeItems("InplaceRC", outerLengths(inner_->toString()), howmany_);
}

// Forward: the inner sub-plan (scaled), then the columns; backward: the columns (scaled), then
// the inner sub-plan.
template <class Columns>
template <bool Backward>
void InplaceRCColumns<Columns>::run(const Real* scale, Real* data, Real* work) const {
  for (std::int64_t t = 0; t < howmany_; ++t) {
    Real* item = data + t * idist_;
    if constexpr (Backward) {
      columns_.template run<true>(scale, item, work);
      inner_->backward(item, work);
    } else {
      runSubPlan<false>(*inner_, scale, item, work);
      // Null keeps the factor from being applied a second time after the inner plan.
      columns_.template run<false>(nullptr, item, work);
    }
  }
}

void OoplaceRealColumnKernels::runForward(Real* item, Real*) const {
  // Covers the columns 0 to h together, in place on the destination, so forward needs no
  // lastColumn.
  forward(h + 1, outStride, nullptr, item);
}

void OoplaceRealColumnKernels::runBackward(const Real* scale, const Real* src, Real* dst,
                                           Real* lastColumn, Real*) const {
  // item and src may be a whole item or, when walked, a single row position; the offsets below are
  // relative to that start either way.
  const OoplaceKernel kernel = scale ? backwardScaled : backward;
  kernel(h, outStride, inStride, scale, src, dst);
  // Reads value h of each source row, 2h scalars in, and writes the values contiguously, one
  // complex value being 2 scalars. For h = 4 the read begins at scalar 8.
  kernel(1, outStride, 2, scale, src + 2 * h, lastColumn);
}

std::uint64_t OoplaceRealColumnPlans::backwardWorkSize() const {
  // Leaves out the forward plan, which reports its need separately: only the backward need has to
  // be placed behind the lastColumn reserve.
  return std::max(dataPlan->workSize(), lastColumnPlan->workSize());
}

void OoplaceRealColumnPlans::runForward(Real* item, Real* work) const {
  forwardPlan->forward(item, work);
}

void OoplaceRealColumnPlans::runBackward(const Real* scale, const Real* src, Real* dst,
                                         Real* lastColumn, Real* work) const {
  // The two plans write to separate places, the destination rows and lastColumn, and use the
  // scratch in turn.
  runSubPlan<true>(*dataPlan, scale, src, dst, work);
  runSubPlan<true>(*lastColumnPlan, scale, src + lastColumnOffset, lastColumn, work);
}

template <class Columns>
OoplaceRCColumns<Columns>::OoplaceRCColumns(std::int64_t lastColumnSize, std::int64_t howmany,
                                  std::int64_t idist, std::int64_t odist,
                                  std::unique_ptr<OoplaceRC<Real>> inner, Columns columns,
                                  std::unique_ptr<C2rPlan<Real>> stage)
    : lastColumnSize_(lastColumnSize),
      howmany_(howmany),
      idist_(idist),
      odist_(odist),
      inner_(std::move(inner)),
      columns_(std::move(columns)),
      stage_(std::move(stage)) {}

namespace {

// False for a step that covers the item in one call; the specialization below picks out the walked
// steps, whatever step they wrap.
template <class Columns>
constexpr bool kWalked = false;
template <class Step>
constexpr bool kWalked<OoplaceRealRowsWalked<Step>> = true;

}  // namespace

// Forward uses the scratch from its start, backward behind the lastColumn reserve; two
// dimensions keep the reserve in front of every part.
template <class Columns>
std::uint64_t OoplaceRCColumns<Columns>::workSize() const {
  const auto reserve = static_cast<std::uint64_t>(lastColumnSize_);
  const std::uint64_t inner = inner_->workSize(), forward = columns_.forwardWorkSize();
  const std::uint64_t backward = std::max(columns_.backwardWorkSize(), stage_->workSize());
  // With a reserve of 64 and needs of 100 for inner, 20 for forward and 30 for backward, the
  // walked result is max(100, 20, 94) = 100, while the other branch gives 64 + 100 = 164.
  if constexpr (kWalked<Columns>) return std::max({inner, forward, reserve + backward});
  else return reserve + std::max({inner, forward, backward});
}

template <class Columns>
std::string OoplaceRCColumns<Columns>::toString() const {
  return describeItems("OoplaceRC", outerLengths(inner_->toString()), howmany_);
}

// Backward: the outer dimension from the source into the destination and lastColumn (scaled),
// then the stage: the rows alone after two dimensions; after more, also the middle dimensions of
// the data and of lastColumn, whose first item transforms the lastColumn values of all items.
template <class Columns>
template <bool Backward>
void OoplaceRCColumns<Columns>::run(const Real* scale, const Real* src, Real* dst,
                                    Real* work) const {
  for (std::int64_t t = 0; t < howmany_; ++t) {
    if constexpr (Backward) {
      Real* item = dst + t * idist_;
      // Everything before rest belongs to lastColumn, which the column step fills and the stage
      // reads, so both get only rest as their free scratch.
      Real* const rest = work + lastColumnSize_;
      columns_.runBackward(scale, src + t * odist_, item, work, rest);
      // Reads what the column step left in item and lastColumn, so it must follow that call and
      // precede the next item, which reuses lastColumn.
      stage_->execute(kWalked<Columns> ? 2 : 0, item, work, rest);
    } else {
      Real* item = dst + t * odist_;
      // Forward holds no values in the scratch between steps, so both get it from the start. The
      // source is stepped by the real-side distance idist.
      runSubPlan<false>(*inner_, scale, src + t * idist_, item, work);
      columns_.runForward(item, work);
    }
  }
}

// Placement is pasted into the class names, so Ooplace yields OoplaceRCColumns, OoplaceOperations
// and OoplaceRC. A column type with a comma in its template arguments would be split into two
// macro arguments.
#define KELO_REAL_COLUMNS(Placement, Columns)   \
  template class Placement##RCColumns<Columns>; \
  template class Placement##Operations<Placement##RCColumns<Columns>, Placement##RC<Real>>;
// Expands the same list as the header's extern declarations, so a step added there is also
// instantiated here.
KELO_REAL_COLUMN_STEPS(KELO_REAL_COLUMNS)
#undef KELO_REAL_COLUMNS

}  // namespace kelo::fft

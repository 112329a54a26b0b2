/*
 * Runs two-dimensional real transforms item by item, as a row pass and a column pass whose order
 * flips with the direction. The Columns parameter supplies the column pass, either by direct
 * kernel calls or through sub-plans, behind the same run functions. Both passes share one scratch
 * buffer; out of place, backward also keeps a column of values at its front, which the column pass
 * fills and the stage then consumes. The scale factor goes to whichever pass runs first, and the
 * second runs unscaled.
 */
#include "plans/real/RC2d.hpp"

#include <algorithm>

#include "plans/complex/itemPlan.hpp"
#include "plans/complex/operationsImpl.hpp"
#include "plans/real/rowPlans.hpp"

namespace kelo::fft {

template <bool Backward>
void RealColumnKernels::run(const Real* scale, Real* item, Real*) const {
  // A null scale selects the plain backward kernel. Forward passes null because the rows have
  // already applied the factor.
  if constexpr (Backward) (scale ? backwardScaled : backward)(cols, rowStride, scale, item);
  else forward(cols, rowStride, nullptr, item);
}

template <bool Backward>
void RealColumnPlan::run(const Real* scale, Real* item, Real* work) const {
  runSubPlan<Backward>(*plan, scale, item, work);
}

template <class Columns>
InplaceRC2d<Columns>::InplaceRC2d(std::int64_t howmany, std::int64_t idist,
                                  std::unique_ptr<InplaceRC<Real>> rows, Columns columns)
    : howmany_(howmany), idist_(idist), rows_(std::move(rows)), columns_(std::move(columns)) {}

template <class Columns>
std::uint64_t InplaceRC2d<Columns>::workSize() const {
  // The passes run one after the other and keep nothing in the scratch between them, so the larger
  // need covers both.
  return std::max(rows_->workSize(), columns_.workSize());
}

template <class Columns>
std::string InplaceRC2d<Columns>::toString() const {
  return describeItems("InplaceRC", outerLengths(rows_->toString()), howmany_);
}

// Forward: the rows (scaled), then the columns; backward: the columns (scaled), then the rows.
template <class Columns>
template <bool Backward>
void InplaceRC2d<Columns>::run(const Real* scale, Real* data, Real* work) const {
  for (std::int64_t t = 0; t < howmany_; ++t) {
    Real* item = data + t * idist_;
    if constexpr (Backward) {
      // The columns must come first here: the row pass turns half-spectra into real rows, after
      // which there are no complex columns left to transform.
      columns_.template run<true>(scale, item, work);
      rows_->backward(item, work);
    } else {
      runSubPlan<false>(*rows_, scale, item, work);
      columns_.template run<false>(nullptr, item, work);
    }
  }
}

void OoplaceRealColumnKernels::runForward(Real* item, Real*) const {
  // All h + 1 columns fit in one call, since the destination rows are half-spectrum rows in this
  // direction.
  forward(h + 1, outStride, nullptr, item);
}

void OoplaceRealColumnKernels::runBackward(const Real* scale, const Real* src, Real* dst,
                                           Real* lastColumn, Real*) const {
  const OoplaceKernel kernel = scale ? backwardScaled : backward;
  // Column h is kept out of the destination because a tightly packed real row may have no room for
  // it: with N1 = 8, h = 4 and values 0 to 3 already fill the 8 scalars, so a fifth would land in
  // the next row.
  kernel(h, outStride, inStride, scale, src, dst);
  // Column h starts 2h scalars into a source row. The output stride of 2 scalars packs its values
  // one after another in lastColumn.
  kernel(1, outStride, 2, scale, src + 2 * h, lastColumn);
}

std::uint64_t OoplaceRealColumnPlans::workSize() const {
  // Covers both directions with one figure; the two backward plans run in turn and can share the
  // same scratch.
  return std::max(
      {forwardPlan->workSize(), dataPlan->workSize(), lastColumnPlan->workSize()});
}

void OoplaceRealColumnPlans::runForward(Real* item, Real* work) const {
  forwardPlan->forward(item, work);
}

void OoplaceRealColumnPlans::runBackward(const Real* scale, const Real* src, Real* dst,
                                         Real* lastColumn, Real* work) const {
  runSubPlan<true>(*dataPlan, scale, src, dst, work);
  runSubPlan<true>(*lastColumnPlan, scale, src + lastColumnOffset, lastColumn, work);
}

template <class Columns>
OoplaceRC2d<Columns>::OoplaceRC2d(std::int64_t lastColumnSize, std::int64_t howmany,
                                  std::int64_t idist, std::int64_t odist,
                                  std::unique_ptr<OoplaceRC<Real>> rows, Columns columns,
                                  std::unique_ptr<C2rPlan<Real>> stage)
    : lastColumnSize_(lastColumnSize),
      howmany_(howmany),
      idist_(idist),
      odist_(odist),
      rows_(std::move(rows)),
      columns_(std::move(columns)),
      stage_(std::move(stage)) {}

template <class Columns>
std::uint64_t OoplaceRC2d<Columns>::workSize() const {
  // The reserve is added rather than included in the maximum because lastColumn must survive while
  // the column pass and the stage use the scratch behind it.
  return static_cast<std::uint64_t>(lastColumnSize_) +
         std::max({rows_->workSize(), columns_.workSize(), stage_->workSize()});
}

template <class Columns>
std::string OoplaceRC2d<Columns>::toString() const {
  return describeItems("OoplaceRC", outerLengths(rows_->toString()), howmany_);
}

// Backward: the outer dimension from the source into the destination and lastColumn (scaled),
// then the stage's rows in the destination.
template <class Columns>
template <bool Backward>
void OoplaceRC2d<Columns>::run(const Real* scale, const Real* src, Real* dst, Real* work) const {
  for (std::int64_t t = 0; t < howmany_; ++t) {
    if constexpr (Backward) {
      // idist belongs to the real side and odist to the half-spectrum side, so backward steps the
      // source by odist and the destination by idist.
      Real* item = dst + t * idist_;
      Real* const rest = work + lastColumnSize_;
      columns_.runBackward(scale, src + t * odist_, item, work, rest);
      // Has to finish before the next item, whose column pass overwrites the same lastColumn
      // values.
      stage_->execute(0, item, work, rest);
    } else {
      Real* item = dst + t * odist_;
      runSubPlan<false>(*rows_, scale, src + t * idist_, item, work);
      columns_.runForward(item, work);
    }
  }
}

// The member templates are defined only in this file, so each column type needs its instantiation
// here to match the extern declarations in the header.
template class InplaceRC2d<RealColumnKernels>;
template class InplaceRC2d<RealColumnPlan>;
template class OoplaceRC2d<OoplaceRealColumnKernels>;
template class OoplaceRC2d<OoplaceRealColumnPlans>;
template class InplaceOperations<InplaceRC2d<RealColumnKernels>, InplaceRC<Real>>;
template class InplaceOperations<InplaceRC2d<RealColumnPlan>, InplaceRC<Real>>;
template class OoplaceOperations<OoplaceRC2d<OoplaceRealColumnKernels>, OoplaceRC<Real>>;
template class OoplaceOperations<OoplaceRC2d<OoplaceRealColumnPlans>, OoplaceRC<Real>>;

}  // namespace kelo::fft

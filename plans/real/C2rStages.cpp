/*
 * Finishes a backward real transform in place, from the outermost remaining dimension inwards. A
 * column stage transforms the stored last column and the data columns of an item, then calls its
 * child on that item, until a one-dimensional stage turns the half-spectrum rows into real rows.
 * The stages share one scratch array, which holds nothing that must survive from one sub-plan call
 * to the next except the paired rows' complex sequence.
 */
#include "plans/real/C2rStages.hpp"

#include <algorithm>

#include "plans/complex/loopNest.hpp"
#include "plans/complex/twiddles.hpp"
#include "plans/real/halfLengthRows.hpp"
#include "plans/real/pairedRows.hpp"

namespace kelo::fft {
namespace {

// The default odist of 2 is one complex value, as each row has a single entry in the last column.
StageBatch rowBatch(std::int64_t howmany, std::int64_t idist, std::int64_t odist,
                    std::int64_t n) {
  return {howmany, idist == 0 ? n : idist, odist == 0 ? 2 : odist};
}

}  // namespace

C2rPaired::C2rPaired(std::int64_t n, std::int64_t howmany, std::int64_t idist,
                     std::int64_t odist, std::unique_ptr<InplaceCC<Real>> sub)
    : n_(n),
      workOffset_(wholeVectors(2 * n)),
      batch_(rowBatch(howmany, idist, odist, n)),
      sub_(std::move(sub)) {}

// The sub-plan's scratch starts behind the complex sequence, so the two sizes add up. With n = 5
// and V = 16, the 10 scalars round up to 16.
std::uint64_t C2rPaired::workSize() const {
  return static_cast<std::uint64_t>(workOffset_) + sub_->workSize();
}

void C2rPaired::execute(std::int32_t, Real* data, Real* lastColumn, Real* work) const {
  Real* const z = work;
  Real* const subWork = work + workOffset_;
  const StageBatch& s = batch_;
  std::int64_t b = 0;
  // Five rows run as the pairs 0, 1 and 2, 3, and row 4 is left for the branch below. Both spectra
  // are merged into z before either row is overwritten with real values.
  for (; b + 2 <= s.howmany; b += 2) {
    Real* x = data + b * s.idist;
    Real* y = x + s.idist;
    const Real* lastX = lastColumn + b * s.odist;
    mergeTwoSpectraSplit(n_, x, lastX, y, lastX + s.odist, z);
    sub_->backward(z, subWork);
    unpackTwoRealRows(n_, z, x, y);
  }
  if (b < s.howmany) {
    Real* x = data + b * s.idist;
    expandSpectrumSplit(n_, x, lastColumn + b * s.odist, z);
    sub_->backward(z, subWork);
    unpackRealRow(n_, z, x);
  }
}

C2rHalfLength::C2rHalfLength(std::int64_t m, std::int64_t howmany, std::int64_t idist,
                             std::int64_t odist, TwidTable<Real> realTwiddles,
                             std::unique_ptr<InplaceCC<Real>> sub)
    : m_(m),
      batch_(rowBatch(howmany, idist, odist, 2 * m)),
      realTwiddles_(std::move(realTwiddles)),
      sub_(std::move(sub)) {}

void C2rHalfLength::execute(std::int32_t, Real* data, Real* lastColumn, Real* work) const {
  const StageBatch& s = batch_;
  for (std::int64_t b = 0; b < s.howmany; ++b) {
    Real* row = data + b * s.idist;
    // This must come first: it folds the separate last value into the row, which the sub-plan then
    // transforms as m complex values.
    halfLengthPreprocessSplit(m_, realTwiddles_.get(), row, lastColumn + b * s.odist);
    sub_->backward(row, work);
  }
}

// The two plans run one after the other on the same scratch, so the larger need is enough.
std::uint64_t C2rColumnPlans::workSize() const {
  return std::max(dataPlan->workSize(), lastColumnPlan->workSize());
}

template <class Columns, StageShape Shape>
C2rColumns<Columns, Shape>::C2rColumns(std::vector<Dim> middle, StageBatch batch, Columns columns,
                                       std::unique_ptr<C2rPlan<Real>> child)
    : middle_(std::move(middle)),
      batch_(batch),
      columns_(std::move(columns)),
      child_(std::move(child)) {}

template <class Columns, StageShape Shape>
std::uint64_t C2rColumns<Columns, Shape>::workSize() const {
  return std::max(columns_.workSize(), child_->workSize());
}

template <class Columns, StageShape Shape>
void C2rColumns<Columns, Shape>::execute(std::int32_t flag, Real* data, Real* lastColumn,
                                         Real* work) const {
  const Dim* first = middle_.data();
  const Dim* last = first + middle_.size();
  for (std::int64_t b = 0; b < batch_.howmany; ++b) {
    Real* item = data + b * batch_.idist;
    Real* part = lastColumn + b * batch_.odist;
    if (transformsLastColumn(flag, b)) {
      if constexpr (Shape == StageShape::Strided)
        loopNest<Stepped::Out>(first, last, part, [&](Real* p) { columns_.lastColumn(p, work); });
      else columns_.lastColumn(part, work);
    }
    if constexpr (Shape == StageShape::TwoD)
      columns_.data(item, work);
    else
      loopNest<Stepped::In>(first, last, item, [&](Real* p) { columns_.data(p, work); });
    // The child comes last because it replaces the half-spectrum rows by real ones. Flag 2 becomes
    // 1 for the first item and 0 for later ones; flags 0 and 1 reach every item unchanged.
    child_->execute(b == 0 ? (flag + 1) >> 1 : flag & 1, item, part, work);
  }
}

// The member bodies are visible only here, so a new pairing of columns and shape needs its own
// line here.
template class C2rColumns<C2rColumnKernel, StageShape::TwoD>;
template class C2rColumns<C2rColumnPlans, StageShape::TwoD>;
template class C2rColumns<C2rColumnKernel, StageShape::Packed>;
template class C2rColumns<C2rColumnPlans, StageShape::Packed>;
template class C2rColumns<C2rColumnPlans, StageShape::Strided>;

}  // namespace kelo::fft

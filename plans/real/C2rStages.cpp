#include "plans/real/C2rStages.hpp"

#include <algorithm>

#include "plans/complex/twiddles.hpp"
#include "plans/real/halfLengthRows.hpp"
#include "plans/real/pairedRows.hpp"

namespace kelo::fft {
namespace {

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

std::uint64_t C2rPaired::workSize() const {
  return static_cast<std::uint64_t>(workOffset_) + sub_->workSize();
}

void C2rPaired::execute(std::int32_t, Real* data, Real* lastColumn, Real* work) const {
  Real* const z = work;
  Real* const subWork = work + workOffset_;
  const StageBatch& s = batch_;
  std::int64_t b = 0;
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
    halfLengthPreprocessSplit(m_, realTwiddles_.get(), row, lastColumn + b * s.odist);
    sub_->backward(row, work);
  }
}

std::uint64_t C2rColumnPlans::workSize() const {
  return std::max(dataPlan->workSize(), lastColumnPlan->workSize());
}

template <class Columns>
C2r2d<Columns>::C2r2d(StageBatch batch, Columns columns, std::unique_ptr<C2rPlan<Real>> child)
    : batch_(batch), columns_(std::move(columns)), child_(std::move(child)) {}

template <class Columns>
std::uint64_t C2r2d<Columns>::workSize() const {
  return std::max(columns_.workSize(), child_->workSize());
}

template <class Columns>
void C2r2d<Columns>::execute(std::int32_t flag, Real* data, Real* lastColumn, Real* work) const {
  for (std::int64_t b = 0; b < batch_.howmany; ++b) {
    Real* item = data + b * batch_.idist;
    Real* part = lastColumn + b * batch_.odist;
    if (transformsLastColumn(flag, b)) columns_.lastColumn(part, work);
    columns_.data(item, work);
    child_->execute(0, item, part, work);
  }
}

template class C2r2d<C2rColumnKernel>;
template class C2r2d<C2rColumnPlans>;

}  // namespace kelo::fft

/*
 * Loads one or two rows into the sequence z at the start of the scratch, runs the in-place
 * sub-plan over it, then writes the results to the output rows. Each pass refills z, so passes
 * carry nothing over. The plan constructors at the end resolve zero distances before passing them
 * to their row-plan bases.
 */
#include "plans/real/Paired.hpp"

#include "plans/complex/operationsImpl.hpp"
#include "plans/complex/twiddles.hpp"
#include "plans/real/pairedRows.hpp"

namespace kelo::fft {
namespace {

// Two scalars for each of the floor(n/2) + 1 complex values, for either parity: n = 8 gives 9 + 1
// = 10, n = 7 gives 7 + 1 = 8.
std::int64_t spectrumScalars(std::int64_t n) { return (n | 1) + 1; }

}  // namespace

PairedRows::PairedRows(std::int64_t n, std::unique_ptr<InplaceCC<Real>> sub)
    : n_(n), workOffset_(wholeVectors(2 * n)), sub_(std::move(sub)) {}

std::uint64_t PairedRows::workSize() const {
  // A sum, not a maximum: z holds live data while the sub-plan works in its own scratch behind it.
  return static_cast<std::uint64_t>(workOffset_) + sub_->workSize();
}

template <bool Backward>
void PairedRows::run(const Real* scale, std::int64_t howmany, const Real* in,
                     std::int64_t inDist, Real* out, std::int64_t outDist, Real* work) const {
  Real* const z = work;
  Real* const subWork = work + workOffset_;
  std::int64_t r = 0;
  // With howmany = 5 the pairs start at r = 0 and 2, leaving r = 4 for the single-row branch;
  // howmany = 0 enters neither.
  for (; r + 2 <= howmany; r += 2) {
    const Real* x = in + r * inDist;
    const Real* y = x + inDist;
    Real* u = out + r * outDist;
    Real* v = u + outDist;
    if constexpr (Backward) {
      mergeTwoSpectra(n_, x, y, z);
      runSubPlan<true>(*sub_, scale, z, subWork);
      unpackTwoRealRows(n_, z, u, v);
    } else {
      packTwoRealRows(n_, x, y, z);
      runSubPlan<false>(*sub_, scale, z, subWork);
      splitTwoSpectra(n_, z, u, v);
    }
  }
  if (r < howmany) {
    const Real* x = in + r * inDist;
    Real* u = out + r * outDist;
    if constexpr (Backward) {
      expandSpectrum(n_, x, z);
      runSubPlan<true>(*sub_, scale, z, subWork);
      unpackRealRow(n_, z, u);
    } else {
      packRealRow(n_, x, z);
      runSubPlan<false>(*sub_, scale, z, subWork);
      copyHalfSpectrum(n_, z, u);
    }
  }
}

template class InplaceRealRows<PairedRows>;
template class OoplaceRealRows<PairedRows>;
template class InplaceOperations<InplaceRealRows<PairedRows>, InplaceRC<Real>>;
template class OoplaceOperations<OoplaceRealRows<PairedRows>, OoplaceRC<Real>>;

// In place one distance serves both real and half-spectrum rows, so the default must fit the
// longer one.
InplaceRCPaired::InplaceRCPaired(std::int64_t n, std::int64_t howmany, std::int64_t idist,
                                 std::unique_ptr<InplaceCC<Real>> sub)
    : InplaceRealRows(PairedRows(n, std::move(sub)), howmany,
                      idist == 0 ? spectrumScalars(n) : idist) {}

OoplaceRCPaired::OoplaceRCPaired(std::int64_t n, std::int64_t howmany, std::int64_t idist,
                                 std::int64_t odist, std::unique_ptr<InplaceCC<Real>> sub)
    : OoplaceRealRows(PairedRows(n, std::move(sub)), howmany, idist == 0 ? n : idist,
                      odist == 0 ? spectrumScalars(n) : odist) {}

}  // namespace kelo::fft

// A table of plans of every class, each built as a host builds it (prepare, a table marked
// unwritten, make) and run in all four operations on small fixed inputs. The copy-through-buffer
// classes are built directly: the factory picks them only for strides of a mebibyte and more.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "core/Configuration.hpp"
#include "factory/FftSeqFactoryCC.hpp"
#include "plans/complex/VecThreePass.hpp"
#include "plans/complex/VecTwoPass.hpp"
#include "tests/identity/src/support.hpp"

namespace kelo::fft::identity {
namespace {

using CCFactory = seq::FftSeqFactoryCC<Real>;

enum class Build { Factory, Copy };

struct PlanCase {
  const char* expected;  // the class of the plan
  bool inplace;
  Dim dim;    // length and element strides, in and out
  Dim batch;  // count and distances, in and out
  Build build = Build::Factory;
  std::int64_t offset = 0;  // scalars from a 64-byte boundary to the data
};

// Columns of the vector-mode cases: full register groups and a masked rest.
constexpr std::int64_t kH = L + 3, kS = 2 * kH;
// The copy-through-buffer cases: data one complex value past a 64-byte boundary, so that a few
// transforms run before the first group, groups of L through the buffer, and a rest after them.
constexpr std::int64_t kCopyH = 3 * L + 2, kCopyS = 4 * V;

const PlanCase kCases[] = {
    // Packed: batched whole-transform kernels, two- and three-pass, radix-16 recursions of one
    // and two levels, chirp-z.
    {"InplaceCCDirect", true, {16, 2, 2}, {3, 34, 34}},
    {"OoplaceCCDirect", false, {16, 2, 2}, {3, 34, 36}},
    {"InplaceCCTwoPass", true, {49, 2, 2}, {3, 100, 100}},
    {"OoplaceCCTwoPass", false, {49, 2, 2}, {3, 100, 102}},
    {"InplaceCCThreePass", true, {343, 2, 2}, {2, 690, 690}},
    {"OoplaceCCThreePass", false, {343, 2, 2}, {2, 690, 692}},
    {"InplaceCCRadix16", true, {10240, 2, 2}, {1, 20480, 20480}},
    {"OoplaceCCRadix16", false, {10240, 2, 2}, {1, 20480, 20480}},
    {"InplaceCCRadix16", true, {65536, 2, 2}, {1, 131072, 131072}},
    {"OoplaceCCRadix16", false, {65536, 2, 2}, {1, 131072, 131072}},
    {"InplaceCCBluestein", true, {17, 2, 2}, {3, 36, 36}},
    {"OoplaceCCBluestein", false, {17, 2, 2}, {3, 36, 38}},
    // Vector mode: columns of interleaved transforms, or transforms spread apart; radix-16
    // recursions of one level and of two (one in the half-precision build).
    {"InplaceCCVecDirect", true, {7, kS, kS}, {kH, 2, 2}},
    {"OoplaceCCVecDirect", false, {7, kS, kS + 2}, {kH, 2, 2}},
    {"InplaceCCVecDirectStrided", true, {7, 6, 6}, {5, 50, 50}},
    {"OoplaceCCVecDirectStrided", false, {7, 6, 8}, {5, 50, 60}},
    {"InplaceCCVecTwoPass", true, {49, kS, kS}, {kH, 2, 2}},
    {"OoplaceCCVecTwoPass", false, {49, kS, kS + 2}, {kH, 2, 2}},
    {"InplaceCCVecThreePass", true, {343, kS, kS}, {kH, 2, 2}},
    {"OoplaceCCVecThreePass", false, {343, kS, kS + 2}, {kH, 2, 2}},
    {"InplaceCCVecRadix16", true, {10240, kS, kS}, {kH, 2, 2}},
    {"OoplaceCCVecRadix16", false, {10240, kS, kS + 2}, {kH, 2, 2}},
    {"InplaceCCVecRadix16", true, {32768, 4, 4}, {1, 2, 2}},
    {"OoplaceCCVecRadix16", false, {32768, 4, 2}, {1, 2, 2}},
    {"InplaceCCVecBluestein", true, {17, kS, kS}, {kH, 2, 2}},
    {"OoplaceCCVecBluestein", false, {17, kS, kS + 2}, {kH, 2, 2}},
    {"InplaceCCVecTwoPassCopy", true, {49, kCopyS, kCopyS}, {kCopyH, 2, 2}, Build::Copy, 2},
    {"OoplaceCCVecTwoPassCopy", false, {49, kCopyS, kCopyS}, {kCopyH, 2, 2}, Build::Copy, 2},
    {"InplaceCCVecThreePassCopy", true, {343, kCopyS, kCopyS}, {kCopyH, 2, 2}, Build::Copy, 2},
    {"OoplaceCCVecThreePassCopy", false, {343, kCopyS, kCopyS}, {kCopyH, 2, 2}, Build::Copy, 2},
};

const char* const kOpNames[] = {"forward", "backward", "forwardScaled", "backwardScaled"};
const Real kScale = Real(0.75);

// Scalars that a batch spans on its input or output side.
std::int64_t extent(const PlanCase& c, bool out) {
  const std::int64_t stride = out ? c.dim.ostride : c.dim.istride;
  const std::int64_t dist = out ? c.batch.ostride : c.batch.istride;
  return (c.batch.n - 1) * dist + (c.dim.n - 1) * stride + 2;
}

std::string caseName(const PlanCase& c) {
  auto text = [](const Dim& d) {
    return std::to_string(d.n) + " " + std::to_string(d.istride) + " " + std::to_string(d.ostride);
  };
  return "plan " + std::string(c.expected) + " dim " + text(c.dim) + " batch " + text(c.batch) +
         (c.offset > 0 ? " offset " + std::to_string(c.offset) : "");
}

std::string className(const std::type_info& type) {
  int status = 0;
  char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  const std::string name = status == 0 ? text : type.name();
  std::free(text);
  const std::size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

// A table of `size` scalars whose first scalar marks it unwritten; none for size 0.
TwidTable<Real> unwrittenTable(std::uint64_t size) {
  if (size == 0) return {};
  TwidTable<Real> t(new Real[size]());
  t[0] = Real(-1);
  return t;
}

// Operation op of a plan: forward, backward, then the two scaled ones.
template <class Plan, class... Args>
void apply(const Plan& plan, int op, Args... args) {
  switch (op) {
    case 0: plan.forward(args...); break;
    case 1: plan.backward(args...); break;
    case 2: plan.forwardScaled(&kScale, args...); break;
    default: plan.backwardScaled(&kScale, args...); break;
  }
}

// Each operation on fresh input; out of place forward goes from the input side to the output
// side, backward the reverse.
void runOps(const InplaceCC<Real>& plan, const PlanCase& c) {
  for (int op = 0; op < 4; ++op) {
    Buffer data(extent(c, false), 1, c.offset), work(plan.workSize(), Buffer::Zeroed{});
    apply(plan, op, data.data(), work.data());
    report(caseName(c) + " " + kOpNames[op], digestOf({&data}));
  }
}
void runOps(const OoplaceCC<Real>& plan, const PlanCase& c) {
  for (int op = 0; op < 4; ++op) {
    const bool backward = op % 2 == 1;
    Buffer src(extent(c, backward), 1, c.offset), dst(extent(c, !backward), 2, c.offset),
        work(plan.workSize(), Buffer::Zeroed{});
    apply(plan, op, src.data(), dst.data(), work.data());
    report(caseName(c) + " " + kOpNames[op], digestOf({&dst, &src}));
  }
}

// The plan of a case, built as a host builds it, or the copy-through-buffer plan of its factor
// list (two or three factors).
template <class Plan>
std::unique_ptr<Plan> build(CCFactory& factory, const PlanCase& c) {
  constexpr bool inplace = std::is_same_v<Plan, InplaceCC<Real>>;
  FactorList f;
  TwidTable<Real> twid;
  if constexpr (inplace) twid = unwrittenTable(factory.prepareInplace(1, &c.dim, false, f, twid));
  else twid = unwrittenTable(factory.prepareOoplace(1, &c.dim, false, f, twid));
  const Dim& d = c.dim;
  if constexpr (inplace) {
    if (c.build == Build::Factory) return factory.makeInplace(1, &d, c.batch, false, f.data(), twid);
    if (f[0] == 2) return std::make_unique<InplaceCCVecTwoPassCopy>(d.n, d.istride, c.batch.n, f.data(), twid);
    return std::make_unique<InplaceCCVecThreePassCopy>(d.n, d.istride, c.batch.n, f.data(), twid);
  } else {
    if (c.build == Build::Factory) return factory.makeOoplace(1, &d, c.batch, false, f.data(), twid);
    if (f[0] == 2)
      return std::make_unique<OoplaceCCVecTwoPassCopy>(d.n, d.istride, d.ostride, c.batch.n, f.data(), twid);
    return std::make_unique<OoplaceCCVecThreePassCopy>(d.n, d.istride, d.ostride, c.batch.n, f.data(), twid);
  }
}

// Runs the plan of a case; fails the run when the request gives no plan or one of another class
// than the case is there for.
template <class Plan>
void runCase(CCFactory& factory, const PlanCase& c) {
  const std::unique_ptr<Plan> plan = build<Plan>(factory, c);
  const std::string got = plan ? className(typeid(*plan)) : "no plan";
  if (got != c.expected) fail(caseName(c) + ": the request gives " + got);
  else runOps(*plan, c);
}

}  // namespace

void runPlans() {
  Configuration config;  // fixed cache sizes, so that blocking does not depend on the machine
  config.set(Parameter::L1DataCacheKiB, 48);
  config.set(Parameter::L2DataCacheKiB, 2048);
  CCFactory factory(config);
  for (const PlanCase& c : kCases) {
    if (c.inplace) runCase<InplaceCC<Real>>(factory, c);
    else runCase<OoplaceCC<Real>>(factory, c);
  }
}

}  // namespace kelo::fft::identity

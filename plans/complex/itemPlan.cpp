/*
 * Resolves the default strides and distances of multi-dimensional items, separately for input and
 * output, and builds the text that describes such plans.
 */
#include "plans/complex/itemPlan.hpp"

namespace kelo::fft {
namespace {

// Needs rank >= 2; at rank 2 the middle list is empty.
ItemSide resolveSide(std::uint64_t rank, const Dim* dims, std::int64_t Dim::*stride) {
  ItemSide side{0, std::vector<Dim>(dims + 1, dims + rank - 1)};
  std::int64_t inner = dims[rank - 1].*stride != 0 ? dims[rank - 1].*stride : 2;
  std::int64_t innerLength = dims[rank - 1].n;
  // Runs from the inside out because a zero stride means the next inner length times its resolved
  // stride. Lengths 4x8x16 with all strides 0 give 2, then 32, then 256 for the outermost, and a
  // default distance of 1024.
  for (auto d = side.middle.rbegin(); d != side.middle.rend(); ++d) {
    const std::int64_t given = (*d).*stride;
    inner = given != 0 ? given : innerLength * inner;
    innerLength = d->n;
    d->istride = d->ostride = inner;
  }
  side.outer = dims[0].*stride != 0 ? dims[0].*stride : innerLength * inner;
  return side;
}

}  // namespace

ItemLayout::ItemLayout(std::uint64_t rank, const Dim* dims, const Dim& batch)
    : in(resolveSide(rank, dims, &Dim::istride)),
      out(resolveSide(rank, dims, &Dim::ostride)),
      idist(batch.istride != 0 ? batch.istride : dims[0].n * in.outer),
      odist(batch.ostride != 0 ? batch.ostride : dims[0].n * out.outer) {}

std::string describeItems(const char* family, const std::string& lengths, std::int64_t howmany) {
  return std::string(family) + "<float" + kBitsText + "_t>(" + lengths + "_b" +
         std::to_string(howmany == 0 ? 1 : howmany) + ")";
}

std::string describeItems(bool inplace, const std::string& lengths, std::int64_t howmany) {
  return describeItems(inplace ? "InplaceCC" : "OoplaceCC", lengths, howmany);
}

// Each search from the start: the first "(", the first ")" and the first "b".
std::string outerLengths(const std::string& innerDescription) {
  // The inner plan's batch count is the outermost length, so it moves to the front:
  // "InplaceCC<float32_t>(64_b10)" yields "10x64". This relies on no "b" occurring before the
  // batch mark.
  const std::size_t open = innerDescription.find('(');
  const std::size_t close = innerDescription.find(')');
  const std::size_t b = innerDescription.find('b');
  return innerDescription.substr(b + 1, close - b - 1) + "x" +
         innerDescription.substr(open + 1, b - 1 - (open + 1));
}

}  // namespace kelo::fft

#include "plans/complex/itemPlan.hpp"

namespace kelo::fft {

std::string describeItems(const char* family, const std::string& lengths, std::int64_t howmany) {
  return std::string(family) + "<float" + kBitsText + "_t>(" + lengths + "_b" +
         std::to_string(howmany == 0 ? 1 : howmany) + ")";
}

std::string describeItems(bool inplace, const std::string& lengths, std::int64_t howmany) {
  return describeItems(inplace ? "InplaceCC" : "OoplaceCC", lengths, howmany);
}

// Each search from the start: the first "(", the first ")" and the first "b".
std::string outerLengths(const std::string& innerDescription) {
  const std::size_t open = innerDescription.find('(');
  const std::size_t close = innerDescription.find(')');
  const std::size_t b = innerDescription.find('b');
  return innerDescription.substr(b + 1, close - b - 1) + "x" +
         innerDescription.substr(open + 1, b - 1 - (open + 1));
}

}  // namespace kelo::fft

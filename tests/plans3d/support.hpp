#pragma once
// Shared pieces of the tests of three and more dimensions: requests and the layouts they address,
// packed or with gaps, on top of the one-dimensional plan tests' support.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/plans2d/support.hpp"

namespace kelo::fft::ptest {

// The layout of one side, every stride resolved: strides[k] the scalars from one index of
// dimension k to the next (the innermost contiguous).
inline Layout blockLayout(const std::vector<Dim>& dims, const std::vector<std::int64_t>& strides,
                          std::int64_t howmany, std::int64_t dist) {
  const std::size_t r = dims.size();
  Layout lay{dims[r - 1].n, howmany, 2, dist, 0, dims[r - 2].n, strides[r - 2]};
  for (std::size_t k = 0; k + 2 < r; ++k) lay.outer.push_back({dims[k].n, strides[k], 0});
  return lay;
}

// The resolved strides of a side that pads each dimension's extent by pad[k] scalars (pad[r-1]
// unused); all pads 0: packed.
inline std::vector<std::int64_t> paddedStrides(const std::vector<std::int64_t>& lengths,
                                               const std::vector<std::int64_t>& pad) {
  const std::size_t r = lengths.size();
  std::vector<std::int64_t> s(r, 2);
  for (std::size_t k = r - 1; k-- > 0;) s[k] = lengths[k + 1] * s[k + 1] + pad[k];
  return s;
}

// Packed: every stride and distance 0, one item.
inline Request packedRequest(const std::vector<std::int64_t>& lengths) {
  Request q;
  for (const std::int64_t n : lengths) q.dims.push_back({n, 0, 0});
  q.batch = {1, 0, 0};
  const std::vector<std::int64_t> s = paddedStrides(lengths, std::vector<std::int64_t>(lengths.size(), 0));
  q.in = q.out = blockLayout(q.dims, s, 1, lengths[0] * s[0]);
  return q;
}

// Strides given on both sides (pads per dimension; a dimension padded by 0 on a side is given as
// 0 there, the innermost as 0 in and 2 out), and howmany items at padded distances.
inline Request paddedRequest(const std::vector<std::int64_t>& lengths,
                             const std::vector<std::int64_t>& padIn,
                             const std::vector<std::int64_t>& padOut, std::int64_t howmany) {
  Request q;
  const std::vector<std::int64_t> si = paddedStrides(lengths, padIn), so = paddedStrides(lengths, padOut);
  const std::size_t r = lengths.size();
  for (std::size_t k = 0; k < r; ++k)
    q.dims.push_back({lengths[k], k + 1 == r || padIn[k] == 0 ? 0 : si[k],
                      k + 1 == r ? 2 : padOut[k] == 0 ? 0 : so[k]});
  const std::int64_t distIn = lengths[0] * si[0] + 10, distOut = lengths[0] * so[0] + 4;
  q.batch = {howmany, distIn, distOut};
  q.in = blockLayout(q.dims, si, howmany, distIn);
  q.out = blockLayout(q.dims, so, howmany, distOut);
  return q;
}

// "N0xN1x...".
inline std::string shapeName(const std::vector<Dim>& dims) {
  std::string s;
  for (std::size_t k = 0; k < dims.size(); ++k) s += (k ? "x" : "") + std::to_string(dims[k].n);
  return s;
}

// The description of a plan over items of these dimensions.
inline std::string itemsDescription(bool inplace, const std::vector<Dim>& dims,
                                    std::int64_t howmany) {
  return std::string(inplace ? "InplaceCC" : "OoplaceCC") + "<float" + kBitsText + "_t>(" +
         shapeName(dims) + "_b" + std::to_string(howmany == 0 ? 1 : howmany) + ")";
}

}  // namespace kelo::fft::ptest

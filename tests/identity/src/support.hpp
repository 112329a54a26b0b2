#pragma once
// The pieces every entry of the identity check shares: fixed input values, buffers between
// guard registers, and the digest of their bits that the check prints for each entry.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "simd/precision.hpp"

namespace kelo::fft::identity {

// `size` scalars starting `offset` scalars past a 64-byte boundary, with at least one register
// of guard before and after. Guards and data are filled from one input stream of multiples of
// 1/1024 in [-1, 1) (exact in every precision), and the digest covers both, so a write outside
// the data shows as well as a wrong value in it.
class Buffer {
 public:
  Buffer(std::int64_t size, std::uint64_t seed, std::int64_t offset = 0);
  // All zero, for scratch space that no digest covers.
  struct Zeroed {};
  Buffer(std::int64_t size, Zeroed);

  Real* data() { return reinterpret_cast<Real*>(lines_.data()) + V + offset_; }
  std::uint64_t digest(std::uint64_t h) const;

 private:
  struct alignas(64) Line {
    Real scalars[V];
  };
  void fill(std::uint64_t seed);

  std::int64_t offset_;
  std::vector<Line> lines_;
};

// A hash of the 64-bit words of the buffers in order, then of `extra` (a value the entry
// returned, 0 when it returns none).
std::uint64_t digestOf(std::initializer_list<const Buffer*> buffers, std::uint64_t extra = 0);

// One line per entry: its name and its digest.
void report(const std::string& name, std::uint64_t digest);

// An entry that could not run as it should: the message goes to stderr, and the program fails.
void fail(const std::string& message);
bool failed();

// The groups of entries; each runs and reports every entry it holds.
void runDirect();
void runVector();
void runRow();
void runCombine();
void runMultiply();
void runPlans();

}  // namespace kelo::fft::identity

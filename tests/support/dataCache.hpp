#pragma once
// A stand-in for the core's cache detection in the test programs: it answers as the core does,
// except that a test may set the set-aliasing stride reported for the third-level cache, which
// factories built meanwhile take as their conflict modulus.
#include <cstdint>

namespace kelo::test {

class ReportedConflictModulus {
 public:
  explicit ReportedConflictModulus(std::int32_t bytes);
  ~ReportedConflictModulus();
  ReportedConflictModulus(const ReportedConflictModulus&) = delete;
  ReportedConflictModulus& operator=(const ReportedConflictModulus&) = delete;
};

}  // namespace kelo::test

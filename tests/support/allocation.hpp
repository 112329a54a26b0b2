#pragma once
// The test program's global operator new: it counts every allocation, so a test can show that a
// stretch of code allocates nothing, and it fails on demand: while armed, the k-th call (counting
// from 0) raises std::bad_alloc and disarms. Disarmed, it allocates normally.
namespace kelo::test {

long allocationCount();
void failAllocationAfter(long k);
void disarmAllocationFailure();

}  // namespace kelo::test

#pragma once
// Allocation failure on demand: while armed, the k-th call of the global operator new (counting
// from 0) raises std::bad_alloc and disarms. The replacement is in force for the whole test
// program and allocates normally while disarmed.
namespace kelo::test {

void failAllocationAfter(long k);
void disarmAllocationFailure();

}  // namespace kelo::test

/*
 * Backs the global operator new and delete with malloc and free, counting calls and injecting
 * failures through two atomics.
 */
#include "tests/support/allocation.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
std::atomic<long> countdown{-1};
}  // namespace

namespace kelo::test {
long allocationCount() { return allocations.load(); }
void failAllocationAfter(long k) { countdown.store(k); }
void disarmAllocationFailure() { countdown.store(-1); }
}  // namespace kelo::test

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++allocations;
  // From 2, two calls pass; the third sees 0, throws and leaves -1, the disarmed state.
  if (countdown.load(std::memory_order_relaxed) >= 0 && countdown.fetch_sub(1) == 0)
    throw std::bad_alloc();
  // malloc(0) may return null, which would pass for exhaustion.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

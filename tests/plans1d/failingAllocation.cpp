/*
 * Counts global allocations down from an armed value and throws once at zero; that same decrement
 * leaves -1, the disarmed state.
 */
#include "tests/plans1d/failingAllocation.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> countdown{-1};
}  // namespace

namespace kelo::test {
void failAllocationAfter(long k) { countdown.store(k); }
void disarmAllocationFailure() { countdown.store(-1); }
}  // namespace kelo::test

void* operator new(std::size_t size) {
  if (countdown.load(std::memory_order_relaxed) >= 0 && countdown.fetch_sub(1) == 0)
    throw std::bad_alloc();
  // malloc(0) may return null, which would look like exhaustion.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

#pragma once
// Running a plan build that may write a shared twiddle table under the factory's lock.
#include <utility>

#include "core/Factory.hpp"

namespace kelo::fft {

// Whether the table is unwritten: its first scalar is negative (-0 and NaN are not).
template <class T>
bool unwritten(const TwidTable<T>& table) {
  return table && table[0] < T(0);
}

// Runs build(). When the guard holds the lock and the build raises, the table's negative first
// scalar is put back before the exception leaves, so that the next build under the lock writes
// the whole table again instead of trusting a partly written one.
template <class T, class Build>
auto buildRestoringSentinel(const TwidLockGuard& guard, const TwidTable<T>& twid, Build&& build) {
  if (!guard.ownsLock() || !twid) return std::forward<Build>(build)();
  const TwidTable<T> table = twid;  // the build may take the caller's reference over
  const T sentinel = table[0];
  try {
    return std::forward<Build>(build)();
  } catch (...) {
    table[0] = sentinel;
    throw;
  }
}

}  // namespace kelo::fft

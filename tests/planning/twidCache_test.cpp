// The factory's single-entry twiddle cache and its reader-writer lock.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "core/TwiddleWriters.hpp"
#include "factory/FftSeqFactoryCC.hpp"
#include "factory/requests.hpp"
#include "factory/sentinel.hpp"
#include "simd/precision.hpp"

namespace kelo::fft::test {
namespace {

using seq::FftSeqFactoryCC;

TwidTable<Real> newTable(std::uint64_t size, Real first = Real(-1)) {
  TwidTable<Real> t(new Real[size]());
  t[0] = first;
  return t;
}

class TwidCache : public ::testing::Test {
 protected:
  FftSeqFactoryCC<Real> factory{Configuration{}};

  // What a lookup of these lengths hands back.
  TwidTable<Real> lookup(std::vector<std::int64_t> lengths, std::uint8_t innerKind) {
    std::vector<Dim> dims;
    for (std::int64_t n : lengths) dims.push_back({n, 0, 0});
    TwidTable<Real> twid;
    factory.lookupTwidTable(dims.size(), dims.data(), innerKind, twid);
    return twid;
  }

  TwidLockGuard lock(std::vector<std::int64_t> lengths, std::uint8_t innerKind,
                     TwidTable<Real>& twid) {
    std::vector<Dim> dims;
    for (std::int64_t n : lengths) dims.push_back({n, 0, 0});
    return factory.lockTwidTable(dims.size(), dims.data(), innerKind, twid);
  }

  // Whether this thread may take the lock shared right now.
  bool lockIsFree() {
    try {
      lookup({1}, 0);
      return true;
    } catch (const std::system_error&) {
      return false;
    }
  }
};

TEST_F(TwidCache, ANewFactoryMissesEveryRequest) {
  EXPECT_EQ(lookup({64}, 1), nullptr);
  EXPECT_EQ(lookup({64, 64}, 0), nullptr);
}

TEST_F(TwidCache, GuardStateFollowsHitAndWrittenState) {
  // Miss: the caller's table is registered and the caller is to write it.
  TwidTable<Real> mine = newTable(16);
  TwidLockGuard miss = lock({100}, 1, mine);
  EXPECT_TRUE(miss.ownsLock());
  miss.release();
  EXPECT_TRUE(lockIsFree());
  EXPECT_EQ(lookup({100}, 1), mine);

  // Hit on the unwritten table: the caller receives it and still has to write it.
  TwidTable<Real> other = newTable(16);
  TwidLockGuard unwrittenHit = lock({100}, 1, other);
  EXPECT_TRUE(unwrittenHit.ownsLock());
  EXPECT_EQ(other, mine);
  unwrittenHit.release();

  // Hit on the written table: no lock is kept.
  mine[0] = Real(1);
  TwidTable<Real> third = newTable(16);
  TwidLockGuard writtenHit = lock({100}, 1, third);
  EXPECT_FALSE(writtenHit.ownsLock());
  EXPECT_EQ(third, mine);
  EXPECT_TRUE(lockIsFree());

  // -0 and NaN do not mark a table unwritten.
  for (Real first : {Real(-0.0), Real(std::numeric_limits<float>::quiet_NaN())}) {
    mine[0] = first;
    TwidTable<Real> fourth;
    EXPECT_FALSE(lock({100}, 1, fourth).ownsLock());
    EXPECT_EQ(fourth, mine);
  }
}

TEST_F(TwidCache, AnEmptyRegisteredTableHitsOnlyEmptyReferences) {
  TwidTable<Real> empty;
  EXPECT_TRUE(lock({100}, 1, empty).ownsLock());  // registers no table
  EXPECT_EQ(lookup({100}, 1), nullptr);

  TwidTable<Real> stillEmpty;
  EXPECT_FALSE(lock({100}, 1, stillEmpty).ownsLock());
  EXPECT_EQ(stillEmpty, nullptr);

  // A caller that brings a table is not handed the empty entry: its table is registered.
  TwidTable<Real> mine = newTable(16);
  EXPECT_TRUE(lock({100}, 1, mine).ownsLock());
  EXPECT_NE(mine, nullptr);
  EXPECT_EQ(lookup({100}, 1), mine);
}

TEST_F(TwidCache, KeyIsLengthsAndInnerKind) {
  TwidTable<Real> t = newTable(16);
  lock({64, 64, 64}, 1, t).release();
  EXPECT_EQ(lookup({64, 64, 64}, 1), t);
  EXPECT_EQ(lookup({64, 64, 64}, 0), nullptr);
  EXPECT_EQ(lookup({64, 64, 32}, 1), nullptr);
  EXPECT_EQ(lookup({64, 64}, 1), nullptr);

  // Only the table registered last is remembered.
  TwidTable<Real> u = newTable(16);
  lock({64, 64}, 1, u).release();
  EXPECT_EQ(lookup({64, 64, 64}, 1), nullptr);
  EXPECT_EQ(lookup({64, 64}, 1), u);
}

TEST_F(TwidCache, RequestsWithOtherStridesAndBatchesShareOneTable) {
  const Dim a{1000, 0, 0}, b{1000, 2, 2};
  FactorList la, lb;
  TwidTable<Real> ta, tb;
  const std::uint64_t size = factory.prepareInplace(1, &a, true, la, ta);
  ASSERT_GT(size, 0u);
  ta = newTable(size);
  const TwidTable<Real> registered = ta;  // the plan takes ta over
  ASSERT_NE(factory.makeInplace(1, &a, Dim{3, 0, 0}, true, la.data(), ta), nullptr);
  EXPECT_EQ(factory.prepareOoplace(1, &b, true, lb, tb), 0u);
  EXPECT_EQ(tb, registered);
  EXPECT_FALSE(unwritten(tb));

  // The same length with a strided innermost dimension has another key.
  const Dim strided{1000, 4, 4};
  FactorList ls;
  TwidTable<Real> ts;
  EXPECT_GT(factory.prepareInplace(1, &strided, true, ls, ts), 0u);
  EXPECT_EQ(ts, nullptr);
}

TEST_F(TwidCache, AFailedBuildLeavesAnUnwrittenTableThatTheNextBuildWrites) {
  const Dim d{100, 0, 0};
  FactorList list;
  TwidTable<Real> twid;
  const std::uint64_t size = factory.prepareInplace(1, &d, true, list, twid);
  twid = newTable(size);
  TwidTable<Real> kept = twid;
  EXPECT_EQ(factory.makeInplace(1, &d, Dim{-1, 0, 0}, true, list.data(), twid), nullptr);
  EXPECT_TRUE(lockIsFree());
  FactorList again;
  TwidTable<Real> next;
  EXPECT_EQ(factory.prepareInplace(1, &d, true, again, next), 0u);
  EXPECT_EQ(next, kept);
  EXPECT_TRUE(unwritten(next));
  EXPECT_TRUE(lock({100}, 1, next).ownsLock());
}

TEST_F(TwidCache, MakeWithAWrittenTableTakesNoLock) {
  const Dim d{100, 0, 0};
  FactorList list;
  TwidTable<Real> none;
  factory.prepareInplace(1, &d, true, list, none);
  for (Real first : {Real(0.0), Real(-0.0), Real(std::numeric_limits<float>::quiet_NaN())}) {
    TwidTable<Real> twid = newTable(512, first);
    factory.makeInplace(1, &d, Dim{1, 0, 0}, true, list.data(), twid);
    EXPECT_EQ(lookup({100}, 1), nullptr);  // nothing registered
  }
}

TEST_F(TwidCache, AWouldBeDeadlockRaisesASystemError) {
  TwidTable<Real> t = newTable(16);
  TwidLockGuard held = lock({100}, 1, t);
  ASSERT_TRUE(held.ownsLock());
  const Dim d{100, 0, 0};
  FactorList list;
  TwidTable<Real> twid;
  try {
    factory.prepareInplace(1, &d, true, list, twid);
    ADD_FAILURE() << "no error";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code().value(), EDEADLK);
  }
  TwidTable<Real> other = newTable(16);
  EXPECT_THROW(lock({64}, 1, other), std::system_error);
  // Without share nothing is locked, so planning goes on.
  FactorList unshared;
  EXPECT_GT(factory.prepareInplace(1, &d, false, unshared, twid), 0u);
  held.release();
  EXPECT_EQ(lookup({100}, 1), t);  // unchanged by the refused calls
}

TEST_F(TwidCache, AFailedLengthsAllocationEmptiesTheEntry) {
  TwidTable<Real> t = newTable(16);
  lock({100}, 1, t).release();
  ASSERT_EQ(t.use_count(), 2);
  // A dimension count whose lengths array cannot be had (its byte count overflows).
  const std::uint64_t huge = (std::uint64_t{1} << 61) + 1;
  const Dim unused{1, 0, 0};
  TwidTable<Real> u = newTable(16);
  TwidLockGuard guard = factory.lockTwidTable(huge, &unused, 1, u);
  EXPECT_TRUE(guard.ownsLock());
  guard.release();
  EXPECT_EQ(t.use_count(), 1);  // the entry let go of the old table
  EXPECT_EQ(u.use_count(), 1);  // and holds no new one
  EXPECT_EQ(lookup({100}, 1), nullptr);
}

// A build under the lock that raises after it took the caller's reference over and wrote part of
// the table leaves the table unwritten again, so the next build under the lock rewrites it.
TEST(TwidCacheBuild, AFailedBuildPutsTheSentinelBack) {
  pthread_rwlock_t lock = PTHREAD_RWLOCK_INITIALIZER;
  pthread_rwlock_wrlock(&lock);
  TwidLockGuard guard(&lock, true);
  TwidTable<Real> twid = newTable(8, Real(-3));
  const TwidTable<Real> observer = twid;
  const auto failingBuild = [&]() -> int {
    const TwidTable<Real> taken = std::move(twid);
    taken[0] = Real(1);
    throw std::bad_alloc();
  };
  EXPECT_THROW(buildRestoringSentinel(guard, twid, failingBuild), std::bad_alloc);
  EXPECT_EQ(observer[0], Real(-3));
  guard.release();
  pthread_rwlock_destroy(&lock);
}

TEST(TwidCacheBuild, WithoutTheLockTheBuildsWritesStand) {
  TwidLockGuard notHeld;
  TwidTable<Real> twid = newTable(8, Real(-3));
  EXPECT_THROW(buildRestoringSentinel(notHeld, twid,
                                      [&]() -> int {
                                        twid[0] = Real(2);
                                        throw std::runtime_error("build failed");
                                      }),
               std::runtime_error);
  EXPECT_EQ(twid[0], Real(2));
}

// Several threads plan the same lengths with share at once, following the host protocol: the
// table is written exactly once, and every thread ends up with that one table.
TEST(TwidCacheThreads, OneWriterPerSharedTable) {
  for (int round = 0; round < 20; ++round) {
    FftSeqFactoryCC<Real> factory{Configuration{}};
    const Dim d{1000, 0, 0};
    std::atomic<int> writes{0};
    constexpr int kThreads = 8;
    std::vector<TwidTable<Real>> results(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
      threads.emplace_back([&, i] {
        FactorList list;
        TwidTable<Real> twid;
        const std::uint64_t size = factory.prepareInplace(1, &d, true, list, twid);
        if (!twid) twid = newTable(size);
        if (unwritten(twid)) {
          TwidLockGuard guard = factory.lockTwidTable(1, &d, kInnerContiguous, twid);
          if (guard.ownsLock()) {
            ++writes;
            writeRowTwidTable<L, Real>(false, 0, list.data(), twid.get());
          }
        }
        results[static_cast<std::size_t>(i)] = twid;
      });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(writes.load(), 1);
    for (const TwidTable<Real>& r : results) {
      EXPECT_EQ(r, results[0]);
      EXPECT_FALSE(unwritten(r));
    }
  }
}

}  // namespace
}  // namespace kelo::fft::test

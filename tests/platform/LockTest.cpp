/*
 * Checks that plat::Lock is recursive for its owner yet shuts out other threads, both when they
 * block and when they only try.
 */
#include "platform/Lock.h"

#include "platform/Thread.h"

#include <gtest/gtest.h>

namespace {

TEST(LockTest, OwnerMayEnterAgain)
{
    plat::Lock lock;
    lock.Enter();
    lock.Enter();
    lock.Leave();
    lock.Leave();
    EXPECT_TRUE(lock.TryEnter());
    lock.Leave();
}

TEST(LockTest, ExcludesOtherThreads)
{
    plat::Lock lock;
    long counter = 0;   // guarded by the lock only
    constexpr int kThreads = 4;
    constexpr int kRounds = 20000;
    plat::Thread threads[kThreads];
    for (auto& t : threads)
        ASSERT_TRUE(t.Start([&] {
            for (int i = 0; i < kRounds; ++i) {
                plat::ScopedLock g(lock);
                ++counter;
            }
        }));
    // The threads use lock and counter by reference, so all must end before the total is read.
    for (auto& t : threads)
        t.Join();
    // 4 * 20000 = 80000; an increment lost to a race would leave less.
    EXPECT_EQ(counter, long(kThreads) * kRounds);
}

TEST(LockTest, HeldLockRefusesOtherThreads)
{
    plat::Lock lock;
    plat::ScopedLock g(lock);
    bool got = true;
    plat::Thread t;
    ASSERT_TRUE(t.Start([&] {
        // Tried from a second thread because the owner itself would be let in again.
        got = lock.TryEnter();
        if (got)
            lock.Leave();
    }));
    t.Join();
    EXPECT_FALSE(got);
}

} // namespace

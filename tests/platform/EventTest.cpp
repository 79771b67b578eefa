/*
 * Checks the event's two reset modes, first on one thread through zero-length waits and then
 * across threads. The constructor's first argument selects manual reset and the second the
 * starting state. A manual event stays set until Reset, while an automatic one is cleared by the
 * wait it releases.
 */
#include "platform/Event.h"

#include "platform/Thread.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

TEST(EventTest, InitialStateAndZeroTimeout)
{
    plat::Event off;
    EXPECT_FALSE(off.IsSet());
    EXPECT_FALSE(off.WaitFor(0));
    EXPECT_FALSE(off.WaitFor(1));
    plat::Event on(false, true);
    EXPECT_TRUE(on.IsSet());
    EXPECT_TRUE(on.WaitFor(0));
}

TEST(EventTest, ManualResetStaysSetUntilReset)
{
    plat::Event e(true);
    e.Set();
    EXPECT_TRUE(e.WaitFor(0));
    EXPECT_TRUE(e.WaitFor(0));
    e.Wait();
    EXPECT_TRUE(e.IsSet());
    e.Reset();
    EXPECT_FALSE(e.WaitFor(0));
}

TEST(EventTest, AutoResetReleasesOneWaitPerSet)
{
    plat::Event e(false);
    e.Set();
    e.Set();   // setting a set event changes nothing
    EXPECT_TRUE(e.WaitFor(0));
    EXPECT_FALSE(e.IsSet());
    EXPECT_FALSE(e.WaitFor(0));
    e.Set();
    e.Wait();
    EXPECT_FALSE(e.IsSet());
}

TEST(EventTest, ManualResetReleasesEveryWaiter)
{
    plat::Event gate(true);
    std::atomic<int> through{0};
    constexpr int kWaiters = 3;
    plat::Thread threads[kWaiters];
    for (auto& t : threads)
        ASSERT_TRUE(t.Start([&] {
            gate.Wait();
            ++through;
        }));
    // May run before some threads reach Wait; they still pass, because the gate stays set.
    gate.Set();
    for (auto& t : threads)
        t.Join();
    EXPECT_EQ(through, kWaiters);
}

TEST(EventTest, AutoResetWakesAWaitingThread)
{
    // Two automatic events make a strict handshake: the worker counts before it sets reply, so
    // after the i-th reply served is exactly i + 1.
    plat::Event request(false);
    plat::Event reply(false);
    std::atomic<int> served{0};
    plat::Thread worker;
    ASSERT_TRUE(worker.Start([&] {
        for (int i = 0; i < 100; ++i) {
            request.Wait();
            ++served;
            reply.Set();
        }
    }));
    for (int i = 0; i < 100; ++i) {
        request.Set();
        reply.Wait();
        EXPECT_EQ(served, i + 1);
    }
    worker.Join();
}

} // namespace

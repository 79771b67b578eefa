/*
 * Checks the life of a thread object: start, join, start again, and a destructor that waits.
 * Events hold the body at known points, so the states in between are checked without sleeping.
 */
#include "platform/Thread.h"

#include "platform/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

TEST(ThreadTest, RunsTheBodyAndJoins)
{
    plat::Event go(true);
    std::atomic<int> value{0};
    plat::Thread t;
    EXPECT_FALSE(t.IsStarted());
    ASSERT_TRUE(t.Start([&] {
        go.Wait();
        value = 5;
    }));
    EXPECT_TRUE(t.IsStarted());
    // Cannot race, because the body is still held by go.
    EXPECT_FALSE(t.IsFinished());
    // A started, unjoined thread cannot be started again.
    EXPECT_FALSE(t.Start([] {}));
    go.Set();
    t.Join();
    EXPECT_FALSE(t.IsStarted());
    EXPECT_TRUE(t.IsFinished());
    EXPECT_EQ(value, 5);

    // Once joined it may run again.
    ASSERT_TRUE(t.Start([&] { value = 6; }));
    t.Join();
    EXPECT_EQ(value, 6);
}

TEST(ThreadTest, DestructorWaitsForTheBody)
{
    plat::Event started(true);
    plat::Event go(true);
    std::atomic<bool> done{false};
    {
        auto t = std::make_unique<plat::Thread>();
        ASSERT_TRUE(t->Start([&] {
            started.Set();
            go.Wait();
            done = true;
        }));
        // Makes sure the body is really running before the scope ends and the destructor has to
        // wait for it.
        started.Wait();
        go.Set();
    }
    EXPECT_TRUE(done);
}

TEST(ThreadTest, NeverStartedAndEmptyBodies)
{
    plat::Thread t;
    t.Join();   // nothing to wait for
    // An empty body is refused and leaves the object as if never started.
    EXPECT_FALSE(t.Start(nullptr));
    EXPECT_FALSE(t.IsStarted());
    EXPECT_FALSE(t.IsFinished());
}

TEST(ThreadTest, JoinFromTheThreadItselfDoesNotDeadlock)
{
    plat::Thread t;
    plat::Event go(true);
    plat::Event returned(true);
    ASSERT_TRUE(t.Start([&] {
        go.Wait();
        // Has to return instead of waiting for its own end; otherwise returned would never be set.
        t.Join();
        returned.Set();
    }));
    go.Set();
    returned.Wait();
    t.Join();
    EXPECT_TRUE(t.IsFinished());
}

} // namespace

/*
 * Runs real worker threads through game_ThreadObject and game_CriticalSection and checks when the
 * callback runs, when Stop returns and whether a second Start is taken. The tests hand a Worker to
 * Start as callback data; its callback counts the calls, and the test thread waits on that count
 * before it stops the thread. Two tests install a GateClock through ClockScope, so a long pause
 * ends when the test thread polls, not after real time. Worker data and clocks are declared before
 * the thread object, so the thread is destroyed first and can't reach data that is gone.
 */
#include "TZSrc/Common/game_CriticalSection.h"
#include "TZSrc/Common/game_ThreadObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Clock.h"

namespace {

// A clock whose long sleeps (100 ms and more) block until a short sleep happens on
// another thread, so the test decides exactly when a worker's pause ends. Short sleeps
// only yield. Every sleep is recorded.
class GateClock final : public plat::Clock {
public:
    uint64_t Microseconds() override
    {
        return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                         std::chrono::steady_clock::now().time_since_epoch())
                                         .count());
    }
    void SleepMicroseconds(uint64_t us) override
    {
        std::unique_lock lock(mutex_);
        sleeps_.push_back(us);
        // A pause of 500 ms arrives here as 500000 and blocks; a 1000 us poll takes the other
        // branch and opens the gate.
        if (us >= 100000) {
            inLongPause_ = true;
            changed_.notify_all();
            // The wait gives up the mutex while it blocks, which lets the releasing thread in to
            // record its short sleep and set released_.
            changed_.wait(lock, [this] { return released_; });
            inLongPause_ = false;
            // Uses up the release, so the next long pause needs a short sleep of its own instead
            // of passing straight through.
            released_ = false;
        } else {
            // A short sleep made while nobody is paused is not remembered, so an early poll can't
            // open the gate in advance.
            if (inLongPause_) {
                released_ = true;
                changed_.notify_all();
            }
            lock.unlock();
            std::this_thread::yield();
        }
    }
    // Once this returns, the worker is held inside its pause until some thread sleeps briefly, so
    // the test can read an exact call count.
    void WaitForLongPause()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return inLongPause_; });
    }
    std::vector<uint64_t> Sleeps()
    {
        std::lock_guard lock(mutex_);
        return sleeps_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool inLongPause_ = false;
    bool released_ = false;
    std::vector<uint64_t> sleeps_;
};

class ClockScope {
public:
    // Hands over just the pointer, so the clock must outlive the scope. The destructor sets null,
    // not the clock that was there before, so scopes don't nest.
    explicit ClockScope(plat::Clock* clock) { plat::SetClock(clock); }
    ~ClockScope() { plat::SetClock(nullptr); }
};

// Callback data: counts calls, answers a fixed pause, and signals once `signalAt` calls
// have been made.
struct Worker {
    std::atomic<int> calls{0};
    int32_t pause = 0;
    // Like pause, a plain int that the worker thread reads without a lock: set both before Start.
    int signalAt = 1;
    std::mutex mutex;
    std::condition_variable reached;

    static int32_t Callback(void* data)
    {
        auto* self = static_cast<Worker*>(data);
        const int n = ++self->calls;
        if (n == self->signalAt) {
            // The count is raised outside the mutex. Without this lock the notification could fall
            // between the waiter's check and its sleep, and be lost.
            std::lock_guard lock(self->mutex);
            self->reached.notify_all();
        }
        return self->pause;
    }
    // Waits until the signal count is reached (the time-out only keeps a broken build
    // from hanging the test run).
    bool WaitForCalls()
    {
        std::unique_lock lock(mutex);
        // Compares with >= because the worker may be well past signalAt by the time the waiter
        // looks.
        return reached.wait_for(lock, std::chrono::seconds(60), [this] { return calls.load() >= signalAt; });
    }
};

TEST(game_ThreadObject, ZeroPauseCallsContinuouslyUntilStopped)
{
    Worker worker;
    worker.pause = 0;
    worker.signalAt = 200;
    std::unique_ptr<game_ThreadObject> thread(CreateThreadObject());
    EXPECT_NE(thread->Start(&Worker::Callback, &worker, 0, 0), 0);
    ASSERT_TRUE(worker.WaitForCalls());
    thread->Stop();
    EXPECT_TRUE(thread->IsFinished());
    const int calls = worker.calls.load();
    EXPECT_GE(calls, 200);
    thread.reset();
    EXPECT_EQ(worker.calls.load(), calls);  // nothing runs after Stop
}

TEST(game_ThreadObject, StopDuringAPauseWaitsForThePauseAndOneMoreCall)
{
    GateClock clock;
    ClockScope scope(&clock);
    Worker worker;
    worker.pause = 500;
    std::unique_ptr<game_ThreadObject> thread(CreateThreadObject());
    ASSERT_NE(thread->Start(&Worker::Callback, &worker, 0, 0), 0);
    clock.WaitForLongPause();
    EXPECT_EQ(worker.calls.load(), 1);
    // Stop's first poll releases the pause; the worker then calls once more and ends.
    thread->Stop();
    EXPECT_EQ(worker.calls.load(), 2);
    const std::vector<uint64_t> sleeps = clock.Sleeps();
    ASSERT_FALSE(sleeps.empty());
    // The pause was recorded before Stop's first poll, since the test waited for it: 500 ms times
    // 1000 is 500000 us.
    EXPECT_EQ(sleeps.front(), 500000u);
}

TEST(game_ThreadObject, NegativePauseDoesNotSleepForever)
{
    GateClock clock;
    ClockScope scope(&clock);
    Worker worker;
    // Taken as an unsigned time, -1 would be an enormous sleep. It would block at the gate, and
    // the 20 calls awaited below would not be reached.
    worker.pause = -1;
    worker.signalAt = 20;
    std::unique_ptr<game_ThreadObject> thread(CreateThreadObject());
    ASSERT_NE(thread->Start(&Worker::Callback, &worker, 0, 0), 0);
    ASSERT_TRUE(worker.WaitForCalls());
    thread->Stop();
    for (uint64_t us : clock.Sleeps())
        EXPECT_LE(us, 1000u);
}

TEST(game_ThreadObject, EveryPriorityKindStartsAndReportsSuccess)
{
    for (int32_t kind : {0, 1, 2, 3, 4, 5, -1}) {
        SCOPED_TRACE(kind);
        Worker worker;
        std::unique_ptr<game_ThreadObject> thread(CreateThreadObject());
        EXPECT_NE(thread->Start(&Worker::Callback, &worker, kind, 0), 0);
        ASSERT_TRUE(worker.WaitForCalls());
        thread->Stop();
    }
}

TEST(game_ThreadObject, NeverStartedObjectStopsAndDeletesWithoutBlocking)
{
    std::unique_ptr<game_ThreadObject> thread(CreateThreadObject());
    EXPECT_TRUE(thread->IsFinished());
    thread->Stop();
    thread->Stop();
    thread.reset();  // must return at once
}

TEST(game_ThreadObject, StartRefusesASecondStartAndANullCallback)
{
    Worker worker;
    std::unique_ptr<game_ThreadObject> idle(CreateThreadObject());
    EXPECT_EQ(idle->Start(nullptr, &worker, 0, 0), 0);

    std::unique_ptr<game_ThreadObject> thread(CreateThreadObject());
    ASSERT_NE(thread->Start(&Worker::Callback, &worker, 0, 0), 0);
    EXPECT_EQ(thread->Start(&Worker::Callback, &worker, 0, 0), 0);
    ASSERT_TRUE(worker.WaitForCalls());
    thread->Stop();
}

TEST(game_ThreadObject, DeletingARunningObjectStopsIt)
{
    auto worker = std::make_unique<Worker>();
    worker->signalAt = 3;
    game_ThreadObject* thread = CreateThreadObject();
    ASSERT_NE(thread->Start(&Worker::Callback, worker.get(), 0, 0), 0);
    ASSERT_TRUE(worker->WaitForCalls());
    delete thread;
    // The worker has ended, so its data may go now (a sanitizer build would catch a late call).
    worker.reset();
}

TEST(game_ThreadObject, CanRestartAfterStop)
{
    Worker first, second;
    std::unique_ptr<game_ThreadObject> thread(CreateThreadObject());
    ASSERT_NE(thread->Start(&Worker::Callback, &first, 0, 0), 0);
    ASSERT_TRUE(first.WaitForCalls());
    thread->Stop();
    ASSERT_NE(thread->Start(&Worker::Callback, &second, 0, 0), 0);
    ASSERT_TRUE(second.WaitForCalls());
    thread->Stop();
}

TEST(game_CriticalSection, IsRecursiveAndExcludesOtherThreads)
{
    std::unique_ptr<game_CriticalSection> lock(CreateCriticalSection());
    lock->Enter();
    lock->Enter();  // the owner may enter again
    lock->Leave();
    lock->Leave();

    long counter = 0;
    const auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            lock->Enter();
            // A plain read and write, so two threads could lose updates here if the lock did not
            // exclude them; 2 times 20000 rounds must give exactly 40000.
            counter = counter + 1;
            lock->Leave();
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(counter, 40000);
}

TEST(game_CriticalSection, DeleteAndInitAgain)
{
    std::unique_ptr<game_CriticalSection> lock(CreateCriticalSection());
    lock->Delete();
    lock->Enter();  // retired: harmless
    lock->Leave();
    lock->Init();
    lock->Enter();
    lock->Leave();
}

} // namespace

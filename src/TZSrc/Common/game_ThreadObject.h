#pragma once
// A periodic worker thread: the callback runs again and again on its own thread, and
// its result is the pause in milliseconds before the next call, until the owner stops
// the object. The callback must guard whatever it shares with the main thread.

#include <atomic>
#include <cstdint>
#include <memory>

class game_CriticalSection;

class game_ThreadObject {
public:
    using Callback = int32_t (*)(void* userData);
    using Entry = uint32_t (*)(void* argument);

    game_ThreadObject() = default;
    game_ThreadObject(const game_ThreadObject&) = delete;
    game_ThreadObject& operator=(const game_ThreadObject&) = delete;
    // Derived classes stop the thread in their own destructor (Stop needs their
    // operations); this one only frees what is left.
    virtual ~game_ThreadObject();

    // Starts the worker: the callback is called at once on the new thread. Priority
    // kinds: 1 lowest, 2 highest, 3 idle, 4 time-critical, others normal. Returns the
    // result of setting the priority (nonzero = success); 0 when the thread could not
    // be started or the object was already started.
    int32_t Start(Callback callback, void* userData, int32_t priorityKind, int32_t unused);
    // Asks the worker to end and waits until it has: the current pause and one more
    // callback call finish first. Nothing when never started. The user data must stay
    // alive until Stop returns.
    void Stop();

    virtual int32_t StartThread(Entry entry, void* argument, int32_t priorityKind, int32_t unused) = 0;
    // Called by the worker as its last step.
    virtual void ExitThread() = 0;
    // True once the worker thread is no longer running (also when it never ran).
    virtual bool IsFinished() = 0;
    // Releases the thread; waits for it to be gone if it is still ending.
    virtual void CloseThread() = 0;

protected:
    static uint32_t WorkerEntry(void* argument);

    int32_t stopFlag = 0;                        // guarded by `lock`
    std::unique_ptr<game_CriticalSection> lock;  // null until started
    Callback callback = nullptr;
    void* userData = nullptr;
    std::atomic<int32_t> finishedFlag{0};        // written by the worker, polled by the owner
};

class gameWIN_ThreadObject : public game_ThreadObject {
public:
    gameWIN_ThreadObject();
    // Stops the worker (see Stop).
    ~gameWIN_ThreadObject() override;

    int32_t StartThread(Entry entry, void* argument, int32_t priorityKind, int32_t unused) override;
    void ExitThread() override;
    bool IsFinished() override;
    void CloseThread() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;  // the thread handle
};

// A new gameWIN_ThreadObject, not started; the caller owns it.
game_ThreadObject* CreateThreadObject();

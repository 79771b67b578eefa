#include "TZSrc/Common/game_ThreadObject.h"

#include "TZSrc/Common/game_CriticalSection.h"
#include "platform/Clock.h"
#include "platform/Thread.h"

namespace {
// Thread priority kinds: 1 lowest, 2 highest, 3 idle, 4 time-critical, others normal.
// An unprivileged Linux process cannot raise a thread's priority (and lowering it could
// not be undone without privileges), so every kind keeps the normal scheduling and the
// request is answered as a success. The workers only do background polling, for which
// the normal priority is right.
int32_t ApplyThreadPriority(int32_t /*kind*/) { return 1; }
} // namespace

game_ThreadObject::~game_ThreadObject() = default;

int32_t game_ThreadObject::Start(Callback cb, void* data, int32_t priorityKind, int32_t unused)
{
    if (lock || !cb)
        return 0;
    lock.reset(CreateCriticalSection());
    callback = cb;
    userData = data;
    stopFlag = 0;
    finishedFlag.store(0);
    const int32_t result = StartThread(&game_ThreadObject::WorkerEntry, this, priorityKind, unused);
    if (result == 0 && IsFinished()) {
        // No thread runs: back to idle so that Stop has nothing to wait for.
        CloseThread();
        lock.reset();
    }
    return result;
}

void game_ThreadObject::Stop()
{
    if (!lock)
        return;
    lock->Enter();
    stopFlag = 1;
    lock->Leave();
    // IsFinished also covers a worker that is already gone.
    while (finishedFlag.load() == 0 && !IsFinished())
        plat::GetClock().SleepMilliseconds(1);
    CloseThread();
    lock.reset();
}

uint32_t game_ThreadObject::WorkerEntry(void* argument)
{
    auto* self = static_cast<game_ThreadObject*>(argument);
    const auto stopRequested = [self] {
        self->lock->Enter();
        const int32_t stop = self->stopFlag;
        self->lock->Leave();
        return stop != 0;
    };
    int32_t pause = self->callback(self->userData);
    while (!stopRequested()) {
        // A negative pause would mean an endless sleep that Stop could never end.
        plat::GetClock().SleepMilliseconds(pause > 0 ? static_cast<uint32_t>(pause) : 0u);
        pause = self->callback(self->userData);
    }
    self->finishedFlag.store(1);
    self->ExitThread();
    return 1;
}

struct gameWIN_ThreadObject::Impl {
    plat::Thread thread;
};

gameWIN_ThreadObject::gameWIN_ThreadObject() : impl(std::make_unique<Impl>()) {}

gameWIN_ThreadObject::~gameWIN_ThreadObject() { Stop(); }

int32_t gameWIN_ThreadObject::StartThread(Entry entry, void* argument, int32_t priorityKind, int32_t /*unused*/)
{
    if (!entry)
        return 0;
    if (!impl->thread.Start([entry, argument] { entry(argument); }))
        return 0;
    return ApplyThreadPriority(priorityKind);
}

void gameWIN_ThreadObject::ExitThread()
{
    // Ending a thread from inside would skip the unwinding of its stack; the worker entry
    // returns right after this call instead, which ends the thread the same way.
}

bool gameWIN_ThreadObject::IsFinished()
{
    return !impl->thread.IsStarted() || impl->thread.IsFinished();
}

void gameWIN_ThreadObject::CloseThread() { impl->thread.Join(); }

game_ThreadObject* CreateThreadObject() { return new gameWIN_ThreadObject(); }

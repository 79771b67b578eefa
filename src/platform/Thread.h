#pragma once
// A joinable worker thread. The body runs once on the new thread; the owner joins it
// (the destructor joins too, so a thread never outlives its owner).
#include <functional>
#include <memory>

namespace plat {

class Thread {
public:
    Thread();
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the body on a new thread. False when a started thread has not been joined
    // yet, when the body is empty, or when the system cannot create a thread.
    bool Start(std::function<void()> body);
    // Waits until the body has returned. Nothing when not started; ignored when called
    // from the thread itself (it cannot wait for its own end).
    void Join();
    // True between a successful Start and the Join.
    bool IsStarted() const;
    // True once the body has returned (the thread may still need joining).
    bool IsFinished() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace plat

#pragma once
// A signalable event. A manual-reset event stays signalled until Reset and releases every
// waiter; an auto-reset event releases one wait per Set and clears itself on that release.
#include <cstdint>
#include <memory>

namespace plat {

class Event {
public:
    explicit Event(bool manualReset = false, bool initiallySet = false);
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set();
    void Reset();
    // Blocks until the event is signalled.
    void Wait();
    // Waits at most `timeoutMs` milliseconds of real time (0 = just test). True when the
    // event was signalled (and, for an auto-reset event, consumed by this wait).
    bool WaitFor(uint32_t timeoutMs);
    // Tests without waiting and without consuming.
    bool IsSet() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace plat

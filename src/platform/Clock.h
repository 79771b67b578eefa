#pragma once
// Monotonic time source for the engine. The system clock reads CLOCK_MONOTONIC;
// tests install a FakeClock so that pacing and time-outs are exact and instant.
#include <cstdint>

namespace plat {

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic microseconds since an arbitrary origin.
    virtual uint64_t Microseconds() = 0;
    // Monotonic milliseconds (low 32 bits; wraps like a multimedia timer).
    virtual uint32_t Milliseconds() { return static_cast<uint32_t>(Microseconds() / 1000u); }
    // Blocks the calling thread for about this long (a fake clock just advances).
    virtual void SleepMicroseconds(uint64_t us) = 0;
    void SleepMilliseconds(uint32_t ms) { SleepMicroseconds(uint64_t(ms) * 1000u); }
};

// CPU time the calling thread has used, in microseconds (frame benchmarks). Always the
// system's, whatever clock is installed.
uint64_t ThreadCpuMicroseconds();
// CPU time the whole process has used (all its threads, the GL driver's among them).
uint64_t ProcessCpuMicroseconds();
// The most memory the process has had resident since it started, in kilobytes (the frame
// benchmark's peak memory).
uint64_t PeakResidentKilobytes();

// The clock every engine timer reads. Defaults to the system clock.
Clock& GetClock();
// Installs a clock (tests); nullptr restores the system clock. The caller keeps ownership.
void SetClock(Clock* clock);

class SystemClock final : public Clock {
public:
    uint64_t Microseconds() override;
    void SleepMicroseconds(uint64_t us) override;
};

// A clock that only moves when told to. Every reading advances it by `readStep`
// microseconds (0 by default) so that code spinning on the clock still terminates;
// sleeping advances it by the slept amount.
class FakeClock final : public Clock {
public:
    explicit FakeClock(uint64_t startUs = 0, uint64_t readStep = 0) : now_(startUs), step_(readStep) {}
    uint64_t Microseconds() override { uint64_t t = now_; now_ += step_; return t; }
    void SleepMicroseconds(uint64_t us) override { now_ += us; sleptUs_ += us; }
    void Advance(uint64_t us) { now_ += us; }
    void Set(uint64_t us) { now_ = us; }
    void SetReadStep(uint64_t us) { step_ = us; }
    uint64_t Now() const { return now_; }
    uint64_t SleptMicroseconds() const { return sleptUs_; }

private:
    uint64_t now_;
    uint64_t step_;
    uint64_t sleptUs_ = 0;
};

} // namespace plat

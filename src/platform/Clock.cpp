/*
 * Supplies the process-wide time source along with readings of CPU time and peak memory. GetClock
 * returns the installed clock, or a system clock built on first use when none is installed. The
 * pointer is stored with release and loaded with acquire order, so a thread that sees a new clock
 * also sees it fully constructed.
 */
#include "platform/Clock.h"

#include <atomic>
#include <cerrno>
#include <ctime>

#include <sys/resource.h>

namespace plat {

namespace {
std::atomic<Clock*> g_clock{nullptr};

SystemClock& DefaultClock()
{
    static SystemClock clock;
    return clock;
}
} // namespace

Clock& GetClock()
{
    Clock* c = g_clock.load(std::memory_order_acquire);
    return c ? *c : DefaultClock();
}

void SetClock(Clock* clock) { g_clock.store(clock, std::memory_order_release); }

uint64_t ThreadCpuMicroseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return uint64_t(ts.tv_sec) * 1000000u + uint64_t(ts.tv_nsec) / 1000u;
}

uint64_t ProcessCpuMicroseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return uint64_t(ts.tv_sec) * 1000000u + uint64_t(ts.tv_nsec) / 1000u;
}

uint64_t PeakResidentKilobytes()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    return uint64_t(usage.ru_maxrss);   // kilobytes on Linux
}

uint64_t SystemClock::Microseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000000u + uint64_t(ts.tv_nsec) / 1000u;
}

void SystemClock::SleepMicroseconds(uint64_t us)
{
    timespec req{static_cast<time_t>(us / 1000000u), static_cast<long>((us % 1000000u) * 1000u)};
    timespec rem{};
    // A signal can end nanosleep early, leaving the unslept time in `rem`; the loop then sleeps
    // only that remainder.
    while (nanosleep(&req, &rem) == -1 && errno == EINTR)
        req = rem;
}

} // namespace plat

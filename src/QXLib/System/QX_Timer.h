#pragma once
// Engine timers: one interface, a millisecond timer and a high-resolution (microsecond)
// timer, both reading the platform clock. Game time is counted in frames; these serve
// pacing, seeding, time stamps and measurement.
#include <cstdint>

// Calendar date and time of one instant (64 bytes; stored as-is in some save blocks).
struct QX_DateTime {
    int64_t time;      // seconds since 1970-01-01 UTC
    int32_t year;      // full year
    int32_t month;     // 1-12
    int32_t day;       // day of the month
    int32_t hour;
    int32_t minute;
    int32_t second;
    char text[32];     // ctime text of the time ("Wed Jun 30 21:49:08 1993\n"), zero-filled
};
static_assert(sizeof(QX_DateTime) == 64, "QX_DateTime is a 64-byte record");

class QX_Timer {
public:
    virtual ~QX_Timer() = default;
    // Milliseconds (wraps at 2^32).
    virtual uint32_t GetTime() = 0;
    // The back end's fine unit (milliseconds or microseconds).
    virtual uint64_t GetTimeFine() = 0;
    // Fills the record from the local wall clock; returns 1.
    virtual int GetDateTime(QX_DateTime* out);
    virtual int Reserved1(void*) { return 1; }
    // Fills the record from the online service's clock; returns 1.
    virtual int GetServerDateTime(QX_DateTime* out);
    virtual int Reserved2() { return 0; }
    virtual int Reserved3() { return 0; }

    void Restart() { m_start = GetTime(); }
    // Milliseconds since Restart, modulo 2^32 (correct across the wrap).
    uint32_t GetElapsed() { return GetTime() - m_start; }
    void RestartFine() { m_fineStart = GetTimeFine(); }
    // Fine units since RestartFine, modulo 2^64.
    uint64_t GetElapsedFine() { return GetTimeFine() - m_fineStart; }

protected:
    uint32_t m_start = 0;
    uint64_t m_fineStart = 0;
};

// Millisecond timer; the fine unit is also the millisecond.
// On Windows a millisecond timer needs the system timer resolution raised to 1 ms
// (timeBeginPeriod) for its lifetime; Linux has no such setting and its monotonic clock
// already resolves microseconds, so nothing is raised here.
class QXWin_Timer : public QX_Timer {
public:
    uint32_t GetTime() override;
    uint64_t GetTimeFine() override;
};

// High-resolution timer; the fine unit is the microsecond. The platform clock counts
// microseconds directly, so no counter frequency is kept.
class QXWin_HQTimer : public QX_Timer {
public:
    uint32_t GetTime() override;
    uint64_t GetTimeFine() override;
};

// Fills the record from the given time as QX_Timer::GetDateTime does and returns its
// second of the minute. With `useTimer` set it defers to the shared timer of the
// processing-time meter instead and returns 0 without filling anything. A time that has
// no calendar form (far outside the representable years) fills zeros and an empty text.
int ConvertDateTime(int64_t time, QX_DateTime* out, int useTimer);

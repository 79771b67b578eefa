/*
 * Turns 100-nanosecond wall clock ticks into seconds and milliseconds, and those into local
 * calendar fields. Now reads the installed clock, or the system's when none is set.
 */
#include "zel/domain/TimeValue.h"

#include <ctime>

namespace zel::domain {

namespace {

WallClock g_clock = nullptr;

int64_t SystemTicks()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return int64_t(ts.tv_sec) * 10000000 + ts.tv_nsec / 100;
}

} // namespace

void SetWallClock(WallClock clock) { g_clock = clock; }

TimeValue TimeValue::FromTicks(int64_t ticks)
{
    TimeValue t;
    t.seconds = ticks / 10000000;
    // 12345678 ticks give 1 second and 234 milliseconds; the rest is dropped.
    t.milliseconds = static_cast<int32_t>((ticks / 10000) % 1000);
    return t;
}

TimeValue TimeValue::Now() { return FromTicks(g_clock ? g_clock() : SystemTicks()); }

bool TimeValue::ToLocalCalendar(CalendarTime& out) const
{
    out = CalendarTime{};
    const time_t t = static_cast<time_t>(seconds);
    tm local{};
    if (localtime_r(&t, &local) == nullptr)
        return false;
    // tm counts years from 1900 and months from 0.
    out.year = local.tm_year + 1900;
    out.month = local.tm_mon + 1;
    out.day = local.tm_mday;
    out.hour = local.tm_hour;
    out.minute = local.tm_min;
    out.second = local.tm_sec;
    out.millisecond = milliseconds;
    return true;
}

} // namespace zel::domain

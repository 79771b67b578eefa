#pragma once
// A time value of the service layer: seconds since 1970-01-01 UTC and milliseconds.
// The local clock is the wall clock in 100-nanosecond units; a millisecond stamp is
// seconds * 1000 + milliseconds.
#include <cstdint>

namespace zel::domain {

struct CalendarTime {
    int32_t year = 0;
    int32_t month = 0; // 1-12
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t millisecond = 0;
};

struct TimeValue {
    int64_t seconds = 0;
    int32_t milliseconds = 0; // 0-999

    // The local clock now.
    static TimeValue Now();
    // From 100-nanosecond units since 1970.
    static TimeValue FromTicks(int64_t ticks);

    int64_t ToMillisecondStamp() const { return seconds * 1000 + milliseconds; }
    // Broken down in local time; false (and zeros) when the time has no calendar form.
    bool ToLocalCalendar(CalendarTime& out) const;
};

// The wall clock the local clock reads, in 100-nanosecond units since 1970. Tests install
// their own; nullptr restores the system clock.
using WallClock = int64_t (*)();
void SetWallClock(WallClock clock);

} // namespace zel::domain

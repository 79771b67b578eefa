/*
 * Reads the platform clock for the two timers and turns instants into calendar records. Local wall
 * time, server time and caller-given times all pass through FillDateTime, so they share one layout
 * and one failure result.
 */
#include "QXLib/System/QX_Timer.h"

#include "QXLib/System/QX_CProcessTimeMeter.h"
#include "platform/Clock.h"
#include "zel/application/ServerTime.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// Breaks the time down in local time and writes the C library's ctime layout.
// False (and zero fields, empty text) when the time has no calendar form.
bool FillDateTime(int64_t t, QX_DateTime& out)
{
    // Cleared first so that each early return leaves zero fields and an empty text; the time
    // itself is stored even then.
    std::memset(&out, 0, sizeof out);
    out.time = t;
    const time_t tt = static_cast<time_t>(t);
    // Catches a time_t narrower than 64 bits, where the cast would change the instant.
    if (static_cast<int64_t>(tt) != t)
        return false;
    std::tm tm{};
    if (!localtime_r(&tt, &tm))
        return false;
    // Widened before adding, because a tm_year near the top of int would overflow.
    const int64_t year = int64_t(tm.tm_year) + 1900;
    if (year < INT32_MIN || year > INT32_MAX)
        return false;
    out.year = static_cast<int32_t>(year);
    out.month = tm.tm_mon + 1;
    out.day = tm.tm_mday;
    out.hour = tm.tm_hour;
    out.minute = tm.tm_min;
    out.second = tm.tm_sec;

    static const char kDays[7][4] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char kMonths[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int wday = tm.tm_wday >= 0 && tm.tm_wday < 7 ? tm.tm_wday : 0;
    const int mon = tm.tm_mon >= 0 && tm.tm_mon < 12 ? tm.tm_mon : 0;
    char text[96];
    // A four-digit year makes 25 characters and a ten-digit one 31, which still fits the record
    // with its terminator.
    const int n = std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %lld\n", kDays[wday],
                                kMonths[mon], tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                                static_cast<long long>(year));
    // The record holds at most 31 characters; the rest stays zero.
    if (n > 0)
        std::memcpy(out.text, text, std::min<size_t>(size_t(n), sizeof out.text - 1));
    return true;
}

} // namespace

int QX_Timer::GetDateTime(QX_DateTime* out)
{
    if (out)
        FillDateTime(static_cast<int64_t>(std::time(nullptr)), *out);
    return 1;
}

int QX_Timer::GetServerDateTime(QX_DateTime* out)
{
    if (out)
        FillDateTime(zel::GetServerTimeSeconds(), *out);
    return 1;
}

uint32_t QXWin_Timer::GetTime() { return plat::GetClock().Milliseconds(); }

uint64_t QXWin_Timer::GetTimeFine() { return GetTime(); }

// Divides before narrowing, so the value wraps at 2^32 milliseconds as GetElapsed expects;
// narrowing first would wrap after about 71 minutes.
uint32_t QXWin_HQTimer::GetTime() { return static_cast<uint32_t>(plat::GetClock().Microseconds() / 1000u); }

uint64_t QXWin_HQTimer::GetTimeFine() { return plat::GetClock().Microseconds(); }

int ConvertDateTime(int64_t time, QX_DateTime* out, int useTimer)
{
    if (useTimer) {
        if (QX_Timer* timer = QX_CProcessTimeMeter::GetInstance()->GetTimer())
            timer->Reserved3();
        return 0;
    }
    if (!out)
        return 0;
    FillDateTime(time, *out);
    // Also 0 when the time had no calendar form, so the result alone does not tell failure from
    // second 0.
    return out->second;
}

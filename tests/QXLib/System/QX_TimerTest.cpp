/*
 * Checks the two timer back ends against a fake clock, and the date conversion against known times
 * in UTC. The timers turn the clock's microseconds into 32-bit counts and give elapsed time as the
 * difference from a stored start. The date tests use the real wall clock or an installed server
 * time provider, so their fixture sets no fake clock but has to restore the time zone and the
 * provider.
 */
#include "QXLib/System/QX_Timer.h"

#include "QXLib/System/QX_CProcessTimeMeter.h"
#include "platform/Clock.h"
#include "zel/application/ServerTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

class QX_TimerTest : public ::testing::Test {
protected:
    void SetUp() override { plat::SetClock(&clock); }
    void TearDown() override { plat::SetClock(nullptr); }
    plat::FakeClock clock{0};
};

TEST_F(QX_TimerTest, BackEndUnits)
{
    clock.Set(123456789);
    QXWin_Timer ms;
    QXWin_HQTimer hq;
    EXPECT_EQ(ms.GetTime(), 123456u);
    // The fine reading of this back end is still in milliseconds; the other one's is in
    // microseconds.
    EXPECT_EQ(ms.GetTimeFine(), 123456u);
    EXPECT_EQ(hq.GetTime(), 123456u);
    EXPECT_EQ(hq.GetTimeFine(), 123456789u);
}

TEST_F(QX_TimerTest, ElapsedAcrossTheMillisecondWrap)
{
    // 5 ms before the 32-bit millisecond counter wraps.
    clock.Set((uint64_t(1) << 32) * 1000 - 5000);
    QXWin_Timer ms;
    QXWin_HQTimer hq;
    ms.Restart();
    hq.Restart();
    // 2^32 - 5. Twelve milliseconds later the count has wrapped to 7, and 7 - 0xFFFFFFFB in 32-bit
    // unsigned arithmetic is 12 again.
    EXPECT_EQ(ms.GetTime(), 0xFFFFFFFBu);
    clock.Advance(12000);
    EXPECT_EQ(ms.GetTime(), 7u);
    EXPECT_EQ(ms.GetElapsed(), 12u);
    EXPECT_EQ(hq.GetElapsed(), 12u);
}

TEST_F(QX_TimerTest, ElapsedFineSinceRestart)
{
    clock.Set(5000000);
    QXWin_HQTimer hq;
    EXPECT_EQ(hq.GetElapsedFine(), 5000000u);   // fine start 0 until the first restart
    hq.RestartFine();
    clock.Advance(16666);
    EXPECT_EQ(hq.GetElapsedFine(), 16666u);
}

// Calendar tests run in UTC so that the breakdown is known.
class QX_DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The value is copied into a string because setenv may invalidate the pointer getenv
        // returned. The flag tells an unset variable from an empty one, so TearDown can restore
        // either.
        if (const char* tz = std::getenv("TZ")) {
            hadTz = true;
            oldTz = tz;
        }
        setenv("TZ", "UTC0", 1);
        tzset();
    }
    void TearDown() override
    {
        if (hadTz)
            setenv("TZ", oldTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        // The provider is process-wide; without this a later test would still get the fixed time.
        zel::SetServerTimeProvider(nullptr);
    }
    bool hadTz = false;
    std::string oldTz;
};

struct DateCase {
    int64_t time;
    int year, month, day, hour, minute, second;
    const char* text;
};

TEST_F(QX_DateTimeTest, ConvertFillsTheBreakdownAndCtimeText)
{
    const DateCase cases[] = {
        {0, 1970, 1, 1, 0, 0, 0, "Thu Jan  1 00:00:00 1970\n"},
        {741398948, 1993, 6, 30, 0, 9, 8, "Wed Jun 30 00:09:08 1993\n"},
        {4102444799, 2099, 12, 31, 23, 59, 59, "Thu Dec 31 23:59:59 2099\n"},
    };
    for (const DateCase& c : cases) {
        QX_DateTime dt;
        // A pattern other than zero exposes any field or text byte the conversion fails to write.
        std::memset(&dt, 0x5A, sizeof dt);
        // The return value is the seconds field, so 741398948, at 00:09:08, gives 8.
        EXPECT_EQ(ConvertDateTime(c.time, &dt, 0), c.second) << c.time;
        EXPECT_EQ(dt.time, c.time);
        EXPECT_EQ(dt.year, c.year);
        EXPECT_EQ(dt.month, c.month);
        EXPECT_EQ(dt.day, c.day);
        EXPECT_EQ(dt.hour, c.hour);
        EXPECT_EQ(dt.minute, c.minute);
        EXPECT_EQ(dt.second, c.second);
        EXPECT_STREQ(dt.text, c.text);
        // The text is zero-filled to the end of the record.
        for (size_t i = std::strlen(c.text); i < sizeof dt.text; ++i)
            EXPECT_EQ(dt.text[i], '\0');
    }
}

TEST_F(QX_DateTimeTest, TimeWithoutCalendarFormGivesZeroFields)
{
    QX_DateTime dt;
    std::memset(&dt, 0x5A, sizeof dt);
    // The year would not fit the C library's calendar record, so there is no breakdown; the time
    // itself is still stored.
    EXPECT_EQ(ConvertDateTime(INT64_MAX, &dt, 0), 0);
    EXPECT_EQ(dt.time, INT64_MAX);
    EXPECT_EQ(dt.year, 0);
    EXPECT_EQ(dt.text[0], '\0');
    EXPECT_EQ(ConvertDateTime(0, nullptr, 0), 0);
}

TEST_F(QX_DateTimeTest, UseTimerFlagFillsNothing)
{
    QX_DateTime dt;
    std::memset(&dt, 0x5A, sizeof dt);
    // The same time gives 8 with flag 0. Here the result is 0 and the record keeps its fill
    // pattern.
    EXPECT_EQ(ConvertDateTime(741398948, &dt, 1), 0);
    EXPECT_EQ(dt.year, 0x5A5A5A5A);
}

TEST_F(QX_DateTimeTest, LocalDateTimeReadsTheWallClock)
{
    QXWin_Timer t;
    QX_DateTime dt{};
    // The clock is real, so readings before and after bracket the result instead of one exact
    // value.
    const int64_t before = std::time(nullptr);
    EXPECT_EQ(t.GetDateTime(&dt), 1);
    const int64_t after = std::time(nullptr);
    EXPECT_GE(dt.time, before);
    EXPECT_LE(dt.time, after);
    QX_DateTime ref{};
    ConvertDateTime(dt.time, &ref, 0);
    EXPECT_EQ(std::memcmp(&dt, &ref, sizeof dt), 0);
}

TEST_F(QX_DateTimeTest, ServerDateTimeUsesTheInstalledProvider)
{
    QXWin_HQTimer t;
    QX_DateTime dt{};
    zel::SetServerTimeProvider([]() -> int64_t { return 741398948; });
    EXPECT_EQ(t.GetServerDateTime(&dt), 1);
    EXPECT_EQ(dt.time, 741398948);
    EXPECT_EQ(dt.year, 1993);
    EXPECT_STREQ(dt.text, "Wed Jun 30 00:09:08 1993\n");

    // Without a provider the local clock answers.
    zel::SetServerTimeProvider(nullptr);
    const int64_t before = std::time(nullptr);
    t.GetServerDateTime(&dt);
    EXPECT_GE(dt.time, before);
    EXPECT_LE(dt.time, int64_t(std::time(nullptr)));
}

} // namespace

/*
 * Tests the network log in two parts: whole lines as they reach the installed log service, and the
 * formatter called directly. The fixture pins the time zone and the wall clock and installs a log
 * that records into the fixture's own vector, so the time prefix is the same on each run. Its
 * teardown undoes all three. The formatter test uses none of this, since FormatMessage returns its
 * text.
 */
#include "QXLib/Online/CNetworkLog.h"

#include "zel/ServiceRegistry.h"
#include "zel/domain/TimeValue.h"
#include "zel/domain/service/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

// The registry owns this log, so it only refers to the fixture's vector, which must outlive it;
// the tests read the lines there.
class RecordingLog final : public zel::domain::service::Log {
public:
    explicit RecordingLog(std::vector<std::u16string>& lines) : lines_(lines) {}
    // Stores an owned copy, because a view is valid only as long as the writer's buffer.
    void Write(std::u16string_view message) override { lines_.emplace_back(message); }

private:
    std::vector<std::u16string>& lines_;
};

// 2025-03-07 12:34:56.789 UTC, in 100-nanosecond units.
int64_t FixedTicks() { return (int64_t(1741350896) * 1000 + 789) * 10000; }

class NetworkLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The value is copied before setenv runs, since that call may invalidate the pointer from
        // getenv.
        if (const char* tz = std::getenv("TZ"))
            oldTz_ = tz, hadTz_ = true;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        zel::domain::SetWallClock(&FixedTicks);
        zel::GetServices().Install(zel::ServiceRegistry::kLog, std::make_unique<RecordingLog>(lines));
    }
    void TearDown() override
    {
        // Drops the recording log while the vector it refers to still exists.
        zel::GetServices().Clear();
        zel::domain::SetWallClock(nullptr);
        if (hadTz_)
            ::setenv("TZ", oldTz_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

    std::vector<std::u16string> lines;
    std::string oldTz_;
    // Tells an unset TZ from one set to nothing, so teardown restores the right one.
    bool hadTz_ = false;
};

TEST_F(NetworkLogTest, LinesCarryTheLocalTimePrefixAndEndWithANewline)
{
    CNetworkLog::GetInstance().Write(u"Ping erase it->first=%llu", uint64_t(76561198000000000ull));
    CNetworkLog::GetInstance().Write(u"DisconnectSession(nullptr) slot=%d id=%llu", 2, uint64_t(5));
    CNetworkLog::GetInstance().Write(u"SetData_LeaveSlot() slt=%d", -1);
    CNetworkLog::GetInstance().Write(u"%d/%d/%d", 1, 2, 3);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], u"[2025/03/07 12:34:56.789]Ping erase it->first=76561198000000000\n");
    EXPECT_EQ(lines[1], u"[2025/03/07 12:34:56.789]DisconnectSession(nullptr) slot=2 id=5\n");
    EXPECT_EQ(lines[2], u"[2025/03/07 12:34:56.789]SetData_LeaveSlot() slt=-1\n");
    EXPECT_EQ(lines[3], u"[2025/03/07 12:34:56.789]1/2/3\n");
}

TEST(NetworkLogFormat, ConversionsTakeTheirArgumentsSafely)
{
    struct Case {
        std::u16string_view format;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"%05d|%-4d|%3u|%x|%X|%%", u"00042|-7  |  9|ff|FF|%"},
        {u"%d %d", u"1 "},            // a conversion without an argument left prints nothing
        {u"%s and %q", u"%s and %q"}, // unknown conversions stay as written
        {u"%hd", u"-1"},              // 65535 read as a short
        {u"%llu", u"18446744073709551615"},
    };
    EXPECT_EQ(CNetworkLog::FormatMessage(cases[0].format, {42, -7, 9, 255, 255}), cases[0].expected);
    EXPECT_EQ(CNetworkLog::FormatMessage(cases[1].format, {1}), cases[1].expected);
    EXPECT_EQ(CNetworkLog::FormatMessage(cases[2].format, {1}), cases[2].expected);
    EXPECT_EQ(CNetworkLog::FormatMessage(cases[3].format, {65535}), cases[3].expected);
    // All 64 bits are set: a signed or 32-bit path would print something else.
    EXPECT_EQ(CNetworkLog::FormatMessage(cases[4].format, {uint64_t(~0ull)}), cases[4].expected);
    EXPECT_EQ(CNetworkLog::FormatMessage(u"trailing %", {}), u"trailing ");
}

} // namespace

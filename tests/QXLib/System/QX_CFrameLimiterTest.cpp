#include "QXLib/System/QX_CFrameLimiter.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

constexpr uint64_t P = QX_CFrameLimiter::kPeriodUs;

// Every clock reading advances the fake clock by 1 us, so spins end and the release
// reading lands exactly on the target; the checks allow a couple of readings of slack.
constexpr uint64_t kSlack = 3;

class QX_CFrameLimiterTest : public ::testing::TestWithParam<uint64_t> {
protected:
    void SetUp() override { plat::SetClock(&clock); }
    void TearDown() override { plat::SetClock(nullptr); }
    plat::FakeClock clock{GetParam(), 1};
    QX_CFrameLimiter limiter;
};

TEST_P(QX_CFrameLimiterTest, FirstWaitOpensAWindowWithoutWaiting)
{
    EXPECT_EQ(limiter.Wait(), 0u);
    EXPECT_EQ(limiter.GetStatus(), 1u);
    EXPECT_EQ(limiter.GetPrevFrameCount(), 0u);
    EXPECT_EQ(limiter.GetFrameCount(), 1u);
    EXPECT_EQ(clock.SleptMicroseconds(), 0u);
}

bool g_sessionOpen = false;

TEST_P(QX_CFrameLimiterTest, PacingOffTakesFramesAtOnceUnlessASessionAsksForThePace)
{
    limiter.SetPacing(false);
    limiter.SetPacingRequest([] { return g_sessionOpen; });
    limiter.Wait();
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(limiter.Wait(), 0u) << "unpaced frame " << n;
    EXPECT_EQ(clock.SleptMicroseconds(), 0u);

    g_sessionOpen = true;
    const uint64_t before = clock.Now();
    for (int n = 0; n < 5; ++n)
        limiter.Wait();
    g_sessionOpen = false;
    EXPECT_GE(clock.Now() - before, 4 * P) << "the session's frames keep the clock's pace";
    const uint64_t sleptPaced = clock.SleptMicroseconds();
    EXPECT_GT(sleptPaced, 0u);
    limiter.Wait();
    EXPECT_EQ(limiter.Wait(), 0u);
    EXPECT_EQ(clock.SleptMicroseconds(), sleptPaced) << "unpaced again once the session is gone";
}

TEST_P(QX_CFrameLimiterTest, FastFramesReleaseSixtyOneFramesPerWindow)
{
    limiter.Wait();
    uint64_t windowOpen = clock.Now();
    for (int window = 0; window < 3; ++window) {
        for (uint64_t n = 1; n <= 60; ++n) {
            const uint64_t sleptBefore = clock.SleptMicroseconds();
            const uint32_t iterations = limiter.Wait();
            const uint64_t released = clock.Now() - windowOpen;
            ASSERT_GE(released, n * P) << "frame " << n;
            ASSERT_LE(released, n * P + kSlack) << "frame " << n;
            EXPECT_EQ(limiter.GetStatus(), 0u);
            EXPECT_EQ(limiter.GetFrameCount(), n + 1);
            EXPECT_GT(iterations, 0u);
            // The coarse part is slept, only the tail is spun.
            EXPECT_GE(clock.SleptMicroseconds() - sleptBefore, P - QX_CFrameLimiter::kSpinTailUs - kSlack);
            EXPECT_LE(iterations, QX_CFrameLimiter::kSpinTailUs + 2);
        }
        // The 60th frame is still inside the second; the next wait ends at 61 periods and
        // closes the window with 61 frames.
        EXPECT_GT(limiter.Wait(), 0u);
        const uint64_t windowLength = clock.Now() - windowOpen;
        EXPECT_GE(windowLength, 61 * P);
        EXPECT_LE(windowLength, 61 * P + kSlack);
        EXPECT_EQ(61 * P, 1016626u);
        EXPECT_EQ(limiter.GetStatus(), 1u);
        EXPECT_EQ(limiter.GetPrevFrameCount(), 61u);
        EXPECT_EQ(limiter.GetFrameCount(), 1u);
        windowOpen = clock.Now();
    }
}

TEST_P(QX_CFrameLimiterTest, LateFrameIsNotDelayed)
{
    limiter.Wait();
    const uint64_t windowOpen = clock.Now();
    limiter.Wait();   // frame 1 at one period
    clock.Advance(5 * P);   // frame 2 took five periods
    const uint64_t slept = clock.SleptMicroseconds();
    const uint64_t before = clock.Now();
    EXPECT_EQ(limiter.Wait(), 0u);
    EXPECT_EQ(clock.SleptMicroseconds(), slept);
    EXPECT_LE(clock.Now() - before, kSlack);
    EXPECT_EQ(limiter.GetStatus(), 0u);
    // Later frames whose targets have passed are not delayed either; frame 7 is the first
    // whose target lies ahead.
    for (int n = 3; n <= 6; ++n)
        EXPECT_EQ(limiter.Wait(), 0u) << n;
    EXPECT_GT(limiter.Wait(), 0u);
    const uint64_t released = clock.Now() - windowOpen;
    EXPECT_GE(released, 7 * P);
    EXPECT_LE(released, 7 * P + kSlack);
}

TEST_P(QX_CFrameLimiterTest, WindowRestartsWhenFoundASecondOld)
{
    limiter.Wait();
    limiter.Wait();
    limiter.Wait();
    clock.Advance(1500000);   // a long stall
    EXPECT_EQ(limiter.Wait(), 0u);
    EXPECT_EQ(limiter.GetStatus(), 1u);
    EXPECT_EQ(limiter.GetPrevFrameCount(), 3u);
    EXPECT_EQ(limiter.GetFrameCount(), 1u);
    // The new window starts at the moment of that wait.
    const uint64_t windowOpen = clock.Now();
    limiter.Wait();
    EXPECT_GE(clock.Now() - windowOpen, P);
    EXPECT_LE(clock.Now() - windowOpen, P + kSlack);
}

// An ordinary start, and a start half a second before the 32-bit millisecond count wraps.
INSTANTIATE_TEST_SUITE_P(Starts, QX_CFrameLimiterTest,
                         ::testing::Values(uint64_t(1000000000), (uint64_t(1) << 32) * 1000 - 500000));

TEST(QX_CFrameLimiterInstance, IsOneProcessWideObject)
{
    EXPECT_NE(QX_CFrameLimiter::GetInstance(), nullptr);
    EXPECT_EQ(QX_CFrameLimiter::GetInstance(), QX_CFrameLimiter::GetInstance());
}

} // namespace

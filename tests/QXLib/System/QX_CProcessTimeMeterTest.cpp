/*
 * Measures made-up spans on a fake clock and checks what the meter keeps of them. A frame is
 * Reset, then Begin and End pairs on a slot, then UpdateAverage, which carries the frame's sums
 * into the last, average and maximum values. Time moves only through Advance, so sums can be
 * compared exactly. The meter needs both a timer and the enable flag before it records.
 */
#include "QXLib/System/QX_CProcessTimeMeter.h"

#include "QXLib/System/QX_Timer.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

class QX_CProcessTimeMeterTest : public ::testing::Test {
protected:
    void SetUp() override { plat::SetClock(&clock); }
    void TearDown() override { plat::SetClock(nullptr); }
    plat::FakeClock clock{1000};
    QX_CProcessTimeMeter meter;
};

void ExpectSlotClear(const QX_CProcessTimeMeter& meter)
{
    // A failed ASSERT leaves this helper but not the test that called it.
    for (int i = 0; i < QX_CProcessTimeMeter::kSlotCount; ++i) {
        const auto* s = meter.GetSlot(i);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->count, 0u);
        EXPECT_EQ(s->begin, 0u);
        EXPECT_EQ(s->end, 0u);
        EXPECT_EQ(s->sum, 0u);
        EXPECT_EQ(s->lastCount, 0u);
        EXPECT_EQ(s->avgTime, 0u);
        EXPECT_EQ(s->max, 0u);
    }
}

TEST_F(QX_CProcessTimeMeterTest, InactiveMeterMeasuresNothing)
{
    // Enabled without a timer, and with a timer but not enabled.
    for (int step = 0; step < 2; ++step) {
        if (step == 0)
            meter.SetEnable(1);
        else {
            // Disabled before the timer arrives, so the meter is never enabled and timed at once.
            meter.SetEnable(0);
            meter.SetTimer(new QXWin_HQTimer);
        }
        EXPECT_EQ(meter.Reset(), 0);
        EXPECT_EQ(meter.Begin(3), 0);
        clock.Advance(500);
        EXPECT_EQ(meter.End(3), 0);
        EXPECT_EQ(meter.UpdateAverage(), 0);
        ExpectSlotClear(meter);
    }
}

TEST_F(QX_CProcessTimeMeterTest, SumsPerFrameAndAveragesOverFrames)
{
    meter.SetTimer(new QXWin_HQTimer);
    meter.SetEnable(1);

    // Frame 1: slot 2 measured twice (300 + 200 us).
    meter.Reset();
    meter.Begin(2);
    clock.Advance(300);
    meter.End(2);
    meter.Begin(2);
    clock.Advance(200);
    meter.End(2);
    meter.UpdateAverage();
    const auto* s = meter.GetSlot(2);
    EXPECT_EQ(s->count, 2u);
    EXPECT_EQ(s->sum, 500u);
    EXPECT_EQ(s->lastCount, 2u);
    EXPECT_EQ(s->lastSum, 500u);
    // A new frame weighs one hundredth, in integers: a count of 2 gives 2 / 100 = 0, a sum of 500
    // gives 5.
    EXPECT_EQ(s->avgCount, (2u + 0u * 99u) / 100u);
    EXPECT_EQ(s->avgTime, 500u / 100u);
    EXPECT_EQ(s->max, 500u);

    // Frame 2: 10,000 us once.
    meter.Reset();
    // Reset clears the running count and sum but keeps the average, which the next update builds
    // on.
    EXPECT_EQ(s->count, 0u);
    EXPECT_EQ(s->sum, 0u);
    meter.Begin(2);
    clock.Advance(10000);
    meter.End(2);
    meter.UpdateAverage();
    EXPECT_EQ(s->lastSum, 10000u);
    // (5 * 99 + 10000) / 100 = 10495 / 100, cut to 104.
    EXPECT_EQ(s->avgTime, (5u * 99u + 10000u) / 100u);
    EXPECT_EQ(s->max, 10000u);

    // Frame 3: shorter; the maximum stays.
    meter.Reset();
    meter.Begin(2);
    clock.Advance(10);
    meter.End(2);
    meter.UpdateAverage();
    EXPECT_EQ(s->max, 10000u);
    EXPECT_EQ(meter.GetSlot(0)->lastCount, 0u);
}

TEST_F(QX_CProcessTimeMeterTest, SlotOutOfRangeIsRefused)
{
    meter.SetTimer(new QXWin_HQTimer);
    meter.SetEnable(1);
    for (int slot : {-1, QX_CProcessTimeMeter::kSlotCount, 1000}) {
        EXPECT_EQ(meter.Begin(slot), 0);
        EXPECT_EQ(meter.End(slot), 0);
        EXPECT_EQ(meter.GetSlot(slot), nullptr);
    }
}

TEST_F(QX_CProcessTimeMeterTest, SetTimerReplacesTheSharedTimer)
{
    EXPECT_EQ(meter.GetTimer(), nullptr);
    auto* a = new QXWin_HQTimer;
    meter.SetTimer(a);
    EXPECT_EQ(meter.GetTimer(), a);
    auto* b = new QXWin_Timer;   // the first is deleted (checked by the sanitiser build)
    meter.SetTimer(b);
    EXPECT_EQ(meter.GetTimer(), b);
}

TEST(QX_CProcessTimeMeterInstance, StartsDisabledWithClearSlots)
{
    // The shared object, not a fixture's meter: the tests above use their own, so its starting
    // state is still there to check.
    QX_CProcessTimeMeter* m = QX_CProcessTimeMeter::GetInstance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m, QX_CProcessTimeMeter::GetInstance());
    EXPECT_EQ(m->GetEnable(), 0);
    ExpectSlotClear(*m);
}

} // namespace

// The member selection's time limit: counting only when active, never past the limit, the
// seconds shown, and the digits it draws (normal, red for the last five seconds, none when
// a digit image is missing).
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <vector>

#include "../UIWidgetSupport.h"
#include "TZSrc/MatchSetup/CharSelectTimer.h"

namespace {

TEST(CharSelectTimer, CountsOnlyWhenActiveAndStopsAtTheLimit)
{
    CharSelectTimer timer;
    timer.Initialize();
    EXPECT_EQ(timer.limit, CharSelectTimer::kLimit);
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_FALSE(timer.Count());
    EXPECT_EQ(timer.counter, 0) << "offline the timer never counts";
    EXPECT_FALSE(timer.IsTimeUp());

    timer.SetOnlineMode();
    for (int32_t i = 0; i < CharSelectTimer::kLimit; ++i)
        ASSERT_FALSE(timer.Count()) << i;
    EXPECT_EQ(timer.counter, CharSelectTimer::kLimit);
    EXPECT_TRUE(timer.IsTimeUp());
    EXPECT_TRUE(timer.Count()) << "true from the frame after the counter reached the limit";
    timer.Update();
    EXPECT_EQ(timer.counter, CharSelectTimer::kLimit) << "never past the limit";

    timer.Start();
    EXPECT_EQ(timer.counter, 0);
    EXPECT_FALSE(timer.IsTimeUp());
}

TEST(CharSelectTimer, SecondsShownFromSixtyDownToZero)
{
    const struct {
        int32_t counter, seconds;
    } cases[] = {{0, 60}, {59, 60}, {60, 59}, {3299, 6}, {3300, 5}, {3540, 1}, {3599, 1}, {3600, 0}, {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CharSelectTimer::RemainingSeconds(c.counter), c.seconds) << c.counter;
}

class CharSelectTimerDraw : public uitest::WidgetTest {
protected:
    void SetUp() override
    {
        uitest::WidgetTest::SetUp();
        TextureListManager::GetInstance()->Init(64);   // 24 images
        for (int32_t n = 0; n <= 10; ++n) {
            char name[40];
            std::snprintf(name, sizeof name, "Race_Time_%02d.hip", n);
            normal[n] = AddImage(name, 16, 32, false);
            std::snprintf(name, sizeof name, "Race_Time_Red_%02d.hip", n);
            red[n] = AddImage(name, 16, 32, false);
        }
        plate = AddImage("Race_TimeTextBg.hip", 260, 128, false);
        label = AddImage("Rase_StartingInText.hip", 200, 40, false);
    }

    // The textures of the sprites drawn, in order, with the first corner of each.
    struct Sprite {
        int32_t texture;
        float x, y;
    };
    static std::vector<Sprite> Drawn()
    {
        std::vector<Sprite> out;
        for (const uitest::Command& c : uitest::TakeCommands())
            if (c.id == uint32_t(QX_RC_SPRITE_LIST3D)) {   // the stretched plate
                const auto v = c.Vertices();
                out.push_back({int32_t(c.Head().texture), v.empty() ? 0.0f : v[0].x, v.empty() ? 0.0f : v[0].y});
            } else if (c.id == uint32_t(QX_RC_SCREEN_SPRITE)) {
                const RC_ScreenSprite s = c.As<RC_ScreenSprite>();
                out.push_back({int32_t(s.head.texture), s.corners[0], s.corners[1]});
            }
        return out;
    }

    std::map<int32_t, int32_t> normal, red;
    int32_t plate = -1, label = -1;
};

TEST_F(CharSelectTimerDraw, DrawsOneMinuteThenRedAtFiveSecondsAndNothingInactive)
{
    CharSelectTimer timer;
    timer.Initialize();
    timer.Draw(100, 50, 0.5f, 130);
    EXPECT_TRUE(Drawn().empty()) << "an inactive timer draws nothing";

    timer.SetOnlineMode();
    const struct {
        int32_t counter;
        bool red;
        int32_t minutes, tens, units;
    } cases[] = {{0, false, 1, 0, 0}, {3299, false, 0, 0, 6}, {3300, true, 0, 0, 5}, {3600, true, 0, 0, 0}};
    for (const auto& c : cases) {
        timer.counter = c.counter;
        timer.Draw(100, 50, 0.5f, 130);
        const std::vector<Sprite> drawn = Drawn();
        ASSERT_EQ(drawn.size(), 6u) << c.counter;
        EXPECT_EQ(drawn[0].texture, plate);
        EXPECT_EQ(drawn[1].texture, label);
        const auto& digits = c.red ? red : normal;
        EXPECT_EQ(drawn[2].texture, digits.at(c.minutes)) << c.counter;
        EXPECT_EQ(drawn[3].texture, digits.at(c.tens)) << c.counter;
        EXPECT_EQ(drawn[4].texture, digits.at(c.units)) << c.counter;
        EXPECT_EQ(drawn[5].texture, digits.at(10)) << "the separator, " << c.counter;
        // Layout units times 2/3 from the given point.
        EXPECT_NEAR(drawn[2].x, 100 + 60 * 2.0f / 3.0f, 0.01f);
        EXPECT_NEAR(drawn[4].x, 100 + 137 * 2.0f / 3.0f, 0.01f);
        EXPECT_NEAR(drawn[5].y, 50 + 29 * 2.0f / 3.0f, 0.01f);
    }
}

TEST_F(CharSelectTimerDraw, NoDigitsWhenADigitImageIsMissing)
{
    GAME_CETCManager::GetInstance().Clear();
    plate = AddImage("Race_TimeTextBg.hip", 260, 128, false);
    AddImage("Race_Time_01.hip", 16, 32, false);   // 1:00 needs 00 too, which is missing
    CharSelectTimer timer;
    timer.Initialize();
    timer.SetOnlineMode();
    timer.Draw(0, 0, 0.5f, 130);
    const std::vector<Sprite> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].texture, plate);
}

} // namespace

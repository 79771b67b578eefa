// The game-type tabs on a recording canvas: the highlight from the 5th update, the balloon
// popping in 15 updates and fading in 5, a quick switch between tabs, no balloon without
// showTitle, a wider balloon for a longer name, the title's lift per language and the row's
// layout with its glyphs.
#include <gtest/gtest.h>

#include "CharaMenuTestSupport.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuGameTab.h"

namespace {

using namespace charamenu_test;
using Tab = game_FerroluneMenuGameTab;
using Row = game_FerroluneMenuGameTabRow;

// Drives one tab through a whole pop and a whole fade by changing only `selected`; the tab is
// expected to notice the change itself on its next Update.
TEST(GameTabTest, SelectingHighlightsFromTheFifthUpdateAndPopsTheBalloonInFifteen)
{
    Tab tab;
    tab.Setup(1);
    tab.selected = 1;
    struct Step {
        int32_t update;
        int highlight;
        float scale, alpha;
    };
    // The scale climbs 0.11 per update to a peak of 1.1 on the 10th, then drops 0.02 per update:
    // 1.08 on the 11th and 1.0 on the 15th. Alpha climbs 0.2 per update and is full on the 5th,
    // the same update that sets the highlight. Row 16 checks that the values hold once the pop is
    // over.
    const Step steps[] = {{1, 0, 0.11f, 0.2f},  {4, 0, 0.44f, 0.8f}, {5, 1, 0.55f, 1.0f}, {6, 1, 0.66f, 1.0f},
                          {10, 1, 1.1f, 1.0f},  {11, 1, 1.08f, 1.0f}, {15, 1, 1.0f, 1.0f}, {16, 1, 1.0f, 1.0f}};
    int32_t u = 0;
    for (const Step& s : steps) {
        // `u` carries over between rows, so the table's updates must be in ascending order.
        while (u < s.update) {
            tab.Update();
            ++u;
        }
        SCOPED_TRACE(s.update);
        EXPECT_EQ(tab.highlight, s.highlight);
        EXPECT_NEAR(tab.titleScaleX, s.scale, 1e-5f);
        EXPECT_EQ(tab.titleScaleX, tab.titleScaleY);
        EXPECT_NEAR(tab.openAlpha, s.alpha, 1e-5f);
    }
    // -1 means that no pop is running.
    EXPECT_EQ(tab.openCounter, -1);

    tab.selected = 0;
    const float fade[] = {0.8f, 0.6f, 0.4f, 0.2f, 0.0f};
    for (int32_t b = 1; b <= 5; ++b) {
        tab.Update();
        SCOPED_TRACE(b);
        EXPECT_NEAR(tab.closeAlpha, fade[b - 1], 1e-5f);
        // The highlight outlasts most of the fade and drops on the 5th update, when the alpha
        // reaches 0.
        EXPECT_EQ(tab.highlight, b == 5 ? 0 : 1);
    }
    EXPECT_EQ(tab.closeCounter, -1);
    tab.Update();
    // One update after the fade, closeAlpha is back at 1, so it does not tell by itself whether
    // the balloon is hidden.
    EXPECT_EQ(tab.closeAlpha, 1.0f);
}

// Setting bounceCounter to 1 starts a pop without changing `selected`. Ten updates land on the
// same peak as an opening, 10 * 0.11 = 1.1. Selecting and deselecting on successive updates must
// then leave both the bounce and the opening counter at -1, so that neither goes on growing a
// balloon that is closing.
TEST(GameTabTest, ASecondPopFollowsTheCurveAndTheCloseStopsIt)
{
    Tab tab;
    tab.Setup(0);
    tab.bounceCounter = 1;
    for (int32_t n = 1; n <= 10; ++n)
        tab.Update();
    EXPECT_NEAR(tab.titleScaleX, 1.1f, 1e-5f);
    EXPECT_EQ(tab.highlight, 1);
    tab.selected = 1;
    tab.Update();
    tab.selected = 0;
    tab.Update();
    EXPECT_EQ(tab.bounceCounter, -1);
    EXPECT_EQ(tab.openCounter, -1);
}

class GameTabRowTest : public ::testing::Test {
protected:
    void SetUp() override { row.Setup(); }
    // Clears the recording first, so that checks after a call see one frame only.
    void DrawRow()
    {
        canvas.Clear();
        row.Draw(kX, kY, kDepth, kLayer);
    }
    static constexpr float kX = 400.0f, kY = 300.0f;
    SaveRecordGuard save;
    RecordingCanvas canvas;
    Row row;
};

TEST_F(GameTabRowTest, TheRowHoldsRunBasketDodgeDidazAndSwitchingFadesOneWhileTheOtherPops)
{
    // Slot order differs from game type order: slot 1 holds type 2 and slot 2 holds type 1.
    // SetSelected takes the slot.
    const int32_t types[] = {0, 2, 1, 3};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(row.tabs[i]->gameType, types[i]);
    for (auto* tab : row.tabs)
        tab->showTitle = 1;
    row.SetSelected(0, true);
    // Twenty updates outlast the 15 of the pop, so tab 0 is at rest before the switch.
    for (int32_t u = 0; u < 20; ++u)
        row.Update();
    row.SetSelected(0, false);
    row.SetSelected(2, true);
    row.SetSelected(7, true);   // outside: nothing
    row.SetSelected(-1, true);
    row.Update();
    row.Update();
    EXPECT_TRUE(row.tabs[0]->IsClosing());
    // The counter is one ahead of the updates run: 3 after two updates.
    EXPECT_EQ(row.tabs[2]->openCounter, 3);
    DrawRow();
    const std::vector<Drawn> balloons = canvas.Of("slice", "Common_TabTitleBg_00.hip");
    ASSERT_EQ(balloons.size(), 2u);
    // Both tabs have had two updates since the switch: the fade is at 0.6 * 255 = 153 = 0x99 and
    // the pop at 0.4 * 255 = 102 = 0x66, each in the top byte of the colour.
    EXPECT_EQ(balloons[0].style.colour, 0x99FFFFFFu) << "the left tab fades (0.6)";
    EXPECT_EQ(balloons[1].style.colour, 0x66FFFFFFu) << "the new one pops (0.4)";
    EXPECT_TRUE(canvas.Has("text", "KIV_ConpeName_Run"));
    EXPECT_TRUE(canvas.Has("text", "KIV_ConpeName_Dodge"));
    // With these three, both tabs reach their 5th update together: the old name is gone, and the
    // highlight has passed over, leaving one lit tab.
    for (int32_t u = 0; u < 3; ++u)
        row.Update();
    DrawRow();
    EXPECT_FALSE(canvas.Has("text", "KIV_ConpeName_Run"));
    EXPECT_EQ(canvas.Of("image", "Common_TabBg_01.hip").size(), 1u);
}

TEST_F(GameTabRowTest, WithoutShowTitleATabHighlightsButShowsNoBalloon)
{
    row.SetSelected(1, true);
    // Six updates are one more than the highlight needs, so the missing balloon is not just one
    // that has yet to start.
    for (int32_t u = 0; u < 6; ++u)
        row.Update();
    DrawRow();
    EXPECT_EQ(canvas.Of("image", "Common_TabBg_01.hip").size(), 1u);
    EXPECT_FALSE(canvas.Has("slice", "Common_TabTitleBg_00.hip"));
    EXPECT_FALSE(canvas.Has("image", "Common_TabTitleBg_01.hip"));
    EXPECT_FALSE(canvas.Has("text", "KIV_ConpeName_Basket"));
}

TEST_F(GameTabRowTest, TheBalloonGrowsAroundTheMeasuredNameAndTheTitleLiftsPerLanguage)
{
    row.tabs[3]->showTitle = 1;
    row.SetSelected(3, true);
    // Exactly 15 updates bring the scale to 1.0, so the sizes below need no scale factor.
    for (int32_t u = 0; u < 15; ++u)
        row.Update();
    // The tab in slot 3 lies at -244 + 120 * 3 = 116 from the row's x.
    const float tabX = kX + 116.0f * kK, tabY = kY - 64.0f * kK;
    const float ax = tabX + 64.0f * kK, ay = tabY + 18.0f * kK;
    float widths[2] = {};
    for (int32_t i = 0; i < 2; ++i) {
        canvas.measuredWidth = i == 0 ? 100.0f : 300.0f;
        DrawRow();
        const Drawn b = canvas.One("slice", "Common_TabTitleBg_00.hip");
        widths[i] = b.w;
        // The name gets 32 units of margin on each side: a width of 100 gives a balloon of 164
        // starting 82 left of the anchor, and 300 gives 364 starting 182 left.
        EXPECT_NEAR(b.w, (canvas.measuredWidth + 64.0f) * kK, 1e-3f);
        EXPECT_NEAR(b.x, ax - (canvas.measuredWidth / 2.0f + 32.0f) * kK, 1e-3f);
        EXPECT_NEAR(b.y + b.h, ay, 1e-3f) << "its bottom edge at the anchor";
        EXPECT_NEAR(b.style.depth, kDepth - 0.13f, 1e-6f);
    }
    EXPECT_GT(widths[1], widths[0]);
    // Pairs of language and lift. The lift is taken off the 36 units between title and anchor, so
    // language 3 draws its title 33 units above the anchor, and languages 1, 4 and 8 the full 36.
    const std::pair<int32_t, float> lifts[] = {{0, 1}, {1, 0}, {2, 2}, {3, 3}, {4, 0}, {8, 0}};
    for (const auto& [language, lift] : lifts) {
        save.SetLanguage(language);
        DrawRow();
        const Drawn t = canvas.One("text", "KIV_ConpeName_Didaz");
        ExpectDraw(t, ax, ay - (36.0f - lift) * kK, kDepth - 0.15f, kWhite, false, 0, "title");
        EXPECT_EQ(t.align, TextAlign::kCentre);
    }
    // A smaller depth is further in front, so the tail at 0.14 lies over the balloon at 0.13 and
    // under the title at 0.15.
    const Drawn tail = canvas.One("image", "Common_TabTitleBg_01.hip");
    ExpectDraw(tail, ax - 16.0f * kK, ay - 18.0f * kK, kDepth - 0.14f, kWhite, false, 0, "tail");
}

TEST_F(GameTabRowTest, TheRowDrawsItsTabsIconsAndGlyphsWithTheirDimmedCopies)
{
    DrawRow();
    // The icon's number follows the tab's game type, not its slot, hence 02 before 01.
    const char* icons[] = {"Customize_TabIcon_00.hip", "Customize_TabIcon_02.hip", "Customize_TabIcon_01.hip",
                           "Customize_TabIcon_03.hip"};
    const std::vector<Drawn> backs = canvas.Of("image", "Common_TabBg_00.hip");
    ASSERT_EQ(backs.size(), 4u);
    for (int32_t i = 0; i < 4; ++i) {
        const float tx = kX + (-244.0f + 120.0f * i) * kK, ty = kY - 64.0f * kK;
        ExpectDraw(backs[i], tx, ty, kDepth, kWhite, false, 0, "back");
        ExpectDraw(canvas.One("image", icons[i]), tx, ty, kDepth - 0.02f, kWhite, false, 0, icons[i]);
    }
    ExpectDraw(canvas.One("glyph", "L1_S"), kX - 296.0f * kK, kY - 23.0f * kK, kDepth, kWhite, false, 0, "L1");
    ExpectDraw(canvas.One("glyph", "R1_S"), kX + 244.0f * kK, kY - 23.0f * kK, kDepth, kWhite, false, 0, "R1");
    row.dimmed = 1;
    DrawRow();
    const std::vector<Drawn> l1 = canvas.Of("glyph", "L1_S");
    ASSERT_EQ(l1.size(), 2u);
    // The dimmed copy is a second draw of the same glyph at the same place, 0.01 in front of the
    // first and mostly transparent (alpha 0x4C of 0xFF).
    ExpectDraw(l1[1], kX - 296.0f * kK, kY - 23.0f * kK, kDepth - 0.01f, 0x4C48404Du, false, 0, "dimmed L1");
    EXPECT_EQ(canvas.Of("glyph", "R1_S").size(), 2u);
}

} // namespace

// The small common widgets: the selection frame's clips, the tab switch's layout and
// selection, the timer's width and digits, and the sound icon's size, clips and draw mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TZSrc/UI/game_CommonFrame.h"
#include "TZSrc/UI/game_SoundPlayIcon.h"
#include "TZSrc/UI/game_TabSwitchUI.h"
#include "TZSrc/UI/game_TimerUI.h"
#include "UIWidgetSupport.h"
#include "platform/Math.h"

namespace {

using namespace Scene::Common::UI;
using uitest::TakeCommands;
namespace m = plat::math;

class CommonWidgetsTest : public uitest::WidgetTest {};

std::vector<std::string> ChildNames(const game_UIObject& node)
{
    std::vector<std::string> names;
    for (uint32_t i = 0; i < node.GetChildCount(); ++i) names.push_back(node.GetChild(i)->GetName());
    return names;
}

TEST_F(CommonWidgetsTest, FrameFadesInLargerThenBreathes)
{
    const int32_t image = AddImage("Common_SelectFrame.hip", 128, 128, true);
    game_CommonFrame frame;
    frame.Setup(200, 100);
    EXPECT_EQ(frame.Frame().GetImageHandle(), image);
    EXPECT_EQ(frame.GetWidth(), 200.0f);

    frame.PlayClip(game_CommonFrame::kClipIn, false);
    EXPECT_EQ(frame.GetPropertyValue(kPropColorA), 0.0f);
    EXPECT_FLOAT_EQ(frame.Frame().GetWidth(), 200.0f + 16.0f * kUIScale);
    frame.UpdateTree();
    EXPECT_EQ(frame.GetPropertyValue(kPropColorA), 1.0f);
    for (int i = 1; i < 7; ++i) frame.UpdateTree();
    EXPECT_STREQ(frame.GetCurrentClip()->name, "pick");
    EXPECT_FLOAT_EQ(frame.Frame().GetHeight(), 100.0f);
    for (int i = 0; i < 21; ++i) frame.UpdateTree();
    EXPECT_FLOAT_EQ(frame.Frame().GetHeight(), 100.0f + 10.666672f);   // held from 20 to 22

    // At once: the last frame of "pick" applied, the clip playing stays.
    const UIClipDef* playing = frame.GetCurrentClip();
    frame.Frame().SetSize(1, 1);
    frame.PlayClip(game_CommonFrame::kClipPick, true);
    EXPECT_EQ(frame.GetCurrentClip(), playing);
    EXPECT_FLOAT_EQ(frame.Frame().GetWidth(), 200.0f);
    frame.PlayClip(game_CommonFrame::kClipOut, true);
    EXPECT_EQ(frame.GetPropertyValue(kPropColorA), 0.0f);
    for (int32_t index : {3, -1}) {
        frame.PlayClip(index, false);
        EXPECT_EQ(frame.GetCurrentClip(), playing) << index;
    }

    // Depth and layer go to the whole tree before it draws.
    frame.SetColour(0xFFFFFFFFu);
    const m::Vec2 at{640, 360};
    frame.DrawAtWithDepth(&at, nullptr, 0, 0.25f, 130, 1.0f);
    EXPECT_EQ(frame.Frame().GetDepth(), 0.25f);
    EXPECT_EQ(frame.Frame().GetLayer(), 130);
    const std::vector<uitest::Command> commands = TakeCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].Head().layer, 130u);
}

TEST_F(CommonWidgetsTest, TabSwitchLaysItsBarBetweenTheGlyphsAndItsTabsOverTheHalves)
{
    AddImage("Common_Switch_00.hip", 128, 128, true);
    AddImage("Common_Switch_01.hip", 146, 128, true);
    game_TabSwitchUI tabs;
    EXPECT_EQ(ChildNames(tabs), (std::vector<std::string>{"bg", "iconL", "iconR", "selected_bg00", "text00",
                                                          "selected_bg01", "text01"}));
    tabs.Setup("TabLeft", "TabRight", 600);
    EXPECT_STREQ(tabs.Text(0).GetTextID(), "TabLeft");
    EXPECT_EQ(tabs.Text(1).GetLineHeight(), 30.0f);
    EXPECT_EQ(tabs.IconLeft().GetIcon(), 21);
    EXPECT_EQ(tabs.IconRight().GetIcon(), 23);

    struct Case {
        float icon;   // both glyphs' width; 0: as Setup sized them
        float inner, bar, tabX, iconX;
    };
    const Case cases[] = {
        // 600 - (40 + 40 + 16) = 504, widened by 52 x 0.666667; the glyphs 8 off its ends.
        {40, 504, 538.666683f, 126, 280},
        {tabs.IconLeft().GetWidth(), 600 - 2 * tabs.IconLeft().GetWidth() - 16,
         600 - 2 * tabs.IconLeft().GetWidth() - 16 + 34.666683f, (600 - 2 * tabs.IconLeft().GetWidth() - 16) / 4,
         300 - tabs.IconLeft().GetWidth() / 2},
    };
    for (const Case& c : cases) {
        tabs.IconLeft().SetSize(c.icon, c.icon);
        tabs.IconRight().SetSize(c.icon, c.icon);
        tabs.Arrange(600);
        EXPECT_FLOAT_EQ(tabs.Background().GetWidth(), c.bar) << c.icon;
        EXPECT_FLOAT_EQ(tabs.Background().GetHeight(), 128 * kUIScale) << c.icon;
        EXPECT_FLOAT_EQ(tabs.IconLeft().GetPropertyValue(kPropPositionX), -c.iconX) << c.icon;
        EXPECT_FLOAT_EQ(tabs.IconRight().GetPropertyValue(kPropPositionX), c.iconX) << c.icon;
        for (int32_t i = 0; i < 2; ++i) {
            const float x = i == 0 ? -c.tabX : c.tabX;
            EXPECT_FLOAT_EQ(tabs.Selected(i).GetPropertyValue(kPropPositionX), x) << c.icon << " tab " << i;
            EXPECT_FLOAT_EQ(tabs.Text(i).GetPropertyValue(kPropPositionX), x) << c.icon << " tab " << i;
            EXPECT_FLOAT_EQ(tabs.Selected(i).GetWidth(), c.inner / 2 + 72 * kUIScale) << c.icon;
            EXPECT_EQ(tabs.Selected(i).GetPropertyValue(kPropScaleX), i == 0 ? 1.0f : -1.0f);
        }
        EXPECT_EQ(tabs.GetWidth(), 600.0f);
    }

    struct Selection {
        int32_t index;
        bool active0, active1;
        uint32_t colour0, colour1;
    };
    const Selection selections[] = {
        {1, false, true, 0xFF794016u, 0xFFFFFFFFu},
        {0, true, false, 0xFFFFFFFFu, 0xFF794016u},
        {5, false, false, 0xFF794016u, 0xFF794016u},   // no such tab: neither
    };
    for (const Selection& s : selections) {
        tabs.SelectTab(s.index);
        EXPECT_EQ(tabs.Selected(0).IsActive(), s.active0) << s.index;
        EXPECT_EQ(tabs.Selected(1).IsActive(), s.active1) << s.index;
        EXPECT_EQ(tabs.Text(0).GetTextColour(), s.colour0) << s.index;
        EXPECT_EQ(tabs.Text(1).GetTextColour(), s.colour1) << s.index;
    }
}

TEST_F(CommonWidgetsTest, TimerTakesItsMinimumWidthOnlyWhenItIsNarrower)
{
    AddImage("Common_Result_Time.hip", 128, 128, true);
    const float stretch[4] = {48, 0, 32, 128};
    game_TimerUI probe;
    probe.Setup(1, "ResultMenu_Timer", "Common_Result_Time.hip", stretch, 0);
    // The plate's fixed part (96 pixels) and the text.
    const float own = 96 * kUIScale + probe.Text().GetWidth();
    EXPECT_FLOAT_EQ(probe.GetWidth(), own);

    struct Case {
        const char* id;
        float minWidth, width;
    };
    const Case cases[] = {
        {"", 324 * kUIScale, 324 * kUIScale},   // the result popup's minimum over a bare plate
        {"", 10, 96 * kUIScale},
        {"ResultMenu_Timer", own + 50, own + 50},
        {"ResultMenu_Timer", own, own},         // not exceeding it takes it
        {"ResultMenu_Timer", own - 1, own},
        {"ResultMenu_Timer", 0, own},
        {"ResultMenu_Timer", -50, own},
    };
    for (const Case& c : cases) {
        game_TimerUI timer;
        timer.Setup(1, c.id, "Common_Result_Time.hip", stretch, c.minWidth);
        EXPECT_FLOAT_EQ(timer.GetWidth(), c.width) << c.minWidth;
        EXPECT_FLOAT_EQ(timer.Background().GetWidth(), c.width) << c.minWidth;
        EXPECT_FLOAT_EQ(timer.GetHeight(), 128 * kUIScale);
        EXPECT_EQ(timer.Text().GetTextColour(), game_TimerUI::kTextColour);
        EXPECT_EQ(timer.Text().GetLineHeight(), 30.0f);
    }

    struct Language {
        int32_t index;
        float t;
    };
    const Language languages[] = {{0, 2}, {1, 1}, {2, 2}, {3, 0}, {4, 4}, {5, 1}, {8, 1}, {9, 0}, {-1, 0}};
    for (const Language& l : languages) {
        game_TimerUI timer;
        timer.Setup(l.index, "ResultMenu_Timer", "Common_Result_Time.hip", stretch, 0);
        EXPECT_FLOAT_EQ(timer.Text().GetPropertyValue(kPropPositionY), (l.t - 3) * kUIScale) << l.index;
    }
}

TEST_F(CommonWidgetsTest, TimerWritesTwoDigitsIntoTheTextsInserts)
{
    game_TimerUI timer;
    timer.Setup(1, "ResultMenu_Timer", "Common_Result_Time.hip", nullptr, 0);
    EXPECT_STREQ(timer.Text().GetFormatText(0), "00");
    struct Case {
        int32_t minutes, seconds;
        const char* m;
        const char* s;
    };
    const Case cases[] = {{1, 5, "01", "05"}, {0, 59, "00", "59"}, {123, -4, "123", "-4"},
                          {INT32_MIN, 0, "-2147483648", "00"}};
    for (const Case& c : cases) {
        timer.SetTime(c.minutes, c.seconds);
        EXPECT_STREQ(timer.GetMinutesText(), c.m);
        EXPECT_STREQ(timer.GetSecondsText(), c.s);
        EXPECT_STREQ(timer.Text().GetFormatText(0), c.m);
        EXPECT_STREQ(timer.Text().GetFormatText(1), c.s);
        EXPECT_EQ(timer.Text().GetFormatText(2), nullptr);
    }
}

TEST_F(CommonWidgetsTest, SoundIconRestsInvisibleThenPopsAndSways)
{
    AddImage("Common_BgmIcon_00.hip", 96, 96, true);
    AddImage("Common_BgmIcon_02.hip", 112, 112, true);
    game_SoundPlayIcon icon;
    EXPECT_EQ(ChildNames(icon), (std::vector<std::string>{"IconWatch", "IconWatchNotes"}));
    icon.Setup();
    // Without their margins: (96 - 56, 96 - 66) and (112 - 62, 112 - 80) pixels.
    EXPECT_FLOAT_EQ(icon.Watch().GetWidth(), 96 * kUIScale - 56 * kUIScale);
    EXPECT_FLOAT_EQ(icon.Notes().GetHeight(), 112 * kUIScale - 80 * kUIScale);
    EXPECT_FLOAT_EQ(icon.GetWidth(), icon.Notes().GetWidth());
    EXPECT_FLOAT_EQ(icon.GetHeight(), icon.Notes().GetHeight());
    UIUV uv[4];
    icon.Watch().GetUV(uv);
    EXPECT_FLOAT_EQ(uv[0].u, 28.0f / 96.0f);
    EXPECT_FLOAT_EQ(uv[3].v, -(96.0f - 33.0f) / 96.0f);
    EXPECT_STREQ(icon.GetCurrentClip() ? icon.GetCurrentClip()->name : "", "idle");
    EXPECT_EQ(icon.GetPropertyValue(kPropColorA), 0.0f);

    icon.PlayClip(game_SoundPlayIcon::kClipStart, false);
    EXPECT_EQ(icon.GetPropertyValue(kPropColorA), 1.0f);
    for (int i = 0; i < 5; ++i) icon.UpdateTree();
    EXPECT_FLOAT_EQ(icon.Watch().GetPropertyValue(kPropPositionY), -10.0f);
    for (int i = 5; i < 16; ++i) icon.UpdateTree();
    EXPECT_STREQ(icon.GetCurrentClip()->name, "loop");
    for (int i = 0; i < 34; ++i) icon.UpdateTree();
    EXPECT_FLOAT_EQ(icon.GetPropertyValue(kPropPositionX), 8.0f);
    EXPECT_FLOAT_EQ(icon.GetPropertyValue(kPropRotation), 12.0f);

    icon.PlayClip(game_SoundPlayIcon::kClipLoop, true);
    EXPECT_FLOAT_EQ(icon.GetPropertyValue(kPropRotation), -0.3524f);
    const UIClipDef* playing = icon.GetCurrentClip();
    icon.PlayClip(3, false);
    EXPECT_EQ(icon.GetCurrentClip(), playing);

    // Both images take the draw-mode word.
    icon.SetDrawMode(0x10207u);
    icon.SetPropertyValue(kPropColorA, 1.0f);
    const m::Vec2 at{100, 100};
    icon.DrawTreeAt(&at, nullptr, 0, 1.0f);
    const std::vector<uitest::Command> commands = TakeCommands();
    ASSERT_EQ(commands.size(), 2u);
    for (const uitest::Command& c : commands) EXPECT_EQ(c.As<RC_ScreenSprite>().stencil, 0x10207u);
}

} // namespace

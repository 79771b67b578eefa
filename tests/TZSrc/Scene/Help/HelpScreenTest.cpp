// The help screen with scripted menu keys: tabs (wrapping, a single tab, no tab at all),
// the list and its footer guides, page turning inside a button with its arrow animation,
// the fades that hold the input, leaving; and what it draws, recorded: arrows, page dots,
// the tab icons and title, the buttons and their focus frame, by language.
#include <gtest/gtest.h>

#include <cmath>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Help/HelpPagePainter.h"
#include "TZSrc/Scene/Help/game_HelpButtonElement.h"
#include "TZSrc/UI/game_GuideButton.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_TextWidgets.h"
#include "support/ReportFolder.h"
#include "HelpTestSupport.h"

namespace {

using help_test::Frame;
using help_test::TheWorld;
using Scene::Help::HelpPagePainter;
using Scene::Help::HelpScreen;
using Scene::Help::game_HelpButtonElement;

constexpr int32_t kKeyUp = 7, kKeyDown = 8, kKeyPrevious = 9, kKeyNext = 10;
constexpr float k = 2.0f / 3.0f;

class HelpScreenTest : public ::testing::Test {
protected:
    void Open(const char* file)
    {
        help_test::PutHelpFile(file);
        screen.Initialize();
        TheWorld().sounds.clear();
        TheWorld().calls.clear();
    }
    void TearDown() override
    {
        screen.Release();
        RenderCommandBuffer::GetInstance()->Reset();
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, language);
    }
    std::vector<std::string> Guides() const
    {
        std::vector<std::string> out;
        for (auto* guide : screen.GetFooter()->GetGuideButtons().GetActive())
            out.push_back(static_cast<Scene::Common::UI::game_GuideButton*>(guide)->GetLabel().GetTextID());
        return out;
    }
    // One drawn frame, recorded.
    void DrawFrame()
    {
        seams.canvas.drawn.clear();
        screen.Draw();
        RenderCommandBuffer::GetInstance()->Reset();
    }
    const HelpPagePainter& Painter() const { return *screen.GetPainter(); }
    size_t ListSize() const { return screen.GetList()->GetElements() ? screen.GetList()->GetElements()->size() : 0; }

    test_support::ReportFolder reports;
    help_test::ScopedHelpSeams seams;
    int32_t language = GetRecordWord(*GetSystemData(), SaveOption::kLanguage);
    HelpScreen screen;
};

TEST_F(HelpScreenTest, OpensOnTabZeroWithTheFadeInAndTheMusic)
{
    help_test::PutHelpFile(help_test::kThreeTabs);
    screen.Initialize();
    EXPECT_EQ(TheWorld().calls, (std::vector<std::string>{"fade out at once", "fade in 30", "music 0 at 100",
                                                         "music to 50 over 0", "music to 100 over 30"}));
    EXPECT_EQ(screen.GetTabCount(), 3);
    EXPECT_EQ(screen.GetCurrentTab(), 0);
    EXPECT_EQ(ListSize(), 3u);
    EXPECT_EQ(screen.GetSelectedButton(), 0);
    EXPECT_STREQ(Painter().tabTitleTextId, "TAB_PAGES");
    EXPECT_STREQ(Painter().pictureName, "Pic_0.hip");
    EXPECT_EQ(Painter().arrowsShown, 1);
    EXPECT_FALSE(screen.IsFinished());
    EXPECT_TRUE(reports.Log().empty()) << reports.Log();
}

TEST_F(HelpScreenTest, TabKeysWrapRoundTheTabs)
{
    Open(help_test::kThreeTabs);
    Frame(screen, {HelpScreen::kKeyPreviousTab});
    EXPECT_EQ(screen.GetCurrentTab(), 2) << "15 on tab 0 of three";
    EXPECT_STREQ(Painter().tabTitleTextId, "TAB_EMPTY");
    EXPECT_EQ(ListSize(), 0u);
    Frame(screen, {HelpScreen::kKeyNextTab});
    EXPECT_EQ(screen.GetCurrentTab(), 0);
    Frame(screen, {HelpScreen::kKeyNextTab});
    EXPECT_EQ(screen.GetCurrentTab(), 1);
    EXPECT_STREQ(Painter().tabTitleTextId, "TAB_SINGLE");
    EXPECT_EQ(ListSize(), 1u);
    EXPECT_EQ(TheWorld().sounds, (std::vector<std::string>{"se002.wav", "se002.wav", "se002.wav"}));
    for (int32_t pad : TheWorld().pads)
        EXPECT_EQ(pad, Scene::Help::kHelpPad);
}

TEST_F(HelpScreenTest, ASingleTabOnlyPlaysTheTabKeysSound)
{
    Open(help_test::kOneTab);
    const auto* before = screen.GetSelectedElement();
    ASSERT_NE(before, nullptr);
    Frame(screen, {HelpScreen::kKeyPreviousTab});
    Frame(screen, {HelpScreen::kKeyNextTab});
    EXPECT_EQ(screen.GetCurrentTab(), 0);
    EXPECT_EQ(screen.GetSelectedElement(), before) << "the list was not built again";
    EXPECT_EQ(TheWorld().sounds, (std::vector<std::string>{"se002.wav", "se002.wav"}));
}

// A file without tabs: the tab keys play their sound and nothing else (no step taken
// modulo zero), the list stays empty and no page shows.
TEST_F(HelpScreenTest, AFileWithoutTabsKeepsAnEmptyScreen)
{
    Open(help_test::kNoTabs);
    EXPECT_EQ(screen.GetTabCount(), 0);
    Frame(screen, {HelpScreen::kKeyPreviousTab});
    Frame(screen, {HelpScreen::kKeyNextTab});
    Frame(screen, {kKeyDown});
    Frame(screen, {kKeyNext});
    EXPECT_EQ(screen.GetCurrentTab(), 0);
    EXPECT_EQ(ListSize(), 0u);
    EXPECT_EQ(Painter().pageKind, -1);
    EXPECT_EQ(Painter().arrowsShown, 0);
    EXPECT_EQ(Guides(), (std::vector<std::string>{"GB_ReturnMainMenu"}));
    EXPECT_EQ(TheWorld().sounds, (std::vector<std::string>{"se002.wav", "se002.wav"}));
    DrawFrame();
    EXPECT_TRUE(seams.canvas.Named("Common_Arrow_00.hip").empty());
    EXPECT_TRUE(seams.canvas.Named("Help_DetailText_Bg.hip").empty());
}

TEST_F(HelpScreenTest, TheSwitchPageGuideShowsOnlyForTwoPagesOrMore)
{
    Open(help_test::kThreeTabs);
    EXPECT_EQ(Guides(), (std::vector<std::string>{"GB_SwitchPage", "GB_ReturnMainMenu"}));
    Frame(screen, {kKeyDown});
    EXPECT_EQ(screen.GetSelectedButton(), 1);
    EXPECT_EQ(Guides(), (std::vector<std::string>{"GB_ReturnMainMenu"}));
    EXPECT_EQ(Painter().arrowsShown, 0);
    Frame(screen, {kKeyDown});
    EXPECT_EQ(Guides(), (std::vector<std::string>{"GB_SwitchPage", "GB_ReturnMainMenu"}));
    // The list wraps from the last button to the first.
    Frame(screen, {kKeyDown});
    EXPECT_EQ(screen.GetSelectedButton(), 0);
    Frame(screen, {kKeyUp});
    EXPECT_EQ(screen.GetSelectedButton(), 2);
    // An empty tab: no element, so no page, no page guide and no arrows.
    Frame(screen, {HelpScreen::kKeyPreviousTab});
    Frame(screen, {HelpScreen::kKeyPreviousTab});
    EXPECT_EQ(screen.GetCurrentTab(), 1);
    Frame(screen, {HelpScreen::kKeyPreviousTab});
    EXPECT_EQ(screen.GetCurrentTab(), 0);
    Frame(screen, {HelpScreen::kKeyPreviousTab});
    EXPECT_EQ(screen.GetCurrentTab(), 2);
    EXPECT_EQ(Guides(), (std::vector<std::string>{"GB_ReturnMainMenu"}));
    EXPECT_EQ(Painter().pageKind, -1);
    EXPECT_EQ(Painter().arrowsShown, 0);
}

TEST_F(HelpScreenTest, NoKeyIsReadWhileAFadeRuns)
{
    Open(help_test::kThreeTabs);
    TheWorld().fadeRunning = true;
    TheWorld().pads.clear();
    for (int32_t key : {int32_t(HelpScreen::kKeyNextTab), int32_t(HelpScreen::kKeyBack), kKeyDown, kKeyNext})
        Frame(screen, {key});
    EXPECT_TRUE(TheWorld().pads.empty()) << "a key was asked";
    EXPECT_EQ(screen.GetCurrentTab(), 0);
    EXPECT_EQ(screen.GetSelectedButton(), 0);
    EXPECT_FALSE(screen.IsLeaving());
    EXPECT_TRUE(TheWorld().sounds.empty());
    TheWorld().fadeRunning = false;
    Frame(screen, {HelpScreen::kKeyNextTab});
    EXPECT_EQ(screen.GetCurrentTab(), 1);
}

TEST_F(HelpScreenTest, BackStartsTheLoadingFadeAndFinishesWhenItHasEnded)
{
    Open(help_test::kThreeTabs);
    Frame(screen, {HelpScreen::kKeyBack});
    EXPECT_TRUE(screen.IsLeaving());
    EXPECT_EQ(TheWorld().loadingFades, 1);
    EXPECT_EQ(TheWorld().sounds, (std::vector<std::string>{"se001.wav"}));
    TheWorld().fadeRunning = true;
    for (int i = 0; i < 5; ++i)
        Frame(screen, {HelpScreen::kKeyNextTab});
    EXPECT_FALSE(screen.IsFinished());
    TheWorld().fadeRunning = false;
    Frame(screen, {HelpScreen::kKeyNextTab});
    EXPECT_TRUE(screen.IsFinished());
    EXPECT_EQ(screen.GetCurrentTab(), 0) << "no key is taken once leaving";
    EXPECT_EQ(TheWorld().loadingFades, 1);
}

// Key 10 on the last of three pages shows page 0 and plays the right arrow's 12 frames;
// key 9 on page 0 shows the last page with the left arrow.
TEST_F(HelpScreenTest, PagesTurnRoundWithTheirArrowAnimation)
{
    Open(help_test::kThreeTabs);
    for (int i = 0; i < 10; ++i)
        Frame(screen);   // the focus frame and the idle arrows run; no page changes
    EXPECT_EQ(screen.GetShownPage(), 0);
    Frame(screen, {kKeyNext});
    Frame(screen, {kKeyNext});
    EXPECT_EQ(screen.GetShownPage(), 2);
    EXPECT_STREQ(Painter().pictureName, "Pic_2.hip");
    TheWorld().sounds.clear();
    Frame(screen, {kKeyNext});
    EXPECT_EQ(screen.GetShownPage(), 0);
    EXPECT_STREQ(Painter().pictureName, "Pic_0.hip");
    EXPECT_STREQ(Painter().detailTextId, "DETAIL_0");
    EXPECT_EQ(TheWorld().sounds, (std::vector<std::string>{"se002.wav"}));
    EXPECT_EQ(Painter().arrowState, HelpPagePainter::kArrowRight);
    // The arrow's way out and back, frame by frame: 0 -> 12 at frame 6, held to 9, back by 12.
    const float expected[] = {2, 4, 6, 8, 10, 12, 12, 12, 12, 8, 4};
    for (float offset : expected) {
        Frame(screen);
        EXPECT_NEAR(Painter().rightArrowOffset, offset, 1e-4f);
        EXPECT_EQ(Painter().leftArrowOffset, 0.0f);
        DrawFrame();
        const auto arrows = seams.canvas.Named("Common_Arrow_00.hip");
        ASSERT_EQ(arrows.size(), 2u);
        EXPECT_NEAR(arrows[1].x, (1709.0f + offset) * k, 1e-3f);
        EXPECT_TRUE(arrows[1].mirrored);
        EXPECT_NEAR(arrows[0].x, 819.0f * k, 1e-3f);
    }
    Frame(screen);
    EXPECT_EQ(Painter().arrowState, HelpPagePainter::kArrowIdle) << "12 frames";
    EXPECT_EQ(Painter().animFrame, 0);

    Frame(screen, {kKeyPrevious});
    EXPECT_EQ(screen.GetShownPage(), 2);
    EXPECT_EQ(Painter().arrowState, HelpPagePainter::kArrowLeft);
    Frame(screen);
    Frame(screen);
    EXPECT_NEAR(Painter().leftArrowOffset, -4.0f, 1e-4f);
    EXPECT_EQ(Painter().rightArrowOffset, 0.0f);
}

TEST_F(HelpScreenTest, AOnePageButtonHasNoArrowsNoDotsAndIgnoresThePageKeys)
{
    Open(help_test::kThreeTabs);
    Frame(screen, {kKeyDown});
    TheWorld().sounds.clear();
    Frame(screen, {kKeyNext});
    Frame(screen, {kKeyPrevious});
    EXPECT_EQ(screen.GetShownPage(), 0);
    EXPECT_TRUE(TheWorld().sounds.empty());
    EXPECT_FALSE(screen.GetSelectedElement()->IsPageChanged());
    DrawFrame();
    EXPECT_TRUE(seams.canvas.Named("Common_Arrow_00.hip").empty());
    for (const auto& d : seams.canvas.drawn)
        EXPECT_FALSE(d.name.rfind("Common_PageIcon_", 0) == 0 && d.y == 618.0f) << "a page dot";
    ASSERT_EQ(seams.canvas.Named("Pic_3.hip").size(), 1u);
}

// The idle wobble: both arrows out by 6 units at frames 20 to 25 and back at 40, again
// every 50 frames while the arrows show.
TEST_F(HelpScreenTest, TheIdleWobbleRepeatsEvery50Frames)
{
    Open(help_test::kThreeTabs);
    std::vector<float> left, right;
    for (int i = 0; i < 150; ++i) {
        Frame(screen);
        left.push_back(Painter().leftArrowOffset);
        right.push_back(Painter().rightArrowOffset);
    }
    for (int i = 0; i < 100; ++i) {
        EXPECT_FLOAT_EQ(left[size_t(i)], left[size_t(i + 50)]) << "frame " << i;
        EXPECT_FLOAT_EQ(right[size_t(i)], -left[size_t(i)]) << "frame " << i;
    }
    // Update n shows frame n of the loop (frame 50 is frame 0 again).
    EXPECT_NEAR(left[9], -3.0f, 1e-4f);
    EXPECT_NEAR(left[19], -6.0f, 1e-4f);
    EXPECT_NEAR(left[24], -6.0f, 1e-4f);
    EXPECT_NEAR(left[31], -3.2f, 1e-4f);
    EXPECT_NEAR(left[44], 0.0f, 1e-4f);
    EXPECT_NEAR(left[49], 0.0f, 1e-4f);
}

TEST_F(HelpScreenTest, PageDotsAndTabIconsMarkTheCurrentOne)
{
    Open(help_test::kThreeTabs);
    Frame(screen, {kKeyNext});
    DrawFrame();
    std::vector<std::pair<float, std::string>> dots, tabs;
    for (const auto& d : seams.canvas.drawn) {
        if (d.name.rfind("Common_PageIcon_", 0) != 0)
            continue;
        EXPECT_FLOAT_EQ(d.w, 21.33f);
        (d.y == 618.0f ? dots : tabs).emplace_back(d.x, d.name);
        if (d.y != 618.0f) {
            EXPECT_FLOAT_EQ(d.y, 171.33f);
        }
    }
    // Three pages centred under the picture, the second one current.
    ASSERT_EQ(dots.size(), 3u);
    for (int32_t j = 0; j < 3; ++j) {
        EXPECT_NEAR(dots[size_t(j)].first, (960.0f + 304.0f - 17.0f * 2.0f + 34.0f * float(j) - 16.0f) * k, 1e-3f);
        EXPECT_EQ(dots[size_t(j)].second, j == 1 ? "Common_PageIcon_01.hip" : "Common_PageIcon_00.hip");
    }
    // One icon per tab, the first current.
    ASSERT_EQ(tabs.size(), 3u);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(tabs[size_t(i)].first, (225.0f + 34.0f * float(i)) * k, 1e-3f);
        EXPECT_EQ(tabs[size_t(i)].second, i == 0 ? "Common_PageIcon_01.hip" : "Common_PageIcon_00.hip");
    }
    // The page: picture, detail plate and text in the help text colour.
    ASSERT_EQ(seams.canvas.Named("Pic_1.hip").size(), 1u);
    const auto detail = seams.canvas.Named("DETAIL_1");
    ASSERT_EQ(detail.size(), 1u);
    EXPECT_EQ(detail[0].colour, Scene::Help::kHelpTextColour);
    EXPECT_EQ(detail[0].wrap, 773);
    EXPECT_EQ(detail[0].lines, 4);
    EXPECT_EQ(detail[0].align, 0);
    EXPECT_EQ(seams.canvas.Named("L1_S").size(), 1u);
    EXPECT_EQ(seams.canvas.Named("R1_S").size(), 1u);
}

// The tab title drops by language; so does each button's label, by a table of its own.
TEST_F(HelpScreenTest, TheTabTitleAndTheLabelsMoveByLanguage)
{
    Open(help_test::kThreeTabs);
    struct Row {
        int32_t language;
        float title;
        float label;
    };
    const Row rows[] = {{0, -1, -2}, {1, -3, -2}, {2, -1, -1}, {3, 0, 0}, {4, -2, -2},
                        {5, -3, -2}, {6, -3, -2}, {7, -3, -2}, {8, -3, -2}, {9, 0, 0}};
    const float originX = (HelpScreen::kListCentreX - HelpScreen::kListWidth / 2) * k;
    const float originY = (HelpScreen::kListCentreY - HelpScreen::kListHeight / 2) * k;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.language);
        EXPECT_EQ(HelpPagePainter::TabTitleOffset(r.language), r.title);
        EXPECT_EQ(game_HelpButtonElement::LabelOffset(r.language), r.label);
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, r.language);
        DrawFrame();
        const auto title = seams.canvas.Named("TAB_PAGES");
        ASSERT_EQ(title.size(), 1u);
        EXPECT_NEAR(title[0].x, 217.33f, 1e-3f);
        EXPECT_NEAR(title[0].y, (208.0f + r.title) * k, 1e-3f);
        EXPECT_EQ(title[0].align, 1);
        EXPECT_EQ(title[0].lines, 1);
        const auto label = seams.canvas.Named("BTN_THREE");
        ASSERT_EQ(label.size(), 1u);
        EXPECT_NEAR(label[0].y, originY + (61.0f + r.label) * k, 1e-3f);
        EXPECT_NEAR(label[0].x, originX + (314.5f - 235.0f) * k + 160.0f, 1e-3f);
        EXPECT_FLOAT_EQ(label[0].size, 30.0f);
        EXPECT_EQ(label[0].wrap, 320);
        EXPECT_EQ(label[0].lines, 4);
    }
}

// The buttons down the list (each 85.33 high, 6 units overlapping), the selected one in its
// own look with the focus frame grown by the focus animation.
TEST_F(HelpScreenTest, TheSelectedButtonHasItsLookAndTheFocusFrame)
{
    Open(help_test::kThreeTabs);
    DrawFrame();
    const float x = (HelpScreen::kListCentreX - HelpScreen::kListWidth / 2) * k;
    const float y = (HelpScreen::kListCentreY - HelpScreen::kListHeight / 2) * k;
    const auto selected = seams.canvas.Named("Help_ListButton_01.hip");
    const auto others = seams.canvas.Named("Help_ListButton_00.hip");
    ASSERT_EQ(selected.size(), 1u);
    ASSERT_EQ(others.size(), 2u);
    EXPECT_NEAR(selected[0].x, x + 31.0f, 1e-3f);
    EXPECT_NEAR(selected[0].y, y - 0.67f, 1e-3f);
    EXPECT_NEAR(selected[0].w, 357.33f, 1e-3f);
    EXPECT_NEAR(others[0].y, y + 85.33f - 6.0f - 0.67f, 1e-3f);
    EXPECT_NEAR(others[1].y, y + 2.0f * (85.33f - 6.0f) - 0.67f, 1e-3f);
    // Just focused: the frame starts 16 x 2/3 larger than its rectangle and shrinks onto it.
    const float grow = 16.0f * 0.666667f;
    auto frame = seams.canvas.Named("Common_SelectFrame.hip");
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_NEAR(frame[0].x, x + 28.0f - grow / 2, 1e-3f);
    EXPECT_NEAR(frame[0].y, y + 1.33f - grow / 2, 1e-3f);
    EXPECT_NEAR(frame[0].w, 362.67f + grow, 1e-3f);
    EXPECT_NEAR(frame[0].h, 80.0f + grow, 1e-3f);
    for (int i = 0; i < 7; ++i)
        Frame(screen);
    DrawFrame();
    frame = seams.canvas.Named("Common_SelectFrame.hip");
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_NEAR(frame[0].w, 362.67f, 1e-3f) << "on the rectangle after 7 frames";
    EXPECT_EQ(frame[0].colour >> 24, 0xFFu);
    // Masked buttons (the list's value broadcast) are covered by the mask plate.
    screen.GetList()->BroadcastValue(1, 1);
    DrawFrame();
    EXPECT_EQ(seams.canvas.Named("Common_SubWindowMask.hip").size(), 2u);
}

} // namespace

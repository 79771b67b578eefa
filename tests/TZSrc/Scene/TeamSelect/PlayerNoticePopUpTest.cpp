// The notice of a found match: its countdown text and the colour it is opened for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TZSrc/Scene/TeamSelect/game_PlayerNoticePopUp.h"
#include "TeamSelectTestSupport.h"

namespace {

using Scene::TeamSelect::UI::FormatNoticeTime;
using Scene::TeamSelect::UI::game_PlayerNoticePopUp;

TEST(PlayerNoticePopUpTest, TheTimeRoundsItsSecondsUpAndStopsAtZero)
{
    const struct { int32_t frames; const char* text; } cases[] = {
        {599, "00:10"}, {540, "00:10"}, {539, "00:09"}, {60, "00:02"}, {59, "00:01"},
        {1, "00:01"}, {0, "00:00"}, {-5, "00:00"},
    };
    for (const auto& c : cases) {
        char text[16];
        FormatNoticeTime(c.frames, text);
        EXPECT_STREQ(text, c.text) << c.frames;
    }
}

class PlayerNoticePopUpOpenTest : public ::testing::Test {
protected:
    teamselect_test::PlayableRoster roster;
};

TEST_F(PlayerNoticePopUpOpenTest, ACountdownOf599FramesReadsTenSecondsAtOnceAndStopsAtZero)
{
    game_PlayerNoticePopUp popup;
    EXPECT_FALSE(popup.IsShown()) << "made hidden";
    ASSERT_TRUE(popup.Open(3, 0));
    popup.Show(true);
    EXPECT_EQ(popup.GetTimer(), game_PlayerNoticePopUp::kAnswerFrames);
    std::vector<std::string> seconds;
    for (int32_t frame = 0; frame < 700; ++frame) {
        popup.UpdateTree();
        if (seconds.empty() || seconds.back() != popup.GetTimeText())
            seconds.emplace_back(popup.GetTimeText());
    }
    EXPECT_EQ(seconds.front(), "00:10") << "the first update shows the full time";
    EXPECT_EQ(seconds.size(), 11u) << "one text per second, 00:10 down to 00:00";
    EXPECT_EQ(seconds.back(), "00:00");
    EXPECT_LT(popup.GetTimer(), -90) << "the timer counts on below 0";
    EXPECT_STREQ(popup.TimeText().GetFormatText(0), "00:00");
}

TEST_F(PlayerNoticePopUpOpenTest, AColourOutsideTheFourPlayersOpensNothing)
{
    game_PlayerNoticePopUp popup;
    ASSERT_TRUE(popup.Open(1, 0));
    for (const int32_t colour : {-1, 4, 7}) {
        EXPECT_FALSE(popup.Open(colour, 0)) << colour;
        EXPECT_EQ(popup.GetColour(), 1) << "the last good colour stays: " << colour;
    }
}

} // namespace

namespace {

// Every image the two quick-match popups name, in the team window package of the test
// content (the player's colour ones in all four colours).
TEST(QuickMatchPopupContentTest, TheTeamWindowPackageHoldsEveryPopupImage)
{
    ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
    const std::vector<uint8_t> bytes = menutest::Content().Read("data/common/teamwindow/teamwindow.pac");
    QX_CPackage outer, images;
    ASSERT_TRUE(outer.Open(bytes.data(), bytes.size(), "teamwindow.pac", nullptr));
    ASSERT_EQ(Scene::Common::ResourceManagement::OpenPackageEntry(outer, "teamwindow.pac", &images, nullptr),
              Scene::Common::ResourceManagement::EntryOpen::kOpened);
    std::vector<std::string> names = {
        "Common_PopBg_00.hip", "Common_PopBg_01.hip", "Common_PlayerBg.hip", "Common_PlayerColor.hip",
        "Common_CostBg_00.hip", "Common_CostBg_01.hip", "Common_FanIcon_01.hip", "Common_CheckIcon.hip",
        "Common_CheckLine.hip", "Common_Mail_00.hip", "Common_DotLine_00.hip", "OnlineRoom_Line.hip",
        "Online_TimeBg_00.hip"};
    for (const char* stem : {"Online_PlayerCheckBg", "Online_PatternBg", "Online_PlayerIcon", "Online_You_Text"})
        for (int32_t colour = 1; colour <= 4; ++colour)
            names.push_back(std::string(stem) + "_0" + std::to_string(colour) + ".hip");
    for (const std::string& name : names)
        EXPECT_TRUE(images.SearchFile(name.c_str()).found) << name;
}

} // namespace

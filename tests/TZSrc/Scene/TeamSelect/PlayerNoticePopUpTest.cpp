// The notice of a found match: its countdown text and the colour it is opened for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QXLib/Image/QX_CTexture_HIP.h"
#include "TZSrc/Scene/TeamSelect/game_MatchSettingPopUp.h"
#include "TZSrc/Scene/TeamSelect/game_PlayerNoticePopUp.h"
#include "TeamSelectTestSupport.h"
#include "TZSrc/UI/UITestSupport.h"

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
    teamselect_test::MenuSounds sounds;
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
    const std::vector<std::string> played = sounds.Take();
    EXPECT_EQ(std::count(played.begin(), played.end(), "se1030"), 6) << "a tick at 5, 4, 3, 2, 1 and 0 seconds left";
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

// Every image the two quick-match popups name, where the team select finds it: in the team
// window package of the test content (the player's colour ones in all four colours, the
// screen cover and the list plate, which other screens carry in their own archives), or in
// the static archive the start-up registers for every screen (the window plates, the design
// buttons' plates, the private option's off plate; a screen's package never takes over a
// static name). The setting popup's plate is tall enough for its stretch rows (100 .. 156).
TEST(QuickMatchPopupContentTest, EveryPopupImageIsInTheTeamWindowPackageOrTheStaticArchive)
{
    ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
    const auto names = [](const char* path, const char* inner) {
        const std::vector<uint8_t> bytes = menutest::Content().Read(path);
        QX_CPackage outer, images;
        std::vector<std::string> found;
        EXPECT_TRUE(outer.Open(bytes.data(), bytes.size(), path, nullptr)) << path;
        EXPECT_EQ(Scene::Common::ResourceManagement::OpenPackageEntry(outer, inner, &images, nullptr),
                  Scene::Common::ResourceManagement::EntryOpen::kOpened)
            << path;
        for (uint32_t i = 0; i < images.GetFileNum(); ++i)
            found.emplace_back(images.GetFileName(i));
        return found;
    };
    const std::vector<std::string> window = names("data/common/teamwindow/teamwindow.pac", "teamwindow.pac");
    const std::vector<std::string> statics = names("data/ETC/static_simg.pac", "fhd_ads.pac");
    const auto holds = [](const std::vector<std::string>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    std::vector<std::string> own = {
        "Common_BlackBg.hip", "Common_ListButtonBg_00.hip",
        "Common_ListButtonPattern_00.hip", "Common_PlayerBg.hip", "Common_PlayerColor.hip", "Common_CostBg_00.hip",
        "Common_CostBg_01.hip", "Common_FanIcon_01.hip", "Common_CheckIcon.hip", "Common_CheckLine.hip",
        "Common_Mail_00.hip", "Common_DotLine_00.hip", "OnlineRoom_Line.hip", "Online_TimeBg_00.hip"};
    for (const char* stem : {"Online_PlayerCheckBg", "Online_PatternBg", "Online_PlayerIcon", "Online_You_Text"})
        for (int32_t colour = 1; colour <= 4; ++colour)
            own.push_back(std::string(stem) + "_0" + std::to_string(colour) + ".hip");
    for (const std::string& name : own)
        EXPECT_TRUE(holds(window, name)) << name;
    for (const char* name : {"Common_PopBg_00.hip", "Common_PopBg_01.hip", "Common_SubWindowMask.hip",
                             "Common_PopButton_00.hip", "Common_PopButton_01.hip", "Common_PopButton_02.hip",
                             "num_UserResource.hip"}) {
        EXPECT_TRUE(holds(statics, name)) << name;
        EXPECT_FALSE(holds(window, name)) << name << ": a copy in the team window package would never be used";
    }
    const std::vector<uint8_t> bytes = menutest::Content().Read("data/ETC/static_simg.pac");
    QX_CPackage outer, images;
    ASSERT_TRUE(outer.Open(bytes.data(), bytes.size(), "static_simg.pac", nullptr));
    ASSERT_EQ(Scene::Common::ResourceManagement::OpenPackageEntry(outer, "fhd_ads.pac", &images, nullptr),
              Scene::Common::ResourceManagement::EntryOpen::kOpened);
    const QX_CPackage::SearchResult plate = images.SearchFile("Common_PopBg_01.hip");
    ASSERT_TRUE(plate.found);
    QX_CTexture_HIP hip;
    hip.m_dataSize = images.GetFileSize(plate.index);
    ASSERT_EQ(hip.Bind(images.GetFileData(plate.index)), 1);
    EXPECT_GT(hip.GetHeight(), 156) << "the setting popup stretches rows 100 .. 156 of its plate";
}

// A popup opened where its images are not registered leaves those parts blank and names
// them in assert.txt once, however often it is opened again.
class PopupMissingImageTest : public uitest::ReportFolderTest {
protected:
    teamselect_test::PlayableRoster roster;
};

TEST_F(PopupMissingImageTest, EachPopupNamesItsMissingImagesOnce)
{
    Scene::TeamSelect::UI::game_MatchSettingPopUp setting;
    game_PlayerNoticePopUp notice;
    for (int32_t n = 0; n < 3; ++n) {
        setting.Open(0, 0);
        ASSERT_TRUE(notice.Open(2, 0));
    }
    const std::string log = Log();
    for (const char* line : {"match setting: no image Common_BlackBg.hip, Common_PopBg_01.hip, Common_ListButtonBg_00.hip",
                             "player notice: no image Common_BlackBg.hip, Common_PopBg_00.hip, Online_PlayerCheckBg_03.hip"}) {
        const size_t at = log.find(line);
        EXPECT_NE(at, std::string::npos) << line << "\n" << log;
        EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "said once: " << line;
    }
    EXPECT_NE(log.find("Common_SubWindowMask.hip"), std::string::npos) << log;
    EXPECT_NE(log.find("those parts show nothing"), std::string::npos) << log;
}

} // namespace

// The quick match's two popups on the OpenGL device with the test content set: its English
// texts, the static archive and the team select's packages registered as the start-up and
// the screen register them. The match setting popup with the private option switched on,
// and the player notice in the fourth player's colour, each compared with a reviewed
// reference; neither popup misses an image.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Save/SystemData.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameTables.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/ConsumerServices.h"
#include "TZSrc/Scene/TeamSelect/game_MatchSettingPopUp.h"
#include "TZSrc/Scene/TeamSelect/game_PlayerNoticePopUp.h"
#include "TeamSelectScreenSuite.h"
#include "TeamSelectTestSupport.h"
#include "platform/Input.h"
#include "support/GameScreenSuite.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"
#include "support/TestFolders.h"

namespace {

namespace gpu = plat::gpu;
namespace pi = plat::input;
using Scene::TeamSelect::UI::game_MatchSettingPopUp;
using Scene::TeamSelect::UI::game_PlayerNoticePopUp;

// Draws the setting popup and the player notice on a real device and compares each frame with a
// stored picture. Everything the pictures could depend on is fixed in SetUp: the game tables, the
// profile name, the display name option, the competition and the background. The shared values it
// replaces are saved first and written back in TearDown. Each test works in a temporary folder,
// where a report of a missing image would appear as assert.txt, and the final check is that there
// is none.
const std::filesystem::path kReferences =
    std::filesystem::path(test_support::SourceDir()) / "tests/TZSrc/Scene/TeamSelect/reference";
constexpr uint32_t kBackground = 0xFF406080u;
constexpr int32_t kLayer = 142;
constexpr int32_t kAmber = 0;
constexpr int32_t kRunCompetition = 14;

class QuickMatchPopUpScreenshot : public teamselect_test::TeamSelectScreenSuite {
protected:
    static void SetUpTestSuite()
    {
        StartSuite(nullptr, {{"data/common/teamwindow/teamwindow.pac", "teamwindow.pac"},
                             {"data/common/icon_a/cmn_icon_a.pac", "cmn_icon_a.pac"}});
    }
    void SetUp() override
    {
        TeamSelectScreenSuite::SetUp();
        // Clears what earlier tests reported, so the check at the end judges this test's lookups
        // alone.
        QX_ResetReportLogForTests();
        // A full copy, taken before LoadGameTables replaces the shared table's contents; TearDown
        // copies it back.
        saved = std::make_unique<CharaDataTable>(*GetCharaDataTable());
        const std::vector<uint8_t> tables = menutest::Content().Read("data/ETC/game_tables.json");
        std::string error;
        ASSERT_TRUE(LoadGameTables(tables.data(), tables.size(), &error)) << error;
        CSaveDataManager::GetInstance()->GetProfileName(savedName);
        // A fixed name and option keep the pictures independent of whatever save data earlier
        // tests left behind.
        CSaveDataManager::GetInstance()->SetProfileName(u"Rin");
        savedNameOption = GetRecordWord(*GetSystemData(), SaveOption::kDisplayNameOption);
        SetRecordWord(*GetSystemData(), SaveOption::kDisplayNameOption, 0);
        NetworkFlow::ResetForTests();
        NetworkFlow::GetInstance().selectedCompetition = kRunCompetition;
        if (Started())
            ClearScreen(0, 0, kBackground, 0x1000000);
    }
    void TearDown() override
    {
        NetworkFlow::ResetForTests();
        SetRecordWord(*GetSystemData(), SaveOption::kDisplayNameOption, savedNameOption);
        CSaveDataManager::GetInstance()->SetProfileName(savedName);
        if (saved)
            *GetCharaDataTable() = *saved;
        QX_ResetReportLogForTests();
        TeamSelectScreenSuite::TearDown();
    }
    // Nothing the popups looked up went missing.
    void ExpectNoReport()
    {
        // The path is absolute, but it is the working directory set by cwd, where the report file
        // is written.
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "assert.txt"))
            << "a popup missed an image or a colour";
    }

    std::unique_ptr<CharaDataTable> saved;
    char16_t savedName[CSaveDataManager::kProfileNameUnits] = {};
    int32_t savedNameOption = 0;
    test_support::TempDir folder;
    // Must stay below folder: it is built from that path, and being destroyed first it leaves the
    // directory before the folder is removed.
    test_support::ScopedCwd cwd{folder.Path()};
};

TEST_F(QuickMatchPopUpScreenshot, TheMatchSettingWithPrivateOnAndTheNoticeInTheFourthColour)
{
    {
        game_MatchSettingPopUp setting;
        teamselect_test::HeadlessPads pads;
        setting.Open(0, kAmber);
        setting.PlayClip(game_MatchSettingPopUp::kClipOpen, false);
        // The open clip and the OK button's "in", then the private toggle pressed and let go.
        for (uint16_t held : {uint16_t(0), uint16_t(pi::kPadY)}) {
            // Two runs of 40 frames. The first holds nothing and lets the clips end; the second
            // holds Y on frame 0 only, which makes one press and so one toggle, then lets the look
            // settle.
            for (int32_t f = 0; f < 40; ++f) {
                pads.Frame(f == 0 ? held : 0);
                setting.UpdateTree();
            }
        }
        // Checked before drawing, so a wrong state is reported as such and not as a picture that
        // differs.
        ASSERT_TRUE(setting.IsPrivateOn());
        ASSERT_TRUE(setting.IsOkFocused());
        ASSERT_TRUE(setting.PrivateOnPlate().IsActive());
        setting.DrawAtCentre(0.0f, kLayer);
        const gpu::Image frame = DrawFrame();
        EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(frame), kReferences / "setting-private.png", 6));
    }
    // Wipes the first popup, which would otherwise remain around and behind the notice.
    ClearScreen(0, 0, kBackground, 0x1000000);
    {
        game_PlayerNoticePopUp notice;
        // Colours count from 0 while the image names count from 1, so colour 3 uses the images
        // ending in _04.
        ASSERT_TRUE(notice.Open(3, kAmber));
        // The notice is created hidden, so it has to be shown before it can appear in the picture.
        notice.Show(true);
        notice.PlayClip(game_PlayerNoticePopUp::kClipOpen, false);
        // Far enough into the open clip for the picture, yet still in the first second: the
        // countdown starts at 599 and every value down to 540 reads 00:10.
        for (int32_t f = 0; f < 12; ++f)
            notice.UpdateTree();
        EXPECT_STREQ(notice.GetTimeText(), "00:10");
        notice.DrawAtCentre(0.0f, kLayer);
        const gpu::Image frame = DrawFrame();
        EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(frame), kReferences / "notice-colour3.png", 6));
    }
    // Runs after both popups have been opened and drawn, so one check covers the two of them.
    ExpectNoReport();
}

} // namespace

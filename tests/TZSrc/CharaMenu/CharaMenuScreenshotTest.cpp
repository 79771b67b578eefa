// The character menu's widgets on the OpenGL device with the test content set: its image
// archive ("data/ETC/ferrolune_simg.pac"), the character icons, the out-game figures and the
// English texts (drawn with the suite's block glyphs), each picture compared with a reviewed
// reference: a character list page with a locked, a scoutable and a selected row under its
// header; the team showcase with its members, leader mark, arrows and two page dots; the
// two top buttons, five team buttons (one locked, one changed) and the confirm button.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/CharaMenu/CharaMenuRoster.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuCharaList.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuConfirmButton.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuTeamButton.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuTeamPanel.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuTopButton.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameTables.h"
#include "TZSrc/MatchSetup/CharaImageSet.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/TeamSelect/TeamSelectScreenSuite.h"
#include "support/ImageCheck.h"
#include "support/OutGameFigureFiles.h"
#include "support/SourcePaths.h"

namespace {

namespace gpu = plat::gpu;
using namespace Scene::CharaMenu;

const std::filesystem::path kReferences = std::filesystem::path(test_support::SourceDir()) / "tests/TZSrc/CharaMenu/reference";
constexpr uint32_t kBackground = 0xFF304050u;
constexpr int32_t kLayer = 140;
constexpr float kDepth = 0.5f;
constexpr float kK = 0.666667f;

class CharaMenuScreenshot : public teamselect_test::TeamSelectScreenSuite {
protected:
    static void SetUpTestSuite()
    {
        StartSuite(nullptr, {{"data/common/icon_a/cmn_icon_a.pac", "cmn_icon_a.pac"}});
        if (!Started())
            return;
        RegisterArchiveImages("data/ETC/ferrolune_simg.pac");
        TextureListManager::GetInstance()->MarkLevel(2);
    }
    void SetUp() override
    {
        TeamSelectScreenSuite::SetUp();
        saved = std::make_unique<SystemData>();
        std::memcpy(saved.get(), Record(), sizeof(SystemData));
        savedTable = std::make_unique<CharaDataTable>(*GetCharaDataTable());
        const std::vector<uint8_t> tables = menutest::Content().Read("data/ETC/game_tables.json");
        std::string error;
        ASSERT_TRUE(LoadGameTables(tables.data(), tables.size(), &error)) << error;
        SetRecordWord(*Record(), SaveOption::kLanguage, 1);
        std::memset(Record()->userTeams.deleted, 0, sizeof Record()->userTeams.deleted);
        std::memset(Record()->userTeams.ones, 0, sizeof Record()->userTeams.ones);
        std::memset(Record()->stageMarks, 0, sizeof Record()->stageMarks);
        if (Started())
            ClearScreen(0, 0, kBackground, 0x1000000);
    }
    void TearDown() override
    {
        characters.Destroy();
        images.Destroy();
        status.Destroy();
        test_support::FreeOutGameFigureFiles();
        *GetCharaDataTable() = *savedTable;
        std::memcpy(Record(), saved.get(), sizeof(SystemData));
        TeamSelectScreenSuite::TearDown();
    }
    static SystemData* Record() { return CSaveDataManager::GetInstance()->GetSystemData(); }

    // The out-game figures from the content's archives, as the menu builds them.
    void BuildFigures()
    {
        UseDeviceTextureLists();
        test_support::BuildOutGameFigures(images, status, characters);
    }

    std::unique_ptr<SystemData> saved;
    std::unique_ptr<CharaDataTable> savedTable;
    CharaImageSet images;
    CharaStatusTable status;
    TeamCharacterSet characters;
};

TEST_F(CharaMenuScreenshot, ACharacterListPageWithLockedScoutableAndSelectedRows)
{
    // 66 waits for a story flag (locked, not scoutable); 13 has no condition (scoutable).
    Record()->userTeams.ones[66] = 1;
    Record()->userTeams.ones[13] = 1;
    game_FerroluneMenuCharaList list;
    list.Setup(36.0f * kK, 330.0f * kK, 546.0f * kK, 640.0f * kK);
    for (int32_t character : {0, 66, 13, 20})
        list.AddButton(0, "KIV_List_All", character, 0, 0, 1, 1);
    list.AddButton(1, "TeamName_COS", 0, 0, 0, 1, 1);
    list.AddButton(2, "TeamName_FRE", 1, 0, 0, 1, 1);
    for (int32_t f = 0; f < 30; ++f)
        list.Update(1);   // the selected row's pop and ten frames of its breath
    list.Draw(36.0f * kK, 0.0f, kDepth, kLayer);
    const gpu::Image frame = DrawFrame();
    EXPECT_TRUE(test_support::MatchesReference(test_support::CropImage(frame, 0, 140, 640, 660),
                                               kReferences / "chara-list.png", 6));
    list.Release();
}

TEST_F(CharaMenuScreenshot, TheTeamShowcaseWithMembersLeaderArrowsAndTwoPageDots)
{
    BuildFigures();
    SaveUserTeams& teams = Record()->userTeams;
    teams.deleted[2] = 1;   // two teams can be shown
    const int32_t members[5] = {0, 2, 127, 16, 72};
    for (int32_t m = 0; m < 5; ++m)
        teams.members[0][m] = members[m];
    std::memset(teams.names[0], 0, sizeof teams.names[0]);
    const std::u16string name = u"Bright Paddock";
    std::memcpy(teams.names[0], name.data(), name.size() * sizeof(char16_t));
    for (int32_t i = 0; i < 13; ++i)
        teams.ones[CharaMenuRoster::kIds[i]] = 1;
    game_FerroluneMenuTeamPanel panel;
    panel.Setup();
    panel.SetCharacterSet(&characters);
    for (int32_t f = 0; f < 30; ++f) {
        characters.UpdateAll();
        panel.Update();
    }
    ASSERT_EQ(panel.teamCount, 2);
    panel.Draw(0.0f, 0.0f, kDepth, kLayer);
    const gpu::Image frame = DrawFrame();
    EXPECT_TRUE(test_support::MatchesReference(test_support::CropImage(frame, 660, 180, 1185, 660),
                                               kReferences / "team-showcase.png", 6));
    panel.Release();
}

TEST_F(CharaMenuScreenshot, TheTopTeamAndConfirmButtonsOneOfThemMidPulse)
{
    Record()->userTeams.ones[13] = 1;   // a character can be scouted: the update icon shows
    Record()->userTeams.deleted[3] = 1;  // team 3 is in the club room
    game_FerroluneMenuTopButton top[2];
    for (int32_t i = 0; i < 2; ++i)
        top[i].Setup(i);
    top[0].selected = 1;
    game_FerroluneMenuTeamButton team[5];
    for (int32_t i = 0; i < 5; ++i)
        team[i].Initialize(i);
    team[1].selected = 1;
    team[4].changed = 1;
    game_FerroluneMenuConfirmButton confirm;
    confirm.Initialize();
    // 8 pop frames and 21 of the breath: the selected team button at its peak, the top
    // button too; the update icon in the air.
    for (int32_t f = 0; f < 29; ++f) {
        for (auto& b : top)
            b.Update();
        for (auto& b : team)
            b.Update();
        confirm.Update();
    }
    ASSERT_EQ(team[1].highlight.pulseCounter, 20);
    for (int32_t i = 0; i < 2; ++i)
        top[i].Draw(40.0f * kK, (40.0f + 160.0f * float(i)) * kK, kDepth, kLayer);
    for (int32_t i = 0; i < 5; ++i)
        team[i].Draw(640.0f * kK, (40.0f + 140.0f * float(i)) * kK, kDepth, kLayer);
    confirm.Draw(1180.0f * kK, 40.0f * kK, kDepth, kLayer);
    const gpu::Image frame = DrawFrame();
    EXPECT_TRUE(test_support::MatchesReference(test_support::CropImage(frame, 20, 20, 1500, 720),
                                               kReferences / "buttons.png", 6));
}

} // namespace

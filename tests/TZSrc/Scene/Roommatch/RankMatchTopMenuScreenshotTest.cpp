// The rank-match top menu drawn on OpenGL from the test content set's resident images and
// the player's two characters' icons: five rows with the cursor on the stage row, whose
// choice is open on "RANDOM", and the music row on "AUTO". Compared with a reviewed
// reference at a quarter of its size.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Roommatch/CNetworkUIRankMatchTopMenu.h"
#include "support/GameScreenSuite.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using Menu = CNetworkUIRankMatchTopMenu;

class RankMatchTopMenuScreenshot : public test_support::GameTextSuite {
protected:
    // Runs once for the suite. If the base could not start, it stops before loading, as there is
    // nothing to load into.
    static void SetUpTestSuite()
    {
        GameTextSuite::SetUpTestSuite();
        if (!Started())
            return;
        std::ifstream file(test_support::SourceDir() + "/content/test/src/localize/eng.txt", std::ios::binary);
        std::string texts((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::ifstream more(test_support::SourceDir() + "/content/test/src/localize/eng/roompopups.txt",
                           std::ios::binary);
        // Both files go into one LoadTexts call. The line break keeps the last line of the first
        // from running into the first line of the second.
        texts += "\n" + std::string((std::istreambuf_iterator<char>(more)), std::istreambuf_iterator<char>());
        EXPECT_FALSE(texts.empty()) << "the English texts";
        LoadTexts(texts.c_str());
        RegisterArchiveImages("data/ETC/network_simg.pac");
        // The archives' images are the whole suite's.
        TextureListManager::GetInstance()->MarkLevel(2);
    }
    // The user team and the character table are shared by the whole process, so both are saved
    // before the test content's values go in.
    void SetUp() override
    {
        GameTextSuite::SetUp();
        UseDeviceTextureLists();
        savedTeam = GetSystemData()->userTeams.members[0][0];
        savedSecond = GetSystemData()->userTeams.members[0][1];
        // The first two records carry the test content's first two character codes.
        CharaDataTable* table = GetCharaDataTable();
        // Copies the full table and not just the two records that change, so TearDown can put it
        // back in one step.
        std::memcpy(savedRecords, table->records, sizeof savedRecords);
        std::snprintf(table->records[0].code, sizeof table->records[0].code, "amber");
        std::snprintf(table->records[1].code, sizeof table->records[1].code, "basil");
        // The records must be marked filled before Init runs, since Init is what makes the table
        // take up the edited records.
        table->records[0].filled = table->records[1].filled = 1;
        table->Init();
    }
    void TearDown() override
    {
        GetSystemData()->userTeams.members[0][0] = savedTeam;
        GetSystemData()->userTeams.members[0][1] = savedSecond;
        // The records are restored first and Init is called after them; the other way round the
        // table would still reflect "amber" and "basil".
        std::memcpy(GetCharaDataTable()->records, savedRecords, sizeof savedRecords);
        GetCharaDataTable()->Init();
        GameTextSuite::TearDown();
    }

    int32_t savedTeam = 0, savedSecond = 0;
    CharaRecord savedRecords[CharaDataTable::kRecordCount];
};

TEST_F(RankMatchTopMenuScreenshot, FiveRowsWithTheStageChoiceOpen)
{
    // The team members are record indices, so 0 and 1 pick the two characters written in SetUp.
    GetSystemData()->userTeams.members[0][0] = 0;
    GetSystemData()->userTeams.members[0][1] = 1;
    Menu menu;
    // The two arrays run in parallel, one entry for each row. Row 3 is the stage row and row 4 the
    // music row.
    const int32_t kinds[] = {Menu::kRowText, Menu::kRowCharacters, Menu::kRowText, Menu::kRowStage, Menu::kRowBgm};
    const char* const texts[] = {nullptr, nullptr, "MM_Item_Plist", "TRI_QuickChangeStage", "TRI_QuickChangeBGM"};
    menu.SetRows(kinds, texts, 5);
    // Both lists are opened on index 0. For the stages that is the entry 256, shown as "RANDOM",
    // and for the music 512, shown as "AUTO".
    const int32_t stages[] = {256, 1, 2};
    const int32_t music[] = {512};
    menu.SetChoices(Menu::kStageChoice, stages, 3, 0);
    menu.SetChoices(Menu::kBgmChoice, music, 1, 0);
    // The menu is drawn once and never updated, so its fade and slide are set by hand to their
    // final state.
    menu.active = 1;
    menu.alpha = 1.0f;
    menu.offsetX = 0.0f;
    // The cursor, the marked item and subMode must agree: all three point to the stage row, as
    // they do while its choice is open.
    menu.cursor = 3;
    menu.items[3].marked = 1;
    menu.subMode = Menu::kStageChoice;
    // Drops commands left from earlier drawing, and the clear then comes before the menu, so the
    // frame holds this menu alone on a known background.
    RenderCommandBuffer::GetInstance()->Reset();
    ClearScreen(0, 0, 0xFF30383Fu, 0x1000000);
    menu.Draw();
    const plat::gpu::Image frame = DrawFrame();
    EXPECT_TRUE(test_support::MatchesReference(
        test_support::QuarterImage(frame),
        fs::path(test_support::SourceDir()) / "tests/TZSrc/Scene/Roommatch/reference/rank-match-top-menu.png", 6));
}

} // namespace

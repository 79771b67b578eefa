// The character menu's widgets on the OpenGL device with the test content set: its image
// archive ("data/ETC/ferrolune_simg.pac"), the character icons, the out-game figures and the
// English texts (drawn with the suite's block glyphs), each picture compared with a reviewed
// reference: a character list page with a locked, a scoutable and a selected row under its
// header; the team showcase with its members, leader mark, arrows and two page dots; the
// two top buttons, five team buttons (one locked, one changed) and the confirm button; the
// character views (skill panels, status panels and portraits, game-type tabs, the scout
// popup), the skill detail's movie view playing a clip of the content above the
// description window, and the team view: a fixture team with an empty member and a selected
// column, and a team placed in the club room under its lock band.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "QXLib/File/QX_AssetName.h"
#include "QXLib/File/QX_ScrambleKey.h"
#include "QXLib/Movie/QXDX_CMovieTexture.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/CharaMenu/CharaMenuRoster.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuCharaCompare.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuCharaDetail.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuCharaList.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillDetailPopup.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuConfirmButton.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuTeamButton.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuTeamPanel.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuTopButton.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuGameTab.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuNamePlate.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuScoutResultPopup.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillButton.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillPanel.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillViews.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuStatusPanel.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuTeamCustom.h"
#include "TZSrc/Scene/Chara2D/UICharacter.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameTables.h"
#include "TZSrc/MatchSetup/CharaImageSet.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/TeamSelect/TeamSelectScreenSuite.h"
#include "TZSrc/UI/game_MovieBackground.h"
#include "platform/Movie.h"
#include "platform/MovieTestSupport.h"
#include "support/ContentMovies.h"
#include "support/ImageCheck.h"
#include "support/OutGameFigureFiles.h"
#include "support/SourcePaths.h"

namespace {

namespace gpu = plat::gpu;
using namespace Scene::CharaMenu;

const std::filesystem::path kReferences = std::filesystem::path(test_support::SourceDir()) / "tests/TZSrc/CharaMenu/reference";
// Also the colour an untouched picture must have, which the test of the missing clip compares
// against.
constexpr uint32_t kBackground = 0xFF304050u;
constexpr int32_t kLayer = 140;
// A larger depth lies further back: the scout popup test draws its name plate at kDepth + 0.1 to
// get it under the shade.
constexpr float kDepth = 0.5f;
// Positions are written in layout units and multiplied by this for drawing, so 36 becomes 24 and
// 330 becomes 220. The crop rectangles keep the unscaled units.
constexpr float kK = 0.666667f;

// The tests share one pattern: set the record, build the widget, run a fixed number of updates so
// that its animations stand at a known frame, draw, then compare a crop of the frame with a stored
// picture. A changed number of updates changes the picture.
class CharaMenuScreenshot : public teamselect_test::TeamSelectScreenSuite {
protected:
    static void SetUpTestSuite()
    {
        StartSuite(nullptr, {{"data/common/icon_a/cmn_icon_a.pac", "cmn_icon_a.pac"},
                             {"data/common/skillicon/skillicon.pac", "skillicon.pac"},
                             {"data/common/statusicon/statusicon.pac", "statusicon.pac"}});
        // SetUp makes the same check before it clears the screen, so nothing is registered or
        // cleared for a suite that did not start.
        if (!Started())
            return;
        RegisterArchiveImages("data/ETC/ferrolune_simg.pac");
        TextureListManager::GetInstance()->MarkLevel(2);
    }
    void SetUp() override
    {
        TeamSelectScreenSuite::SetUp();
        // Both backups are taken before the assertion below. If it fails, the test body is skipped
        // but TearDown still runs and needs them.
        saved = std::make_unique<SystemData>();
        std::memcpy(saved.get(), Record(), sizeof(SystemData));
        // The content's tables are loaded next, so the character table is kept here and put back
        // in TearDown.
        savedTable = std::make_unique<CharaDataTable>(*GetCharaDataTable());
        const std::vector<uint8_t> tables = menutest::Content().Read("data/ETC/game_tables.json");
        std::string error;
        ASSERT_TRUE(LoadGameTables(tables.data(), tables.size(), &error)) << error;
        SetRecordWord(*Record(), SaveOption::kLanguage, 1);
        std::memset(Record()->userTeams.deleted, 0, sizeof Record()->userTeams.deleted);
        // Here 0 means scouted, so a test begins with the whole roster scouted and sets a 1 for
        // each character it wants locked.
        std::memset(Record()->userTeams.ones, 0, sizeof Record()->userTeams.ones);
        std::memset(Record()->stageMarks, 0, sizeof Record()->stageMarks);
        if (Started())
            ClearScreen(0, 0, kBackground, 0x1000000);
    }
    void TearDown() override
    {
        // Runs after tests that never called BuildFigures as well, so destroying sets that were
        // not filled has to work. The record and the table are restored before the base class
        // finishes.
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

    // The roster character with that code in the content's tables (-1: none).
    static int32_t CharacterOf(const char* code)
    {
        // Looks the character up by its code, so the tests do not depend on which id the content
        // gives it. The first match in roster order wins.
        for (int32_t id : CharaMenuRoster::kIds)
            if (std::strcmp(GetCharaDataTable()->records[id].code, code) == 0)
                return id;
        // Callers assert that the result is at least 0, because -1 would otherwise be used as an
        // index or a character id.
        return -1;
    }
    // Both panels' buttons show their column's character from the figures' status table.
    template <size_t N>
    void Dress(game_FerroluneMenuSkillButton* (&buttons)[N], int32_t left, int32_t right)
    {
        // The first three buttons are the left column and any further ones the right. With a panel
        // of three buttons the right character is never used.
        for (size_t i = 0; i < N; ++i) {
            buttons[i]->character = i < 3 ? left : right;
            // The buttons keep the address of the fixture's set and do not own it, so they must
            // not be used after TearDown destroys it.
            buttons[i]->characterSet = &characters;
        }
    }

    std::unique_ptr<SystemData> saved;
    std::unique_ptr<CharaDataTable> savedTable;
    CharaImageSet images;
    CharaStatusTable status;
    // Filled by BuildFigures together with images and status. Widgets are handed its address, and
    // the test has to call UpdateAll on it for the figures to move.
    TeamCharacterSet characters;
};

TEST_F(CharaMenuScreenshot, ACharacterListPageWithLockedScoutableAndSelectedRows)
{
    // 66 waits for a story flag (locked, not scoutable); 13 has no condition (scoutable).
    Record()->userTeams.ones[66] = 1;
    Record()->userTeams.ones[13] = 1;
    game_FerroluneMenuCharaList list;
    list.Setup(36.0f * kK, 330.0f * kK, 546.0f * kK, 640.0f * kK);
    // Characters 0 and 20 keep the cleared flag from SetUp, so they stand as ordinary scouted rows
    // beside the locked and the scoutable one.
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
    // Teams 3 and 4 are not marked, yet the expected count below is 2: only teams 0 and 1, before
    // the marked one, are shown.
    teams.deleted[2] = 1;   // two teams can be shown
    // 127 marks an empty slot, so the third member is missing and the team has four figures.
    const int32_t members[5] = {0, 2, 127, 16, 72};
    for (int32_t m = 0; m < 5; ++m)
        teams.members[0][m] = members[m];
    // Cleared first because the copy below brings no terminator: the 14 characters of the name are
    // followed by these zeros, and nothing of a longer old name is left.
    std::memset(teams.names[0], 0, sizeof teams.names[0]);
    const std::u16string name = u"Bright Paddock";
    std::memcpy(teams.names[0], name.data(), name.size() * sizeof(char16_t));
    // Locks the first 13 roster entries, which are the ids from 0 to 20, and leaves 12 of the 25
    // characters scouted.
    for (int32_t i = 0; i < 13; ++i)
        teams.ones[CharaMenuRoster::kIds[i]] = 1;
    game_FerroluneMenuTeamPanel panel;
    panel.Setup();
    panel.SetCharacterSet(&characters);
    for (int32_t f = 0; f < 30; ++f) {
        // The figures belong to the set and not to the panel, so the test advances them itself in
        // each frame.
        characters.UpdateAll();
        panel.Update();
    }
    // Checked before drawing, so that a wrong team count is reported as such and not as a picture
    // that differs.
    ASSERT_EQ(panel.teamCount, 2);
    panel.Draw(0.0f, 0.0f, kDepth, kLayer);
    const gpu::Image frame = DrawFrame();
    EXPECT_TRUE(test_support::MatchesReference(test_support::CropImage(frame, 660, 180, 1185, 660),
                                               kReferences / "team-showcase.png", 6));
    panel.Release();
}

// The team view of a fixture team (four members, slot 2 empty, column 1 selected), or of a
// team placed in the club room, drawn after 30 updates.
void DrawTeamView(TeamCharacterSet& characters, SaveUserTeams& teams, int32_t team, bool inClubRoom)
{
    const int32_t members[5] = {0, 13, 127, 16, 72};
    for (int32_t m = 0; m < 5; ++m)
        teams.members[team][m] = members[m];
    // The whole name is zeroed before the copy, since the copied characters carry no terminator of
    // their own.
    std::memset(teams.names[team], 0, sizeof teams.names[team]);
    const std::u16string name = u"Bright Paddock";
    std::memcpy(teams.names[team], name.data(), name.size() * sizeof(char16_t));
    // A nonzero value places the team in the club room, which is what brings up the lock band.
    teams.deleted[team] = inClubRoom ? 1 : 0;
    game_FerroluneMenuTeamCustom view;
    view.Initialize(team);
    view.SetTeamSet(&characters);
    for (int32_t f = 0; f < 30; ++f) {
        characters.UpdateAll();
        // Written before each Refresh, so every one of the 30 updates sees the same selection. In
        // the club room no column is selected.
        view.slots[1].selected = inClubRoom ? 0 : 1;
        view.Refresh(teams);
    }
    // The view is destroyed when this function returns, while the caller renders the frame only
    // afterwards. Draw must therefore leave nothing behind that points into the view.
    view.Draw(0.0f, 0.0f, kDepth, kLayer);
}

TEST_F(CharaMenuScreenshot, TheTeamViewOfAFixtureTeamWithAnEmptyMemberAndASelectedColumn)
{
    BuildFigures();
    DrawTeamView(characters, Record()->userTeams, 0, false);
    const gpu::Image frame = DrawFrame();
    EXPECT_TRUE(test_support::MatchesReference(test_support::CropImage(frame, 550, 90, 1370, 910),
                                               kReferences / "team-view.png", 6));
}

TEST_F(CharaMenuScreenshot, ATeamInTheClubRoomUnderItsLockBand)
{
    BuildFigures();
    // Uses team 2, so the picture also covers a team other than the first.
    DrawTeamView(characters, Record()->userTeams, 2, true);
    const gpu::Image frame = DrawFrame();
    EXPECT_TRUE(test_support::MatchesReference(test_support::CropImage(frame, 550, 90, 1370, 910),
                                               kReferences / "team-view-club-room.png", 6));
}

TEST_F(CharaMenuScreenshot, TheTopTeamAndConfirmButtonsOneOfThemMidPulse)
{
    Record()->userTeams.ones[13] = 1;   // a character can be scouted: the update icon shows
    Record()->userTeams.deleted[3] = 1;  // team 3 is in the club room
    game_FerroluneMenuTopButton top[2];
    for (int32_t i = 0; i < 2; ++i)
        top[i].Setup(i);
    // One button of each kind is selected and its neighbours are not, so a single picture shows
    // both looks.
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
    // The counter starts at 0 on the first frame of the breath, so after 8 + 21 = 29 updates it
    // stands at 20. If the length of the pop changes, this fails before the picture does.
    ASSERT_EQ(team[1].highlight.pulseCounter, 20);
    for (int32_t i = 0; i < 2; ++i)
        top[i].Draw(40.0f * kK, (40.0f + 160.0f * float(i)) * kK, kDepth, kLayer);
    // The buttons are 140 units apart: team 0 at 40, team 4 at 600, which the crop from 20 to 740
    // takes in.
    for (int32_t i = 0; i < 5; ++i)
        team[i].Draw(640.0f * kK, (40.0f + 140.0f * float(i)) * kK, kDepth, kLayer);
    confirm.Draw(1180.0f * kK, 40.0f * kK, kDepth, kLayer);
    const gpu::Image frame = DrawFrame();
    EXPECT_TRUE(test_support::MatchesReference(test_support::CropImage(frame, 20, 20, 1500, 720),
                                               kReferences / "buttons.png", 6));
}

TEST_F(CharaMenuScreenshot, ASkillPanelOfThreeButtonsOneSelectedWithItsNameHalfScrolled)
{
    BuildFigures();
    const int32_t hero = CharacterOf("cobalt");
    ASSERT_GE(hero, 0);
    game_FerroluneMenuSkillPanel panel;
    panel.Initialize();
    // A single panel has one column, so the same character is passed for both sides.
    Dress(panel.buttons, hero, hero);
    // The game type and the lit tab are set by separate calls and must name the same game, here 2,
    // or the tab would not agree with the skills shown.
    panel.SetGameType(2);
    panel.SetGameTab(2, true);
    panel.tabs->tabs[2]->showTitle = 1;
    panel.loupeActive = 1;
    panel.buttons[1]->selected = 1;
    int32_t f = 0;
    // One update runs before maxScroll is read, and the assertion after it makes sure there is
    // something to scroll. With a maxScroll of 0 the loop below would end at once and the picture
    // would show no scrolling.
    panel.Update();
    const game_FerroluneMenuSkillButton& selected = *panel.buttons[1];
    ASSERT_GT(selected.maxScroll, 0.0f) << "the air shot's name with its level is longer than the button";
    // Stops at the first frame that reaches half the distance, so the picture does not depend on a
    // fixed frame count. The limit allows at most 599 more updates, which keeps a name that never
    // moves from hanging the test.
    while (selected.scrollOffset < selected.maxScroll / 2.0f && ++f < 600)
        panel.Update();
    panel.Draw(40.0f * kK, 80.0f * kK, kDepth, kLayer);
    const gpu::Image frame = DrawFrame();
    EXPECT_TRUE(test_support::MatchesReference(test_support::CropImage(frame, 0, 0, 760, 560),
                                               kReferences / "skill-panel.png", 6));
    panel.Release();
}

TEST_F(CharaMenuScreenshot, TheTwinSkillPanelWithBothColumnsAndTheArrow)
{
    BuildFigures();
    const int32_t hero = CharacterOf("cobalt"), amber = CharacterOf("amber");
    ASSERT_GE(hero, 0);
    ASSERT_GE(amber, 0);
    game_FerroluneMenuSkillComparePanel panel;
    panel.Initialize();
    // The left column gets cobalt's skills and the right column amber's, so swapped sides would
    // show in the picture.
    Dress(panel.buttons, hero, amber);
    panel.SetGameType(3);
    panel.SetGameTab(3, true);
    panel.SetSelected(0, 1, true);
    for (int32_t f = 0; f < 30; ++f)
        panel.Update();
    panel.Draw(20.0f * kK, 60.0f * kK, kDepth, kLayer);
    const gpu::Image frame = DrawFrame();
    EXPECT_TRUE(test_support::MatchesReference(test_support::CropImage(frame, 0, 0, 1320, 520),
                                               kReferences / "skill-compare.png", 6));
    panel.Release();
}

TEST_F(CharaMenuScreenshot, StatusPanelsWithArrowsBesidePortraitsAndAHiddenCharactersSilhouette)
{
    BuildFigures();
    const int32_t hero = CharacterOf("cobalt");
    ASSERT_GE(hero, 0);
    Record()->userTeams.ones[66] = 1;   // locked without its condition: hidden
    game_FerroluneMenuStatusPanel panels[2];
    game_FerroluneMenuPortrait portraits[2];
    // The second character is the one locked above, so one picture holds both a known character
    // and a hidden one.
    const int32_t shown[2] = {hero, 66};
    for (int32_t k = 0; k < 2; ++k) {
        panels[k].Setup(k == 0);
        panels[k].characterSet = &characters;
        panels[k].character = shown[k];
        portraits[k].Setup(k);
        portraits[k].SetCharacterSet(&characters);
        portraits[k].character = shown[k];
    }
    // Only the first pair is the leader, so the picture shows the panel and the portrait with and
    // without the leader's marks.
    panels[0].leaderBonus = 1;
    portraits[0].leader = 1;
    // Uses each of the arrow values 0, 1 and 2 at least once. The second panel's arrows are left
    // as Setup made them.
    const int32_t arrows[5] = {0, 1, 2, 1, 0};
    for (int32_t r = 0; r < 5; ++r)
        panels[0].arrows[r]->value = arrows[r];
    for (int32_t f = 0; f < 40; ++f) {
        for (int32_t k = 0; k < 2; ++k) {
            portraits[k].Update();
            panels[k].Update();
        }
        characters.UpdateAll();
    }
    for (int32_t k = 0; k < 2; ++k) {
        // The second pair stands 500 units lower: y is 60 * kK = 40 for the first and 560 * kK =
        // 373.3 for the second.
        const float y = (60.0f + 500.0f * float(k)) * kK;
        portraits[k].Draw(60.0f * kK, y, kDepth, kLayer);
        panels[k].Draw(520.0f * kK, y + 60.0f * kK, kDepth, kLayer);
    }
    const gpu::Image frame = DrawFrame();
    EXPECT_TRUE(test_support::MatchesReference(test_support::CropImage(frame, 0, 0, 1100, 1000),
                                               kReferences / "status-portrait.png", 6));
    for (auto& s : panels)
        s.Release();
}

TEST_F(CharaMenuScreenshot, TheGameTypeTabRowWithTheBalloonOfTheChosenGame)
{
    game_FerroluneMenuGameTabRow row;
    row.Setup();
    for (auto* tab : row.tabs)
        tab->showTitle = 1;
    row.SetSelected(1, true);
    for (int32_t f = 0; f < 15; ++f)
        row.Update();
    // The same row is drawn twice into one frame, here and again lower down after it was changed.
    // Draw has to take over the row's state at the call, or both copies would look like the
    // second.
    row.Draw(400.0f * kK, 200.0f * kK, kDepth, kLayer);
    row.dimmed = 1;
    // The old tab is switched off by its own call before tab 3 is switched on, so that only one
    // tab is selected in the second copy.
    row.SetSelected(1, false);
    row.SetSelected(3, true);
    for (int32_t f = 0; f < 15; ++f)
        row.Update();
    row.Draw(400.0f * kK, 420.0f * kK, kDepth, kLayer);
    const gpu::Image frame = DrawFrame();
    EXPECT_TRUE(test_support::MatchesReference(test_support::CropImage(frame, 60, 40, 720, 440),
                                               kReferences / "game-tabs.png", 6));
    row.Release();
}

TEST_F(CharaMenuScreenshot, TheScoutResultPopupOpenOverItsShade)
{
    BuildFigures();
    const int32_t hero = CharacterOf("cobalt");
    ASSERT_GE(hero, 0);
    // Something under the shade to darken.
    game_FerroluneMenuNamePlate plate;
    plate.Setup(true);
    plate.character = hero;
    plate.Update();
    // Drawn 0.1 further back than the popup, so that the shade falls on it.
    plate.Draw(0.0f, 0.0f, kDepth + 0.1f, kLayer);
    game_FerroluneMenuScoutResultPopup popup;
    popup.Setup();
    popup.SetCharacterSet(&characters);
    // The figure's costume and the popup's character are set separately and have to be the same
    // character.
    popup.figure->SetCostume(hero);
    popup.character = hero;
    popup.Open();
    // Twelve updates after Open, with the figures advanced alongside, bring the popup to the state
    // in the reference.
    for (int32_t f = 0; f < 12; ++f) {
        popup.Update();
        characters.UpdateAll();
    }
    popup.Draw(0.0f, 0.0f, kDepth, kLayer);
    const gpu::Image frame = DrawFrame();
    EXPECT_TRUE(test_support::MatchesReference(frame, kReferences / "scout-popup.png", 6));
    popup.Release();
}

using test_support::ContentMovies;

TEST_F(CharaMenuScreenshot, TheSkillMovieViewPlaysItsClipAboveTheDescriptionWindow)
{
    // Declared before the view, so it is destroyed after it and the movie lists and clock last as
    // long as the widget that uses them.
    ContentMovies movies(&SetMovieLists);
    const int32_t hero = CharacterOf("cobalt");
    ASSERT_GE(hero, 0);
    CharaSkillRef skill;
    skill.character = hero;
    skill.kind = 0;
    // Together with kind 0 this selects the run skill, and the clip's name is made from it and the
    // character's upper-case code: RunSkill_COBALT.
    skill.runSkill = 1;
    game_FerroluneMenuSkillMovieView view;
    view.Setup();
    view.skill = skill;
    game_FerroluneMenuSkillDescriptionWindow window;
    window.Setup();
    window.SetSkill(skill);
    view.Open();
    window.Open();
    // The 8 opening updates, the one that asks for the movie, then the widget's wait.
    for (int32_t u = 0; u <= 8 + Scene::Common::UI::game_MovieBackground::kWaitLength; ++u) {
        view.Update();
        window.Update();
    }
    // The name is checked before the movie, so a wrong name is told apart from a clip that did not
    // open.
    ASSERT_STREQ(view.movieName, "RunSkill_COBALT");
    ASSERT_EQ(view.movie->IsReady(), 1) << "data/movie/RunSkill_COBALT.wmv did not open";
    // The clock belongs to the test, so playback stands at the same point in every run.
    movies.time.Advance(50000);   // its first frame
    // The frame may arrive some time after the clock has moved, so the test waits for it. Drawing
    // earlier could catch the view without a picture.
    ASSERT_TRUE(movietest::PollUntil([&] { return view.movie->HasFrame() == 1; }));
    // Where the skill detail popup puts them.
    view.Draw(640.0f * kK, 138.0f * kK, kDepth - 0.01f, kLayer);
    window.Draw(320.0f * kK, 515.0f * kK, kDepth - 0.01f, kLayer);
    const gpu::Image frame = DrawFrame();
    EXPECT_TRUE(test_support::MatchesReference(test_support::CropImage(frame, 300, 120, 1320, 820),
                                               kReferences / "skill-movie.png", 6));
    view.Release();
    window.Release();
}

TEST_F(CharaMenuScreenshot, ACharacterWithoutClipsLeavesTheMovieViewEmpty)
{
    ContentMovies movies(&SetMovieLists);
    const int32_t amber = CharacterOf("amber");
    ASSERT_GE(amber, 0);
    game_FerroluneMenuSkillMovieView view;
    view.Setup();
    view.skill.character = amber;
    // Kind 4 without runSkill leads to another name prefix, BasketSkill, followed by the code in
    // upper case.
    view.skill.kind = 4;
    view.Open();
    // As many updates as the clip that plays gets, so an empty view here means that the movie
    // failed and not that it was still waiting.
    for (int32_t u = 0; u <= 8 + Scene::Common::UI::game_MovieBackground::kWaitLength; ++u)
        view.Update();
    EXPECT_STREQ(view.movieName, "BasketSkill_AMBER");
    EXPECT_TRUE(view.movie->IsFailed()) << "the content has no such movie";
    view.Draw(640.0f * kK, 138.0f * kK, kDepth, kLayer);
    const gpu::Image frame = DrawFrame();
    // Needs no stored picture: the area where the movie would be must be nothing but the
    // background colour.
    EXPECT_TRUE(test_support::ImagesMatch(test_support::CropImage(frame, 600, 100, 720, 440),
                                          test_support::SolidImage(720, 440, kBackground), 0))
        << "neither the movie, its frame nor the loading letters";
    view.Release();
}

// Character select's panel: cobalt in the slot against the candidate under the cursor, the
// comparison marks on the candidate's status, both sides' skills in the twin panel.
TEST_F(CharaMenuScreenshot, TheComparePanelWithItsMarks)
{
    BuildFigures();
    const int32_t left = CharacterOf("cobalt"), right = CharacterOf("fern");
    ASSERT_GE(left, 0);
    ASSERT_GE(right, 0);
    game_FerroluneMenuCharaCompare panel;
    panel.Initialize();
    // The figures are handed over before the two characters are chosen, since the panel shows both
    // from this set.
    panel.SetTeamSet(&characters);
    panel.SetLeftCharacter(left);
    panel.SetRightCharacter(right);
    // Goes through all four tabs, so that only tab 2 is lit, matching the game type set below.
    for (int32_t i = 0; i < 4; ++i)
        panel.SetGameTab(i, i == 2);
    panel.SetGameType(2);
    for (int32_t f = 0; f < 20; ++f) {
        panel.Update();
        characters.UpdateAll();
    }
    int32_t marks = 0;
    // Counts the rows out of five that are not equal. With none the picture would still be drawn
    // but would show no mark, so the test asks for at least one.
    for (int32_t r = 0; r < 5; ++r)
        marks += panel.GetMark(r) != game_FerroluneMenuCharaCompare::kEqual ? 1 : 0;
    EXPECT_GT(marks, 0) << "the content's two characters differ somewhere";
    panel.Draw(0.0f, 0.0f, kDepth, kLayer);
    const gpu::Image frame = DrawFrame();
    EXPECT_TRUE(test_support::MatchesReference(frame, kReferences / "chara-compare.png", 6));
    panel.Release();
}

// The scout list's panel of a locked character (flint: its fan count not reached): the mask,
// the dark band and its condition line over the dimmed panel.
TEST_F(CharaMenuScreenshot, TheDetailPanelOfALockedCharacterWithItsConditionLine)
{
    BuildFigures();
    const int32_t locked = CharacterOf("flint");
    ASSERT_GE(locked, 0);
    // The 1 means not yet scouted; without it the character would count as scouted and the lock
    // would not appear, whatever its condition says.
    Record()->userTeams.ones[locked] = 1;
    game_FerroluneMenuCharaDetail panel;
    panel.Initialize();
    panel.SetTeamSet(&characters);
    panel.SetCharacter(locked);
    for (int32_t i = 0; i < 4; ++i)
        panel.SetGameTab(i, i == 0);
    for (int32_t f = 0; f < 20; ++f) {
        panel.Update();
        characters.UpdateAll();
    }
    // SetUp clears the story marks but not the fan amount, so this confirms that the character
    // really is locked before the picture is compared.
    ASSERT_EQ(panel.unavailable, 1);
    panel.Draw(0.0f, 0.0f, kDepth, kLayer);
    const gpu::Image frame = DrawFrame();
    EXPECT_TRUE(test_support::MatchesReference(frame, kReferences / "chara-detail-locked.png", 6));
    panel.Release();
}

// The whole skill detail popup, open, its movie view playing cobalt's run-skill clip.
TEST_F(CharaMenuScreenshot, TheSkillDetailPopupPlaysTheSkillsClip)
{
    ContentMovies movies(&SetMovieLists);
    const int32_t hero = CharacterOf("cobalt");
    ASSERT_GE(hero, 0);
    CharaSkillRef skill;
    skill.character = hero;
    skill.kind = 0;
    skill.runSkill = 1;
    game_FerroluneMenuSkillDetailPopup popup;
    popup.Setup();
    // The popup is given the skill once and passes it on to its movie view, as the check of the
    // movie's name below shows.
    popup.SetSkill(skill);
    popup.Open();
    // Only the popup is updated; it has to update its movie view in turn, so the same number of
    // updates as for the view alone is enough.
    for (int32_t u = 0; u <= 8 + Scene::Common::UI::game_MovieBackground::kWaitLength; ++u)
        popup.Update();
    ASSERT_STREQ(popup.movieView->movieName, "RunSkill_COBALT");
    ASSERT_EQ(popup.movieView->movie->IsReady(), 1) << "data/movie/RunSkill_COBALT.wmv did not open";
    // Moved on only after the movie is ready, and the popup is drawn only once the first frame is
    // there.
    movies.time.Advance(50000);
    ASSERT_TRUE(movietest::PollUntil([&] { return popup.movieView->movie->HasFrame() == 1; }));
    popup.Draw(0.0f, 0.0f, kDepth, kLayer);
    const gpu::Image frame = DrawFrame();
    EXPECT_TRUE(test_support::MatchesReference(frame, kReferences / "skill-detail-popup.png", 6));
    popup.Release();
}

} // namespace

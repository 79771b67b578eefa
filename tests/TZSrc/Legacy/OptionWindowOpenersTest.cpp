// The option windows' openers and the hooks the main menu's option entries drive them
// with: rows and ranges from the option words, the saved values confirmed, no window when
// the pool is full, the no-save mode's shorter system window, and the write-back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QXLib/Save/SystemData.h"
#include "QXLib/Sound/SoundVolumeControl.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/LegacyOptionWindows.h"
#include "TZSrc/Legacy/LobbyWindows.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Legacy/OptionWindowOpeners.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Stage/BGDataTable.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"

namespace {

using Scene::Common::UI::CmnPopupWindow;
using Scene::Common::UI::GetPopupWindow;
using Scene::Common::UI::ResetPopupWindowPool;

// Takes the place of the game's volume control and keeps the last master volume it was given, so
// that a test can see a write-back reach the sound side as well as the saved record. The other
// volumes are accepted and dropped.
struct VolumeRecorder : ISoundVolumeControl {
    void SetMasterVolume(int32_t p) override { master = p; }
    void SetMusicVolume(int32_t) override {}
    void SetBgSeVolume(int32_t) override {}
    void SetSeVolume(int32_t) override {}
    void SetSVoiceVolume(int32_t) override {}
    void SetVoiceVolume(int32_t) override {}
    // Outside the gauge's range of 0 to 100, so "not set yet" can't be confused with a volume of
    // 0.
    int32_t master = -1;
};

// Opens the option windows from a freshly reset save manager and window pool. Tests write words
// into the saved record first, then open a window, because the openers read those words to choose
// each row's starting value.
class OptionWindowOpenersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CSaveDataManager::GetInstance()->ResetManagerForTests();
        // With the flag off the system window has its full set of rows; switching it on gives the
        // no-save mode, which one test does for itself.
        CSaveDataManager::GetInstance()->SetRuntimeFlag(false);
        // An empty pool makes the first opener take window 0, which the tests rely on when they
        // compare pointers.
        ResetPopupWindowPool();
        SetSoundVolumeControl(&volumes);
        SetLegacyOptionWindowHooks(&legacy_windows::OptionWindowHooks(nullptr));
    }
    void TearDown() override
    {
        SetLegacyOptionWindowHooks(nullptr);
        // The recorder is a member of this fixture, so it has to be unregistered before the
        // fixture is destroyed; otherwise the sound side would keep a dangling pointer.
        SetSoundVolumeControl(nullptr);
        ResetPopupWindowPool();
        // Runs after the pool reset, because that reset leaves the ids and labels in place.
        ClearRowIds();
        CSaveDataManager::GetInstance()->SetRuntimeFlag(false);
        CSaveDataManager::GetInstance()->ResetManagerForTests();
    }
    // A window reset keeps its rows' ids and labels; the rows go back to how the pool
    // started, so that no later test finds these ids.
    static void ClearRowIds()
    {
        for (int32_t i = 0; i < Scene::Common::UI::kPopupWindowCount; ++i)
            for (int32_t r = 0; r < CmnPopupWindow::kMaxItems; ++r) {
                GetPopupWindow(i)->GetItem(r).id = 0;
                GetPopupWindow(i)->GetItem(r).label[0] = '\0';
            }
    }
    static SystemData& Saved() { return *GetSystemData(); }
    static std::vector<std::string> Labels(CmnPopupWindow& w)
    {
        // Collects the labels in row order, so one comparison covers which rows exist, how many
        // there are and how they are sorted.
        std::vector<std::string> out;
        for (int32_t i = 0; i < w.GetItemCount(); ++i)
            out.push_back(w.GetItem(i).label);
        return out;
    }
    VolumeRecorder volumes;
};

TEST_F(OptionWindowOpenersTest, TheSystemWindowByNameSizeRowsAndSavedValues)
{
    // Both words are set before opening and differ from what the defaults would show: vibration
    // defaults to 1, so a 0 in the window can only have come from the record.
    SetRecordWord(Saved(), 612, 0);   // vibration off
    SetRecordWord(Saved(), 648, 1);   // camera y reversed
    CmnPopupWindow* w = legacy_windows::OpenSystemOptionWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w, GetPopupWindow(0));
    EXPECT_TRUE(w->IsOpening());
    EXPECT_STREQ(w->GetLayoutName(), "SystemOptionWindow");
    EXPECT_EQ(w->GetResource(), 9);
    EXPECT_STREQ(w->GetTitle(), "System Options");
    EXPECT_EQ(w->GetWidth(), 788);
    EXPECT_EQ(w->GetHeight(), 80);
    EXPECT_EQ(w->GetX(), 640);
    EXPECT_EQ(w->GetY(), 352);
    EXPECT_EQ(Labels(*w), (std::vector<std::string>{"SYOP_Vibration", "SYOP_CameraX", "SYOP_CameraY", "SYOP_AutoSave",
                                                    "SYOP_Save", "SYOP_Default", "SYOP_Exit"}));
    // An index, not a count: seven rows give a last visible row of 6.
    EXPECT_EQ(w->GetLastVisible(), 6);
    EXPECT_EQ(w->GetVisibleRows(), 7);
    // Rows are looked up by id here. An id is not the row's position: the exit row, for one, is
    // the seventh row but has id 8.
    auto& vibration = *w->FindItemById(0);
    EXPECT_STREQ(vibration.GetChoiceNameAt(0), "SYOP_VibrationV0");
    EXPECT_STREQ(vibration.GetChoiceNameAt(1), "SYOP_VibrationV1");
    // A null name marks the end of the choices, so this row has exactly two.
    EXPECT_EQ(vibration.GetChoiceNameAt(2), nullptr);
    // Three values are kept apart: the default (1), the current choice (0, from the record) and
    // the confirmed one. The last two being equal means that a window just opened has no unsaved
    // change.
    EXPECT_EQ(vibration.initialChoice, 1) << "the default";
    EXPECT_EQ(vibration.GetChoice(), 0) << "the saved value";
    EXPECT_EQ(vibration.savedChoice, 0) << "confirmed";
    EXPECT_EQ(w->FindItemById(2)->GetChoice(), 1);
    EXPECT_STREQ(w->FindItemById(2)->GetChoiceNameAt(1), "SYOP_CameraV1");
}

TEST_F(OptionWindowOpenersTest, InNoSaveModeTheSystemWindowHasFiveRowsAndLeavesAutoSaveAlone)
{
    CSaveDataManager::GetInstance()->SetRuntimeFlag(true);
    // Starts at 1 so that a stray write of 0 for the row that isn't there would show.
    SetRecordWord(Saved(), 616, 1);
    CmnPopupWindow* w = legacy_windows::OpenSystemOptionWindow();
    ASSERT_NE(w, nullptr);
    // The seven usual rows less auto-save and save leave five. The rows below move up, so the same
    // label sits at a different position in the two modes.
    EXPECT_EQ(Labels(*w), (std::vector<std::string>{"SYOP_Vibration", "SYOP_CameraX", "SYOP_CameraY", "SYOP_Default",
                                                    "SYOP_Exit"}));
    for (int32_t i = 0; i < w->GetItemCount(); ++i)
        EXPECT_NE(w->GetItem(i).id, 5) << "no auto-save row";
    w->SetCursor(0);
    // The cursor is on the vibration row, and writing that row back must not touch the auto-save
    // word.
    WriteBackLegacyOptions(kLegacySystemOptionWindow, 0);
    EXPECT_EQ(GetRecordWord(Saved(), 616), 1) << "auto-save untouched";
}

TEST_F(OptionWindowOpenersTest, WithEveryWindowInUseNothingOpens)
{
    // Giving a window a layout name is enough to mark it as in use. These four have to be the
    // whole pool, otherwise an opener would still find a free one.
    for (int32_t i = 0; i < 4; ++i)
        GetPopupWindow(i)->SetLayout("Busy", -1);
    EXPECT_EQ(legacy_windows::OpenSystemOptionWindow(), nullptr);
    EXPECT_EQ(legacy_windows::OpenSoundLanguageOptionWindow(), nullptr);
    EXPECT_EQ(legacy_windows::OpenLobbyMatchPauseMenu(0), nullptr);
    EXPECT_EQ(legacy_windows::OpenNetworkPlayerListWindow(0), nullptr);
    EXPECT_EQ(legacy_windows::OpenLobbyCodeWindow(), nullptr);
    // A refused opener must leave the windows alone; the layout name would have changed if one had
    // been taken over.
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_STREQ(GetPopupWindow(i)->GetLayoutName(), "Busy");
    // The third window free: that one is taken.
    GetPopupWindow(2)->Reset();
    // With windows 0, 1 and 3 still busy, the opener has to search the pool and not just try the
    // first window.
    EXPECT_EQ(legacy_windows::OpenSoundLanguageOptionWindow(), GetPopupWindow(2));
}

TEST_F(OptionWindowOpenersTest, TheSoundWindowsGaugesAndLanguageChoices)
{
    // The master volume word. 70 differs from the default of 100, so the two can be told apart
    // below.
    SetRecordWord(Saved(), 60, 70);
    // The text language word; the window shows it as choice 3 of the row with id 8.
    SetRecordWord(Saved(), 84, 3);
    CmnPopupWindow* w = legacy_windows::OpenSoundLanguageOptionWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->GetTitle(), "Sound and Language Options");
    EXPECT_EQ(w->GetItemCount(), 11);
    // What a few of the eleven rows must look like. A count of 0 choices fits both the gauges,
    // which hold a number, and the plain commands such as the exit row; `gauge` tells the two
    // apart.
    struct Row {
        int32_t id;
        const char* label;
        bool gauge;
        int32_t choices;
    } const rows[] = {
        {0, "MOSL_MasterVolume", true, 0},      {1, "MOSL_BGMVolume", true, 0},
        {5, "MOSL_BGSEVolume", true, 0},        {6, "MOSL_VoiceLanguage", false, 3},
        {7, "MOSL_EpisodeVoiceLanguage", false, 2}, {8, "MOSL_TextLanguage", false, 9},
        {9, "MOSS_Default", false, 0},          {10, "MOSS_Exit", false, 0},
    };
    for (const Row& r : rows) {
        auto* item = w->FindItemById(r.id);
        ASSERT_NE(item, nullptr) << r.label;
        EXPECT_STREQ(item->label, r.label);
        EXPECT_EQ(item->IsRange(), r.gauge) << r.label;
        // Counts names up to the first null. The text language row has names at 0 to 8 and null at
        // 9, so n ends at 9, and its last name ends in V8.
        int32_t n = 0;
        while (item->GetChoiceNameAt(n))
            ++n;
        EXPECT_EQ(n, r.choices) << r.label;
    }
    auto& master = *w->FindItemById(0);
    // The gauge shows the saved 70, while initialValue keeps the default of 100 for a return to
    // the defaults.
    EXPECT_EQ(master.GetValue(), 70);
    EXPECT_EQ(master.initialValue, 100);
    EXPECT_EQ(master.GetMax(), 100);
    EXPECT_EQ(master.GetGaugeWidth(), 300);
    EXPECT_EQ(w->FindItemById(8)->GetChoice(), 3);
    EXPECT_STREQ(w->FindItemById(8)->GetChoiceNameAt(8), "MOSL_TextLanguageV8");
}

TEST_F(OptionWindowOpenersTest, TheHooksMoveStepAndWriteBack)
{
    // SetUp registered the hooks, and both windows must be reported as present before the global
    // functions below can drive them.
    ASSERT_TRUE(IsLegacyOptionWindowInstalled(kLegacySystemOptionWindow));
    ASSERT_TRUE(IsLegacyOptionWindowInstalled(kLegacySoundLanguageOptionWindow));
    SetRecordWord(Saved(), 612, 1);
    // The global function, which goes through the installed hooks, and not the opener of the same
    // name in legacy_windows. The window is therefore looked up by its layout name afterwards.
    OpenSystemOptionWindow();
    CmnPopupWindow* w = legacy_windows::FindOpenWindow("SystemOptionWindow");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(GetLegacyOptionCursorItemId(), 0);
    StepLegacyOptionValue(+1);   // vibration 1 -> wraps to 0
    WriteBackLegacyOptions(kLegacySystemOptionWindow, GetLegacyOptionCursorPosition());
    EXPECT_EQ(GetRecordWord(Saved(), 612), 0);
    // Six moves lead from the first row to the seventh. The ids there are 8 and, one row up, 7, so
    // the cursor's id can't be used as a row number.
    for (int32_t i = 0; i < 6; ++i)
        MoveLegacyOptionCursor(+1);
    EXPECT_EQ(GetLegacyOptionCursorItemId(), 8) << "SYOP_Exit";
    MoveLegacyOptionCursor(-1);
    EXPECT_EQ(GetLegacyOptionCursorItemId(), 7);
    SetLegacyOptionDefaults(kLegacySystemOptionWindow);
    // The defaults go straight into the record: vibration is back to 1 without a separate
    // write-back.
    EXPECT_EQ(GetRecordWord(Saved(), 612), 1);

    // The sound window writes the row under the cursor and applies the volumes at once.
    w->SetState(CmnPopupWindow::kStateFree);
    SetRecordWord(Saved(), 60, 80);
    SetRecordWord(Saved(), 64, 50);
    OpenSoundLanguageOptionWindow();
    StepLegacyOptionValue(-1);   // master volume 80 -> 79
    MoveLegacyOptionCursor(+1);
    StepLegacyOptionValue(+1);   // music 50 -> 51, not written: its row is not the one asked
    // The position passed in picks the row, not the cursor. The cursor is on row 1 by now, but 0
    // writes the master volume alone: word 60 becomes 79, and word 64 keeps its 50 although the
    // row shows 51.
    WriteBackLegacyOptions(kLegacySoundLanguageOptionWindow, 0);
    EXPECT_EQ(GetRecordWord(Saved(), 60), 79);
    EXPECT_EQ(GetRecordWord(Saved(), 64), 50);
    EXPECT_EQ(volumes.master, 79);
    // Naming row 1 now writes the step made earlier. The pending value had stayed in the row
    // through the first write-back.
    WriteBackLegacyOptions(kLegacySoundLanguageOptionWindow, 1);
    EXPECT_EQ(GetRecordWord(Saved(), 64), 51);
}

// ---- The lobby's windows -------------------------------------------------------------------

class LobbyWindowOpenersTest : public OptionWindowOpenersTest {
protected:
    void TearDown() override
    {
        // Both values live in shared objects that the base fixture does not reset, so they are put
        // back here before its TearDown runs.
        NetworkFlow::GetInstance().rankEntry = 0;
        GetGameState()->playerNameDisplay = 0;
        OptionWindowOpenersTest::TearDown();
    }
    static std::vector<std::string> Choices(const Scene::Common::UI::CCmnWindowItemBox& row)
    {
        std::vector<std::string> out;
        // A list ends at its first empty name or when the table is full. The bound is tested
        // first, so a full table is not read past its end.
        for (int32_t n = 0; n < Scene::Common::UI::CCmnWindowItemBox::kMaxChoices && row.choiceNames[n][0]; ++n)
            out.push_back(row.choiceNames[n]);
        return out;
    }
};

TEST_F(LobbyWindowOpenersTest, TheMenusRowsForAMemberSeatedOrNot)
{
    // With the member flag at 0 the menu offers character, stage and music choices. With the flag
    // at 1 those go, and the rank entry row appears if rankEntry is set. The first case has
    // rankEntry set as well and shows no such row, so the flag decides first.
    struct Case {
        int32_t memberFlag, rankEntry;
        std::vector<std::string> labels;
    } const cases[] = {
        {0, 1,
         {"NM_PlayerNameDisp", "BTPM_CharacterSelect", "TRI_QuickChangeStage", "TRI_QuickChangeBGM", "MM_Item_Plist",
          "NM_PlayerOut", "NM_Close"}},
        {1, 0, {"NM_PlayerNameDisp", "MM_Item_Plist", "NM_PlayerOut", "NM_Close"}},
        {1, 1, {"NM_PlayerNameDisp", "MM_Item_RankEntry", "MM_Item_Plist", "NM_PlayerOut", "NM_Close"}},
    };
    for (const Case& c : cases) {
        // Frees the menu of the previous case, which would otherwise stay open under the same
        // layout name.
        ResetPopupWindowPool();
        NetworkFlow::GetInstance().rankEntry = c.rankEntry;
        CmnPopupWindow* w = legacy_windows::OpenLobbyMatchPauseMenu(c.memberFlag);
        ASSERT_NE(w, nullptr);
        EXPECT_STREQ(w->GetLayoutName(), "LobbyMatchPauseMenu");
        EXPECT_STREQ(w->GetTitle(), "Lobby Menu");
        EXPECT_EQ(w->GetX(), 500);
        EXPECT_EQ(w->GetWidth(), 778);
        EXPECT_EQ(Labels(*w), c.labels) << "member flag " << c.memberFlag << ", rank entry " << c.rankEntry;
        // Follows the number of rows: seven rows give 6, four give 3 and five give 4.
        EXPECT_EQ(w->GetLastVisible(), int32_t(c.labels.size()) - 1);
        EXPECT_EQ(Choices(w->GetItem(0)), (std::vector<std::string>{"NM_DO", "NM_DONT"}));
    }
}

TEST_F(LobbyWindowOpenersTest, TheStageChoicesLeaveOutStageZeroAndTheTestStages)
{
    CmnPopupWindow* w = legacy_windows::OpenLobbyMatchPauseMenu(0);
    ASSERT_NE(w, nullptr);
    const auto& stage = w->GetItem(2);
    const std::vector<std::string> names = Choices(stage);
    // Stages 1 to 33 without 13 to 17 make 28, and the automatic and random entries at the two
    // ends bring the list to 30. The test stops here on another size, since the lines below index
    // up to 29.
    ASSERT_EQ(names.size(), 30u) << "auto, the 28 stages, random";
    EXPECT_EQ(names.front(), "BGLOID_AUTO");
    EXPECT_EQ(stage.choiceValues[0], 512);
    EXPECT_EQ(names.back(), "BGLOID_RANDOM");
    EXPECT_EQ(stage.choiceValues[29], 256);
    for (int32_t n = 1; n < 29; ++n) {
        // A choice's position and its stored value are different things: 512 stands for automatic
        // and 256 for random, and for a stage the value is its index in the stage table.
        const int32_t value = stage.choiceValues[n];
        EXPECT_TRUE(value >= 1 && value <= 33 && (value < 13 || value > 17)) << "choice " << n << " stage " << value;
        EXPECT_EQ(names[size_t(n)], GetBGDataTable()[value].name[5]) << "stage " << value;
    }
    // The music row offers just the two general entries and no single tunes.
    EXPECT_EQ(Choices(w->GetItem(3)), (std::vector<std::string>{"BGLOID_AUTO", "BGLOID_RANDOM"}));
}

TEST_F(LobbyWindowOpenersTest, TheMenuOpensOnTheSavedChoices)
{
    // The position follows from the list order. Automatic is 0, so stage 12 is choice 12; stage 18
    // comes after the five left-out stages, so it is 18 - 5 = 13; random is last, at 29. Saved
    // values that aren't listed, such as 15, -3 or the music value 7, fall back to choice 0.
    struct Case {
        int32_t savedStage, savedBgm, nameDisplay;
        int32_t stageChoice, bgmChoice;
    } const cases[] = {
        {512, 512, 0, 0, 0},
        {256, 256, 1, 29, 1},
        {12, 512, 0, 12, 0},
        {18, 512, 0, 13, 0},   // after the five test stages
        {15, 7, 0, 0, 0},      // a test stage is not listed: "BGLOID_AUTO"
        {-3, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ResetPopupWindowPool();
        SetRecordWord(Saved(), 174476, c.savedStage);
        SetRecordWord(Saved(), 174480, c.savedBgm);
        // The name display row starts from the game state, whereas the stage and music rows start
        // from the saved record.
        GetGameState()->playerNameDisplay = c.nameDisplay;
        CmnPopupWindow* w = legacy_windows::OpenLobbyMatchPauseMenu(0);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->GetItem(0).choice, c.nameDisplay) << "stage " << c.savedStage;
        EXPECT_EQ(w->GetItem(2).choice, c.stageChoice) << "stage " << c.savedStage;
        EXPECT_EQ(w->GetItem(3).choice, c.bgmChoice) << "bgm " << c.savedBgm;
    }
}

TEST_F(LobbyWindowOpenersTest, ThePlayerListAndCodeWindows)
{
    CmnPopupWindow* list = legacy_windows::OpenNetworkPlayerListWindow(-40);
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->GetLayoutName(), "NetworkPlayerListWindow");
    EXPECT_STREQ(list->GetTitle(), "Player List");
    EXPECT_EQ(list->GetWidth(), 948);
    EXPECT_EQ(list->GetHeight(), 494);
    EXPECT_EQ(list->GetY(), 344);
    EXPECT_EQ(list->GetVisibleRows(), 8);
    // Eight rows are laid out although the list has no items yet, so the visible range does not
    // depend on the number of players.
    EXPECT_EQ(list->GetLastVisible(), 7);
    EXPECT_EQ(list->GetItemCount(), 0);
    CmnPopupWindow* code = legacy_windows::OpenLobbyCodeWindow();
    ASSERT_NE(code, nullptr);
    // The player list is still open, so the second window has to come from another place in the
    // pool.
    EXPECT_NE(code, list);
    EXPECT_STREQ(code->GetLayoutName(), "DCodeWindow");
    // No title may show up as null or as an empty string. Null is tested first because the second
    // test reads the first character.
    EXPECT_TRUE(code->GetTitle() == nullptr || code->GetTitle()[0] == '\0');
    EXPECT_EQ(code->GetWidth(), 768);
    EXPECT_EQ(code->GetY(), 337);
    EXPECT_EQ(code->GetLastVisible(), 0);
}

TEST_F(LobbyWindowOpenersTest, TheLobbysWindowsStepAndKeepTheMenusChoices)
{
    // The same pool reached through the lobby's own interface, which works with window kinds and
    // item ids and hands out no window pointers.
    ILobbyWindows& windows = legacy_windows::PoolLobbyWindowsInstance();
    for (int32_t w : {ILobbyWindows::kLobbyMenu, ILobbyWindows::kPlayerList, ILobbyWindows::kDCode,
                      ILobbyWindows::kPlayerCard})
        EXPECT_TRUE(windows.IsInstalled(w)) << w;
    EXPECT_FALSE(windows.IsInstalled(ILobbyWindows::kChatLog));
    // -1 is needed for "no menu", because 0 is the id of the menu's first row.
    EXPECT_EQ(windows.GetLobbyMenuItemId(), -1) << "no menu open";
    SetRecordWord(Saved(), 174476, 512);
    windows.OpenLobbyMenu(false);
    EXPECT_EQ(windows.GetLobbyMenuItemId(), 0);
    // A step takes effect at once: the game state changes with no write-back call, unlike in the
    // option windows.
    windows.StepLobbyMenuValue(1);
    EXPECT_EQ(windows.GetLobbyMenuItem0Choice(), 1);
    EXPECT_EQ(GetGameState()->playerNameDisplay, 1) << "names hidden";
    // Two moves pass the character row and reach the stage row, which exists because the menu was
    // opened with the member flag off.
    windows.MoveLobbyMenuCursor(1);
    windows.MoveLobbyMenuCursor(1);
    EXPECT_EQ(windows.GetLobbyMenuItemId(), 2);
    windows.StepLobbyMenuValue(1);
    // From automatic (choice 0) one step leads to choice 1, whose stored value is stage 1.
    EXPECT_EQ(GetRecordWord(Saved(), 174476), 1) << "the first listed stage";
    windows.MoveLobbyMenuCursor(1);
    windows.StepLobbyMenuValue(1);
    // One step on the music row reaches random. The record gets the entry's value, 256, and not
    // its position, 1.
    EXPECT_EQ(GetRecordWord(Saved(), 174480), 256);
    // The menu stays open while these two open, so three windows of the pool are in use together,
    // and each is found by its own layout name.
    windows.OpenPlayerList();
    windows.OpenDCodeWindow();
    EXPECT_NE(legacy_windows::FindOpenWindow("NetworkPlayerListWindow"), nullptr);
    EXPECT_NE(legacy_windows::FindOpenWindow("DCodeWindow"), nullptr);
}

} // namespace

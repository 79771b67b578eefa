// The option rows, the pages and their controller: values shown and stored, wrap and clamp,
// the volumes applied while a slider moves without touching the record, saves, resets, the
// save button's focus and the display mode's timed confirmation.
#include <gtest/gtest.h>

#include <string>

#include "OptionTestSupport.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Profile/Options/OptionItems.h"
#include "TZSrc/Profile/Options/OptionPageController.h"
#include "TZSrc/Profile/Options/game_SaveButtonElement.h"
#include "TZSrc/Profile/Options/game_SettingElement.h"
#include "TZSrc/System/QX_PreloadTask.h"
#include "TZSrc/UI/Popup/CmnYesNoPopups.h"

namespace {

using namespace Scene::Options;
using keyconfig_test::g_script;
using options_test::g_services;
using Ctl = OptionPageController;

// Drives OptionPageController through whole frames of scripted input and compares three things:
// the rows' working values, the words of the system record and what the fake services and sound
// received. Enter builds the pages and activates one; after that each Frame or HeldFrame sets the
// input and runs one Update, whose result is the controller's state. Edits stay in the rows until
// a commit or save writes them to the record, and many tests check both sides of that. Tests that
// go through several cases release the pages, and where needed reset the shared services, before
// the next one.
class OptionPagesTest : public options_test::OptionFixture {
protected:
    void TearDown() override
    {
        // The pages are released before the base fixture takes down what it set up.
        controller.ReleasePages();
        OptionFixture::TearDown();
    }
    // Reads the record itself, so it shows committed values, whereas GetWorkingValue on a row
    // shows the edited one.
    int32_t Word(int32_t offset) { return GetRecordWord(Record(), offset); }
    void SetWord(int32_t offset, int32_t value) { SetRecordWord(Record(), offset, value); }
    // Builds the pages and enters `page` with its cursor on row 0.
    void Enter(int32_t page)
    {
        // Setup makes the rows from the record, so a test that needs other stored values sets them
        // before Enter.
        controller.Setup(nullptr);
        controller.SelectPage(page);
        controller.SetActive(true, true);
    }
    int32_t Frame(std::initializer_list<int32_t> codes = {})
    {
        // With no codes this is a frame with everything released, which also ends a run of key
        // repeats.
        Press(0, codes);
        return controller.Update();
    }
    int32_t HeldFrame(std::initializer_list<int32_t> codes)
    {
        // Held and not newly pressed, so what reacts to a new press alone ignores this frame.
        Hold(0, codes);
        return controller.Update();
    }
    game_SettingElement* Row(int32_t page, int32_t i) { return controller.GetElement(page, i); }
    void Down(int32_t times)
    {
        // Each pass is a new press and moves one step. Zero times runs no frame.
        for (int32_t i = 0; i < times; ++i)
            Frame({kCodeDown});
    }
    Ctl controller;
};

// ---- Values shown, stepped and stored -------------------------------------------------------

TEST_F(OptionPagesTest, TheLanguageRowShowsAndStoresByTheLanguageList)
{
    // The list order is not the order of the stored codes. Code 5 is shown by row 2, Right moves
    // to row 3, and that row stores 6.
    const struct {
        int32_t stored;
        const char* shown;
        int32_t afterRight;
    } cases[] = {
        {5, "Option_System_Language_FRA", 6},   // French is row 2; row 3 is Italian
        {0, "Option_System_Language_JPN", 1},
        {1, "Option_System_Language_ENG", 5},
        {2, "Option_System_Language_CHT", 4},   // row 6; row 7 stores simplified Chinese
        {3, "Option_System_Language_KOR", 0},   // the last row wraps to the first
        {-1, "Option_System_Language_JPN", 1},  // outside 0-8: row 0
        {9, "Option_System_Language_JPN", 1},
        {1000, "Option_System_Language_JPN", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        SetWord(SaveOption::kLanguage, c.stored);
        Enter(kPageSystem);
        Down(2);
        game_SettingElement* language = Row(kPageSystem, 2);
        ASSERT_TRUE(language->IsSelected());
        EXPECT_STREQ(language->GetValueText(), c.shown);
        Frame({kCodeRight});
        EXPECT_EQ(Word(SaveOption::kLanguage), c.stored) << "nothing is written before a commit";
        // Commits this one row directly, so the test needs no page save.
        language->Commit();
        EXPECT_EQ(Word(SaveOption::kLanguage), c.afterRight);
        controller.ReleasePages();
    }
}

TEST_F(OptionPagesTest, LanguageListRowSixStoresTraditionalChinese)
{
    // Indexed by row, giving the code to store. Codes 0 and 1 sit on their own rows; from row 2 on
    // the two numbers differ.
    const int32_t expected[kLanguageCount] = {0, 1, 5, 6, 7, 8, 2, 4, 3};
    for (int32_t row = 0; row < kLanguageCount; ++row)
        EXPECT_EQ(LanguageCodeOfRow(row), expected[row]) << row;
    EXPECT_EQ(LanguageCodeOfRow(6), 2);
}

TEST_F(OptionPagesTest, AWordOutsideItsRangeIsEditedAsItsDefaultAndWrittenOnlyOnACommit)
{
    SetWord(652, 7);          // text speed 0-2, default 1
    SetWord(20, -3);          // computer grade 0-3, default 1
    Enter(kPageGame);
    EXPECT_EQ(Row(kPageGame, 0)->GetWorkingValue(), 1);
    EXPECT_STREQ(Row(kPageGame, 0)->GetValueText(), "Option_Game_TextSpeed_1");
    EXPECT_EQ(Row(kPageGame, 1)->GetWorkingValue(), 1);
    // Showing the default in place of a bad word does not count as an edit, so the page still
    // reports no change after an update.
    Frame();
    EXPECT_EQ(controller.GetPageChangedWord(kPageGame), 0);
    EXPECT_EQ(Word(652), 7);
    // Start saves the page, and the commit writes rows that were never touched: both bad words are
    // replaced by the default 1.
    Frame({kCodeStart});
    EXPECT_EQ(Word(652), 1);
    EXPECT_EQ(Word(20), 1);
}

TEST_F(OptionPagesTest, AChoiceWrapsBothWays)
{
    Enter(kPageGame);   // row 0: text speed 0-2, default 1
    // From 1, Right gives 2 and then wraps to 0. Left wraps back to 2, counts down through 1 and
    // 0, and wraps to 2 again.
    const struct {
        int32_t code;
        int32_t value;
    } steps[] = {{kCodeRight, 2}, {kCodeRight, 0}, {kCodeLeft, 2}, {kCodeLeft, 1}, {kCodeLeft, 0}, {kCodeLeft, 2}};
    for (const auto& s : steps) {
        Frame({s.code});
        EXPECT_EQ(Row(kPageGame, 0)->GetWorkingValue(), s.value);
        // The direction is 1 for Right and 0 for Left, also on a step that wraps.
        EXPECT_EQ(Row(kPageGame, 0)->GetLastDirection(), s.code == kCodeRight ? 1 : 0);
        EXPECT_EQ(Row(kPageGame, 0)->GetArrowState(), game_SettingElement::kArrowPush);
    }
}

TEST_F(OptionPagesTest, ASliderClampsAndSpeedsUpAfterFiveRepeats)
{
    SetWord(SaveOption::kMusicVolume, 0);
    Enter(kPageSound);
    Down(1);   // BGM
    game_SettingElement* bgm = Row(kPageSound, 1);
    Frame({kCodeRight});
    EXPECT_EQ(bgm->GetWorkingValue(), 1);
    // The press gave 1 and four held frames lead to 5, so five steps of one come first. From the
    // sixth on a step is worth 5: 10, 15, 20.
    const int32_t expected[] = {2, 3, 4, 5, 10, 15, 20};
    for (const int32_t value : expected) {
        HeldFrame({kCodeRight});
        EXPECT_EQ(bgm->GetWorkingValue(), value);
    }
    // Forty steps of 5 would add 200, far beyond the top, so the value has to stop at 100.
    for (int32_t i = 0; i < 40; ++i)
        HeldFrame({kCodeRight});
    EXPECT_EQ(bgm->GetWorkingValue(), 100) << "no wrap";
    // A change of direction starts slowly again.
    HeldFrame({kCodeLeft});
    // Had the fast step survived the turn, this would be 95.
    EXPECT_EQ(bgm->GetWorkingValue(), 99);
    Frame();   // released: the count starts over
    HeldFrame({kCodeLeft});
    EXPECT_EQ(bgm->GetWorkingValue(), 98);
}

// ---- Volumes ----------------------------------------------------------------------------------

TEST_F(OptionPagesTest, SlidersApplyTheirCategoryAndMasterReappliesWhatTheRowsShow)
{
    // A value unlike the 50 of the other categories, so the check below shows that the background
    // effects get their own row's volume.
    SetWord(SaveOption::kBgSeVolume, 33);
    Enter(kPageSound);
    Down(1);
    // Emptied just before the frame under test, so the map holds what that one frame applied.
    sound.last.clear();
    Frame({kCodeLeft});   // BGM 50 -> 49
    EXPECT_EQ(sound.last, (std::map<std::string, int32_t>{{"music", 49}})) << "BGM sets only the music";
    EXPECT_EQ(Word(SaveOption::kMusicVolume), 50) << "the record keeps the committed volume";
    Frame({kCodeUp});
    sound.last.clear();
    Frame({kCodeLeft});   // Master 100 -> 99
    // Master sends all six categories. Music goes out as 49, the value its row shows, and not as
    // the 50 still in the record.
    EXPECT_EQ(sound.last, (std::map<std::string, int32_t>{
                              {"master", 99}, {"music", 49}, {"voice", 50}, {"svoice", 50}, {"se", 50}, {"bgse", 33}}));
    EXPECT_EQ(Word(SaveOption::kMasterVolume), 100);
}

TEST_F(OptionPagesTest, AnUnsavedSliderThenASaveOfTheSystemPageWritesTheCommittedVolume)
{
    Enter(kPageSound);
    Down(1);
    // Ten separate presses from 50 reach 40. The released frames keep the repeat count from
    // building up to steps of 5.
    for (int32_t i = 0; i < 10; ++i) {
        Frame({kCodeLeft});
        Frame();   // released: single steps
    }
    EXPECT_EQ(Row(kPageSound, 1)->GetWorkingValue(), 40);
    EXPECT_NE(controller.GetPageChangedWord(kPageSound), 0);
    // Saves another page while the sound page has an open edit. The save takes the whole record,
    // so the edit must not have reached it.
    controller.SavePage(kPageSystem);
    EXPECT_EQ(g_services.savesStarted, 1);
    EXPECT_EQ(Word(SaveOption::kMusicVolume), 50) << "the written record holds the committed volume";
    // Puts the rows back to the record's values and applies the volumes again, since the slider
    // had already changed what is heard.
    controller.RestoreAll();
    EXPECT_EQ(Row(kPageSound, 1)->GetWorkingValue(), 50);
    EXPECT_EQ(sound.last["music"], 50) << "reverting plays the committed volume again";
}

TEST_F(OptionPagesTest, RTwoPlaysTheVoiceSampleOfTheVoiceSlidersOnly)
{
    // The sample's name starts with the code of the first character record, so it is taken from
    // the table and not written out here.
    const std::string first = GetCharaDataTable()->GetRecord(0)->code;
    Enter(kPageSound);
    // Every R2 press stops a sample first, and rows 3 and 4 then play one. The number after stop
    // is the one last played on: row 4 still stops 13 although it plays on 14.
    const struct {
        int32_t row;
        std::vector<std::string> samples;
    } cases[] = {
        {0, {"stop 13"}},
        {2, {"stop 13"}},   // SE: stops, plays nothing
        {3, {"stop 13", "play 13 " + first + "720.wav"}},
        {4, {"stop 13", "play 14 Live_236.wav"}},
    };
    int32_t at = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // The rows are visited in rising order, and the difference gives the presses needed: 0, 2,
        // 1 and 1.
        Down(c.row - at);
        at = c.row;
        // Cleared after the moves, so the list holds the effect of R2 alone.
        g_services.samples.clear();
        Frame({kCodeR2});
        EXPECT_EQ(g_services.samples, c.samples);
        EXPECT_EQ(Row(kPageSound, c.row)->IsVoiceSlider(), c.row >= 3);
    }
    // A second press on the same row now stops 14, because the press before played there.
    g_services.samples.clear();
    Frame({kCodeR2});
    EXPECT_EQ(g_services.samples, (std::vector<std::string>{"stop 14", "play 14 Live_236.wav"}))
        << "the previous sample stops first";
}

TEST_F(OptionPagesTest, NorthResetsThePageAppliesDefaultVolumesAndPlaysNoSample)
{
    // Differs from the default of 50, so the reset has a visible effect on the row, the sound and
    // the changed word.
    SetWord(SaveOption::kMusicVolume, 20);
    SetWord(SaveOption::kVoiceVolume, 50);
    Enter(kPageSound);
    g_services.samples.clear();
    sound.last.clear();
    Frame({kCodeNorth});
    EXPECT_EQ(Row(kPageSound, 1)->GetWorkingValue(), 50);
    EXPECT_EQ(sound.last["music"], 50);
    EXPECT_TRUE(g_services.samples.empty());
    EXPECT_NE(controller.GetPageChangedWord(kPageSound), 0) << "the default differs from the committed 20";
    EXPECT_EQ(Word(SaveOption::kMusicVolume), 20);
    // The changed word compares with the record. A second reset alters no row, yet the page stays
    // changed because 20 is still what is stored.
    Frame({kCodeNorth});
    EXPECT_NE(controller.GetPageChangedWord(kPageSound), 0);
}

// ---- Saves, focus and leaving -----------------------------------------------------------------

TEST_F(OptionPagesTest, DownFromTheLastRowReachesTheSaveButtonAndUpComesBack)
{
    Enter(kPageGame);
    // The game page has rows 0 to 3, so three presses reach the last one without leaving the rows.
    Down(3);
    EXPECT_EQ(controller.GetItem(), 3);
    Frame({kCodeDown});
    EXPECT_TRUE(controller.IsSaveButtonFocused());
    EXPECT_STREQ(controller.GetLastGuide(), "GC_Setting_Save");
    EXPECT_FALSE(Row(kPageGame, 3)->IsSelected());
    // A held key may repeat along the rows but must not carry the focus past the button. Leaving
    // it takes a new press.
    for (int32_t i = 0; i < 5; ++i)
        HeldFrame({kCodeDown});
    EXPECT_TRUE(controller.IsSaveButtonFocused()) << "held Down stays on the button";
    Frame({kCodeUp});
    EXPECT_FALSE(controller.IsSaveButtonFocused());
    EXPECT_EQ(controller.GetItem(), 3);
    EXPECT_TRUE(Row(kPageGame, 3)->IsSelected());
    Frame({kCodeDown});
    Frame({kCodeDown});   // a new press on the button returns to the first row
    EXPECT_FALSE(controller.IsSaveButtonFocused());
    EXPECT_EQ(controller.GetItem(), 0);
    Frame({kCodeUp});     // Up on the first row goes to the button too
    EXPECT_TRUE(controller.IsSaveButtonFocused());
}

TEST_F(OptionPagesTest, StartSavesThePageAndTheStateTellsWhetherTheLanguageChanged)
{
    // The end state differs when the language was edited, so whoever reads the state can tell the
    // two saves apart.
    const struct {
        int32_t page;
        bool changeLanguage;
        int32_t end;
    } cases[] = {{kPageGame, false, Ctl::kStateSaved}, {kPageSystem, true, Ctl::kStateSavedLanguage}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        Enter(c.page);
        if (c.changeLanguage) {
            Down(2);
            Frame({kCodeRight});
        }
        EXPECT_EQ(Frame({kCodeStart}), Ctl::kStateSavePress);
        // The save starts in the same frame as the press. The frames that follow run the button's
        // press before the end state appears.
        EXPECT_EQ(g_services.savesStarted, 1);
        int32_t state = Ctl::kStateSavePress;
        // Bounded, so a state that never ends fails the check below and does not hang the test.
        for (int32_t i = 0; i < 20 && state == Ctl::kStateSavePress; ++i)
            state = Frame();
        EXPECT_EQ(state, c.end);
        EXPECT_FALSE(controller.IsPageActive());
        EXPECT_EQ(controller.GetPageChangedWord(c.page), 0);
        controller.ReleasePages();
        // The next pass expects exactly one save again.
        g_services.savesStarted = 0;
    }
}

TEST_F(OptionPagesTest, CancelLeavesThePageAndTheOtherPagesAskForTheirWindows)
{
    Enter(kPageGame);
    // Nothing was edited, so Cancel needs no question and goes straight to idle.
    EXPECT_EQ(Frame({kCodeCancel}), Ctl::kStateIdle);
    EXPECT_FALSE(controller.IsPageActive());
    const struct {
        int32_t page, state;
    } cases[] = {{kPageActionKeys, Ctl::kStateActionKeys},
                 {kPageMenuKeys, Ctl::kStateMenuKeys},
                 {kPagePrivacy, Ctl::kStatePrivacy},
                 {kPageLicence, Ctl::kStateLicence}};
    // The pages are built once, and each pass selects and activates another one. These pages
    // return their request on the first update, without a key.
    for (const auto& c : cases) {
        controller.SelectPage(c.page);
        controller.SetActive(true, true);
        EXPECT_EQ(Frame(), c.state);
        EXPECT_EQ(Frame({kCodeDecide}), c.state) << "a request waits for the screen";
    }
}

TEST_F(OptionPagesTest, TheSystemPagesSaveRowAsksForTheWholeRecordOnceItsPressHasRun)
{
    Enter(kPageSystem);
    Down(4);
    // Row 4 of the system page is the save button, so the cast is valid for this row and not for
    // the value rows above it.
    auto* button = static_cast<game_SaveButtonElement*>(Row(kPageSystem, 4));
    Frame({kCodeDecide});
    EXPECT_EQ(button->IsPressed(), 1);
    Frame({kCodeDecide});   // a second decide during the press starts nothing
    int32_t state = Ctl::kStateActive;
    int32_t frames = 0;
    // The press runs for some frames while the state stays active. The loop ends on the first
    // other state, or after 30 frames.
    for (; frames < 30 && state == Ctl::kStateActive; ++frames)
        state = Frame();
    EXPECT_EQ(state, Ctl::kStateSavePress);
    EXPECT_EQ(button->IsDecided(), 1);
    EXPECT_FALSE(button->IsSelected()) << "after the press it shows unselected";
    for (int32_t i = 0; i < 20 && state == Ctl::kStateSavePress; ++i)
        state = Frame();
    EXPECT_EQ(state, Ctl::kStateConfirmSave);
    // Unlike Start, which begins a save at once, this path ends in a state that asks for
    // confirmation.
    EXPECT_EQ(g_services.savesStarted, 0) << "the button commits nothing itself";
}

TEST_F(OptionPagesTest, TheSaveButtonRowPressesOnceAndForgetsOnDeselect)
{
    game_SaveButtonElement button("Option_System_Save");
    button.Initialize();
    button.SetSelect(true);
    Press(0, {kCodeDecide});
    button.Update();
    EXPECT_EQ(button.IsPressed(), 1);
    // Decide is still in the script here, so this shows that a press under way is not begun again.
    button.Update();
    EXPECT_EQ(button.IsPressed(), 1);
    // Losing the selection drops a press halfway, so it can never complete.
    button.SetSelect(false);
    EXPECT_EQ(button.IsPressed(), 0);
    button.SetSelect(true);
    // The script still holds Decide, which starts a fresh press. Idle then lets it run out, and 16
    // updates are enough for that.
    button.Update();
    Idle();
    for (int32_t i = 0; i < 16; ++i)
        button.Update();
    EXPECT_EQ(button.IsDecided(), 1);
    // A completed press hides the frame until the row is deselected.
    EXPECT_FALSE(button.IsFrameShown());
    Press(0, {kCodeDecide});
    button.Update();
    EXPECT_EQ(button.IsPressed(), 1) << "a new decide starts a new press";
    button.SetSelect(false);
    EXPECT_EQ(button.IsDecided(), 0);
    EXPECT_TRUE(button.IsFrameShown());
}

TEST_F(OptionPagesTest, GuidesFollowTheFocusInTheTablesOrder)
{
    Enter(kPageDisplay);
    // Entering the page already speaks the guide of row 0, so three moves make four entries. The
    // number at the end of a guide is not the row: row 0 has 2, and row 2 has 0.
    std::vector<std::string> spoken{controller.GetLastGuide()};
    for (int32_t i = 0; i < 3; ++i) {
        Frame({kCodeDown});
        spoken.push_back(controller.GetLastGuide());
    }
    EXPECT_EQ(spoken, (std::vector<std::string>{"GC_Setting_Display_2", "GC_Setting_Display_3", "GC_Setting_Display_0",
                                                "GC_Setting_Display_1"}));
    // Categories 6 and 7 have their guide numbers swapped, so the name cannot be built by adding
    // one to the index.
    EXPECT_STREQ(GetCategoryGuide(6), "GC_Setting_7");
    EXPECT_STREQ(GetCategoryGuide(7), "GC_Setting_6");
    EXPECT_STREQ(GetCategoryGuide(kGreetingGuide), "GC_Setting_Default");
    EXPECT_STREQ(GetOptionPageTable(kPageGame)->items[2].label, "LM_CustomRule_LaneGuide");
}

// ---- The display mode -------------------------------------------------------------------------

TEST_F(OptionPagesTest, TheDisplayRequestOfEveryValueIsTheStartUpsRequest)
{
    // Runs 5 x 5 x 3 x 2 = 150 combinations, with values on both sides of the valid range, because
    // a stored word can be anything. Both builders must treat each of them alike.
    for (int32_t mode = -1; mode <= 3; ++mode)
        for (int32_t size = -1; size <= 3; ++size)
            for (int32_t vsync = 0; vsync <= 2; ++vsync)
                for (int32_t aa = 0; aa <= 1; ++aa) {
                    SetWord(SaveOption::kDisplayMode, mode);
                    SetWord(SaveOption::kResolution, size);
                    SetWord(SaveOption::kVerticalSync, vsync);
                    SetWord(SaveOption::kAntiAlias, aa);
                    const DisplaySettings a = GAME_BuildDisplaySettings(Record());
                    // The values are given in the order of the page's rows: after the leading 0
                    // come mode, size, vertical sync and anti-aliasing.
                    const DisplaySettings b = BuildOptionDisplaySettings({{0, mode, size, vsync, aa}});
                    EXPECT_EQ(a.windowMode, b.windowMode);
                    EXPECT_EQ(a.sizeIndex, b.sizeIndex);
                    EXPECT_EQ(a.customWidth, b.customWidth);
                    EXPECT_EQ(a.customHeight, b.customHeight);
                    EXPECT_EQ(a.vsync, b.vsync);
                    EXPECT_EQ(a.windowedAntiAlias, b.windowedAntiAlias);
                    EXPECT_EQ(a.fullScreenAntiAlias, b.fullScreenAntiAlias);
                    EXPECT_EQ(a.refresh, 60u);
                }
    // Stored mode 1 becomes window mode 2, so the two numberings must not be mixed. Size 1 gives
    // 1600 x 900.
    const DisplaySettings borderless = BuildOptionDisplaySettings({{0, 1, 1, 1, 0}});
    EXPECT_EQ(borderless.windowMode, 2u);
    EXPECT_EQ(borderless.customWidth, 1600.0f);
    EXPECT_EQ(borderless.customHeight, 900.0f);
    EXPECT_EQ(borderless.vsync, 1u);
}

TEST_F(OptionPagesTest, CancelStartAndTheSaveButtonConfirmOnlyAChangedDisplay)
{
    // The same three ways out, each with and without an edit. An edit leads to the display request
    // in all three; without one, Cancel goes idle and the other two save.
    const struct {
        const char* how;
        bool change;
        int32_t expected;
    } cases[] = {
        {"cancel", false, Ctl::kStateIdle},      {"cancel", true, Ctl::kStateDisplayApply},
        {"start", false, Ctl::kStateSavePress},  {"start", true, Ctl::kStateDisplayApply},
        {"button", false, Ctl::kStateSavePress}, {"button", true, Ctl::kStateDisplayApply},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.how) + (c.change ? " changed" : " same"));
        Enter(kPageDisplay);
        if (c.change)
            Frame({kCodeRight});   // windowed -> borderless
        int32_t state = 0;
        if (std::string(c.how) == "cancel") {
            state = Frame({kCodeCancel});
        } else if (std::string(c.how) == "start") {
            state = Frame({kCodeStart});
        } else {
            // Up on row 0 moves to the save button, the shortest way there.
            Frame({kCodeUp});   // onto the save button
            state = Frame({kCodeDecide});
        }
        EXPECT_EQ(state, c.expected);
        EXPECT_TRUE(g_services.applied.empty()) << "applied on the next update";
        if (c.change) {
            // The first frame returns the request, and this second one applies the mode and opens
            // the window that asks to keep it.
            EXPECT_EQ(Frame(), Ctl::kStateDisplayConfirm);
            ASSERT_EQ(g_services.applied.size(), 1u);
            EXPECT_EQ(g_services.applied[0].windowMode, 2u);
            EXPECT_TRUE(controller.GetDisplayPopup()->IsShowing());
        }
        controller.ReleasePages();
        // The window is still open at this point, so the pool is reset before the next case opens
        // its own.
        Scene::Common::UI::ResetPopupWindowPool();
        g_services.applied.clear();
    }
}

TEST_F(OptionPagesTest, AnUnansweredConfirmationRestoresTheModeAndTheRowsUnsaved)
{
    Enter(kPageDisplay);
    Frame({kCodeRight});                   // borderless
    Frame({kCodeDown});
    Frame({kCodeRight});                   // 1600 x 900
    // Mode and size were both edited, so the restoration has to bring back two rows as well as the
    // display.
    Frame({kCodeStart});
    EXPECT_EQ(Frame(), Ctl::kStateDisplayConfirm);
    EXPECT_EQ(g_services.applied.back().customWidth, 1600.0f);
    // One millisecond short of the limit the question is still open; the next millisecond ends it.
    // No key is pressed, so the time alone decides.
    AdvanceMs(Ctl::kDisplayTimeoutMs - 1);
    EXPECT_EQ(Frame(), Ctl::kStateDisplayConfirm);
    AdvanceMs(1);
    EXPECT_EQ(Frame(), Ctl::kStateActive);
    // Two requests in all: the trial and the return to the old mode, window mode 1 at 1920 wide.
    ASSERT_EQ(g_services.applied.size(), 2u);
    EXPECT_EQ(g_services.applied.back().windowMode, 1u);
    EXPECT_EQ(g_services.applied.back().customWidth, 1920.0f);
    EXPECT_EQ(Row(kPageDisplay, 0)->GetWorkingValue(), 0);
    EXPECT_EQ(Row(kPageDisplay, 1)->GetWorkingValue(), 0);
    // The trial never reached the record, so there is nothing to undo there and no save is
    // started.
    EXPECT_EQ(Word(SaveOption::kDisplayMode), 0);
    EXPECT_EQ(g_services.savesStarted, 0);
    Frame();
    EXPECT_EQ(controller.GetPageChangedWord(kPageDisplay), 0);
}

TEST_F(OptionPagesTest, AConfirmedDisplayIsSavedAndADeclinedOneReverted)
{
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        // The pass that answers yes stores 1, so the next one has to begin from windowed again.
        SetWord(SaveOption::kDisplayMode, 0);
        Enter(kPageDisplay);
        Frame({kCodeRight});
        Frame({kCodeStart});
        Frame();
        // Lets the window finish opening, with a small margin, before a key is sent. The popup
        // host is stepped before each controller frame.
        for (int32_t f = 0; f < Scene::Common::UI::CmnPopupController::kOpenFrames + 2; ++f) {
            popuptest::StepHost();
            Frame();
        }
        if (yes) {
            // The focus begins on the other button, so agreeing takes a move first. The key is
            // cleared afterwards so that the move is not repeated.
            popupKeys.Press(Scene::Common::UI::CmnPopupController::kButtonRight);   // onto Yes
            Frame();
            popupKeys.Clear();
            for (int32_t f = 0; f < 4; ++f) {
                popuptest::StepHost();
                Frame();
            }
            popupKeys.Press(Scene::Common::UI::CmnPopupController::kButtonDecide);
        } else {
            // Cancel declines from wherever the focus is, so this branch needs no move.
            popupKeys.Press(Scene::Common::UI::CmnPopupController::kButtonCancel);
        }
        int32_t state = Frame();
        popupKeys.Clear();
        // The answer takes effect once the window has closed, so frames run until the state leaves
        // the confirmation, 40 at most.
        for (int32_t f = 0; f < 40 && state == Ctl::kStateDisplayConfirm; ++f) {
            popuptest::StepHost();
            state = Frame();
        }
        // Yes leaves mode 1 stored, one save and window mode 2 as the last request. No leaves 0,
        // no save and a last request that returns to window mode 1.
        EXPECT_EQ(Word(SaveOption::kDisplayMode), yes ? 1 : 0);
        EXPECT_EQ(g_services.savesStarted, yes ? 1 : 0);
        EXPECT_EQ(g_services.applied.back().windowMode, yes ? 2u : 1u);
        controller.ReleasePages();
        Scene::Common::UI::ResetPopupWindowPool();
        // A fresh object clears the save count and the list of applied modes together.
        g_services = options_test::FakeServices{};
    }
}

} // namespace

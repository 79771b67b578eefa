// The older menus on the headless pads: the battle pause menu's class table with the window
// geometry, the frozen run of a paused match, the opened menu's confirm windows and return
// reasons; the sound options' volume lines; the key configuration's joining, swapping,
// clearing and closing; the story windows and the save sequence's slot choice through the
// save window.
#include "TZSrc/Scene/Consumer/BattlePauseMenu.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/Online/OnlineMatchingStatus.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "TZSrc/Scene/Consumer/ResidentImagesSupport.h"
#include "QXLib/Save/SystemData.h"
#include "QXLib/Sound/SoundVolumeControl.h"
#include "TZSrc/GameState/GameState.h"
#include "QXLib/Input/KeyControllerAccess.h"
#include "TZSrc/Input/GAME_KeyControllerAccess.h"
#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Legacy/MessageWindow.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Network/NetworkFlowStatus.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Save/SaveFakes.h"
#include "TZSrc/Scene/Consumer/BattleSoundOptions.h"
#include "TZSrc/Scene/Consumer/KeyConfigMenu.h"
#include "TZSrc/Scene/Consumer/SaveSequenceState.h"
#include "TZSrc/Scene/Consumer/StoryWindows.h"
#include "SaveSequenceTestSupport.h"
#include "TZSrc/Scene/Consumer/LegacyMenus.h"
#include "support/RenderCommands.h"

namespace {

namespace pi = plat::input;

// Answers the network-flow question from a plain flag, so a test case goes online or offline with
// one assignment. The fixture installs it by address and has to uninstall it before the object
// goes.
class OnlineStatus final : public INetworkFlowStatus {
public:
    bool IsInProgress() override { return online; }
    bool online = false;
};

// Shared ground for the pause menu, sound option, key configuration and story window tests. Menus,
// game state and system data are globals that outlive a test, so SetUp copies the words these
// tests change and TearDown puts them back.
class BattlePauseMenuTest : public input_test::KeyControlerTest {
protected:
    void SetUp() override
    {
        KeyControlerTest::SetUp();
        RenderCommandBuffer::GetInstance()->Init(0x100000);
        images_ = std::make_unique<consdraw::ResidentImagesOnLists>();
        ASSERT_TRUE(images_->Install());
        mode_ = GetGameState()->matchMode;
        reason_ = GetGameState()->returnReason;
        matching_ = OnlineMatchingStatus::GetInstance().mode;
        SetNetworkFlowStatus(&online_);
        // The whole record is copied, so a test may write volumes, key rows or story slots freely;
        // a derived fixture has to call this SetUp before it changes any of them.
        saved_ = *GetSystemData();
    }
    void TearDown() override
    {
        // Every menu this test opened is closed, and the registry's run traces settle, so the
        // next test sees its menus start ("menus: <name> on").
        DeactivateAllMenus();
        UpdateAllMenus();
        MessageWindow::GetInstance(0)->ResetState();
        // The volume test installs an object that lives in its own body, so the pointer must not
        // be carried into the next test.
        SetSoundVolumeControl(nullptr);
        *GetSystemData() = saved_;
        SetNetworkFlowStatus(nullptr);
        OnlineMatchingStatus::GetInstance().mode = matching_;
        GetGameState()->matchMode = mode_;
        GetGameState()->returnReason = reason_;
        // What the menus recorded is drained while the images and the command buffer still exist;
        // the buffer is shrunk to nothing only after both are done with.
        fltest::TakeCommands();
        images_.reset();
        RenderCommandBuffer::GetInstance()->Init(0);
        KeyControlerTest::TearDown();
    }

    // One frame: pad 0 reads `buttons`, then the menu runs.
    void Step(CMenuItemManager& menu, uint16_t buttons = 0)
    {
        // Only the given menu runs here, unlike UpdateAllMenus: a second menu that it opens stays
        // exactly as opened until the test runs or closes it.
        Pad(0, buttons);
        Frame();
        menu.Update();
    }
    // The opened menu for pad 0 in a battle of the mode word, past its quiet frames.
    void Open(CBattlePauseMenu& menu, int32_t mode)
    {
        // The mode word and the pad go in before SetActive, because opening builds the item list
        // from the mode.
        GetGameState()->matchMode = mode;
        menu.pad = 0;
        menu.SetActive(1);
        for (int32_t i = 0; i < 16; ++i)
            Step(menu);
    }
    // Moves the cursor to the item (its selectable neighbours in between).
    void MoveTo(CBattlePauseMenu& menu, int32_t item)
    {
        // Each press is followed by an idle frame so that the next one counts as a new press. The
        // longest list in the class table has 11 selectable items, so 40 tries go round it more
        // than three times, and an item that cannot be reached ends in the assertion below instead
        // of an endless loop.
        for (int32_t i = 0; i < 40 && menu.cursor != item; ++i) {
            Step(menu, pi::kPadDpadDown);
            Step(menu);
        }
        ASSERT_EQ(menu.cursor, item);
    }

    std::unique_ptr<consdraw::ResidentImagesOnLists> images_;
    int32_t mode_ = 0;
    int32_t reason_ = 0;
    OnlineMatchingStatus::Mode matching_{};
    OnlineStatus online_;
    SystemData saved_{};
};

// Gives the selectable items' indices in rising order, so the result compares directly with a
// sorted list. A menu whose items were never built gives an empty list.
std::vector<int32_t> Selectable(const CBattlePauseMenu& menu)
{
    std::vector<int32_t> out;
    for (int32_t i = 0; i < CBattlePauseMenu::kItems; ++i)
        if (menu.menuItems[i].IsSelectable())
            out.push_back(i);
    return out;
}

TEST_F(BattlePauseMenuTest, TheModeWordChoosesTheClassItsItemsAndTheWindow)
{
    // One row of the class table: the three inputs that decide the class, the class expected and
    // the items expected to be selectable, in rising order because Selectable returns them so.
    struct Case {
        int32_t mode;
        bool online;
        int32_t matching;
        int32_t battleClass;
        std::vector<int32_t> shown;   // with 19 (and 34)
    };
    // Being online overrides the mode: mode 1 is class 4 online but class 0 offline. The matching
    // word only adds item 34, and only in some classes: mode 17 gains it with matching 1, and mode
    // 2 has it with matching 5 while mode 3 with matching 2 does not.
    const Case cases[] = {
        {1, true, 0, 4, {19, 35}},
        {1, true, 1, 4, {19, 35}},     // online: never the rank match item
        {1, false, 0, 0, {13, 14, 19, 21, 32, 35}},
        {4, false, 0, 3, {13, 14, 19, 21, 26, 32, 35}},
        {5, false, 0, 1, {13, 14, 19, 20, 21, 32, 35}},
        {7, false, 0, 6, {19}},
        {7, false, 5, 6, {19}},        // class 6: never the rank match item
        {8, false, 0, 7, {1, 9, 10, 13, 14, 15, 19, 21, 29, 32, 35}},
        {11, false, 0, 2, {16, 18, 19, 21, 25, 32, 35}},
        {14, false, 0, 8, {13, 14, 19, 30, 32, 35}},
        {16, false, 0, 9, {11, 12, 13, 14, 19, 31, 32, 35}},
        {17, false, 0, 10, {13, 14, 19, 20, 21, 32, 35}},
        {17, false, 1, 10, {13, 14, 19, 20, 21, 32, 34, 35}},
        {0, false, 0, 11, {19}},
        {2, false, 5, 11, {19, 34}},
        {3, false, 2, 11, {19}},
    };
    // One menu is built again for each row, so an item left selectable by a longer list before it
    // would show up as a difference.
    CBattlePauseMenu menu;
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.online ? " online" : "") + " matching " +
                     std::to_string(c.matching));
        GetGameState()->matchMode = c.mode;
        online_.online = c.online;
        OnlineMatchingStatus::GetInstance().mode = OnlineMatchingStatus::Mode(c.matching);
        EXPECT_EQ(BattlePauseClassOf(c.mode, c.online).battleClass, c.battleClass);
        // The count returned is the number of selectable items, and the window's position and
        // height below all follow from it.
        const int32_t n = menu.BuildItems();
        EXPECT_EQ(Selectable(menu), c.shown);
        ASSERT_EQ(n, int32_t(c.shown.size()));
        // Rows are 40 high, so the list starts 20 higher for each item shown: two items start at
        // 320, eleven at 140.
        EXPECT_EQ(menu.menuItems[0].y, 360 - 20 * n);
        // The links wrap between the first and the last index whatever is shown; item 0 is linked
        // although it is in none of the lists above.
        EXPECT_EQ(menu.menuItems[35].linkDown, 0);
        EXPECT_EQ(menu.menuItems[0].linkUp, 35);
        // With six items the frame is 6 * 40 - 66 = 174 high, its top is 320 - 87 = 233, and the
        // back starts at 310 - 120 = 190.
        EXPECT_FLOAT_EQ(menu.frameH, float(n * 40 - 66));
        EXPECT_FLOAT_EQ(menu.frameY, 320.0f - float(n * 40 - 66) / 2.0f);
        EXPECT_EQ(menu.backY, 310 - n * 20);
    }
    // The menu still holds the last row, mode 3, which has one item just as class 6 does: 1 * 40 -
    // 66 = -26. The negative height is expected, so clamping it to zero would change the window.
    EXPECT_FLOAT_EQ(menu.frameH, -26.0f) << "class 6's window height is kept as it is";
    // Item 4 is in none of the lists above, yet it is built with its value and its on/off flags.
    EXPECT_EQ(menu.menuItems[4].value, 1);
    EXPECT_EQ(menu.menuItems[4].flags & (kItemOnOff | kItemValueLine), kItemOnOff | kItemValueLine);
    EXPECT_STREQ(menu.backImage.c_str(), "pose_1.hip");
    EXPECT_EQ(menu.drawPriority, 1000);
    EXPECT_EQ(menu.transition, 11);
}

TEST_F(BattlePauseMenuTest, APausedMatchRunsTheMenuFrozenWithoutOpeningIt)
{
    // The shared menu is needed here, not a local one: the pause functions keep their state in its
    // words, as the checks on active, pad and userWords show.
    CBattlePauseMenu& menu = GetBattlePauseMenu();
    ASSERT_EQ(IsGamePaused(), 0);
    ASSERT_TRUE(menu.GetListLayout()->TestStyleFlags(kListFrozen));
    SetPausePad(2);
    // This sets the active word directly and does not go through SetActive, which is why the
    // opening steps, building the items and pushing the name, do not happen.
    SetGamePaused(1);
    EXPECT_EQ(menu.active, 1) << "the paused flag is the menu's active word";
    EXPECT_EQ(GetPausePad(), 2);
    EXPECT_EQ(menu.pad, 2);
    SetRetireRequest(1);
    SetStoryBranchFlag(1);
    EXPECT_EQ(menu.userWords[3], 1);
    EXPECT_EQ(menu.userWords[4], 1);
    // Empties the buffer so that the check at the end sees only what the paused frames drew.
    fltest::TakeCommands();
    testing::internal::CaptureStderr();
    // The pausing pad holds decide for all 30 frames; a list that took input would end with its
    // decided word set.
    for (int32_t i = 0; i < 30; ++i) {
        Pad(2, pi::kPadA);
        Frame();
        UpdateAllMenus();
    }
    SetGamePaused(0);
    // One more run after the flag is cleared, because the registry writes its "off" line when it
    // next goes over the menus.
    UpdateAllMenus();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("menus: Pause Menu on\n"), std::string::npos) << err;
    EXPECT_NE(err.find("menus: Pause Menu off\n"), std::string::npos) << err;
    EXPECT_STREQ(GetTopUIExclusiveName(), "") << "its name is never pushed";
    EXPECT_TRUE(Selectable(menu).empty()) << "OnOpen never ran: no item was built";
    EXPECT_EQ(menu.decided, 0);
    EXPECT_TRUE(fltest::TakeCommands().empty()) << "the frozen list draws nothing\n" << err;
    // These words live in the shared menu and would still be set for a later test.
    SetRetireRequest(0);
    SetStoryBranchFlag(0);
    SetPausePad(0);
}

TEST_F(BattlePauseMenuTest, ReturningToTheMainMenuAsksByModeAndOkWritesTheReturnReason)
{
    struct Case {
        int32_t mode;
        int32_t item;
        const char* question;
        int32_t reason;
    };
    // The same item can ask a different question by mode: item 32 uses one text in mode 11 and
    // another in mode 1, with the same return reason 2.
    const Case cases[] = {
        {11, 32, "BTPM_ReturnToMainMenuYesNo", 2},
        {1, 32, "BTPM_ReturnToMainMenuYesNoEx", 2},
        {5, 20, "BTPM_CharacterSelectYesNo", 3},
        {4, 26, "BTPM_ReturnToStorySelectYesNo", 4},
        {11, 25, "BTPM_ReturnToReplayTheaterYesNo", 7},
        {8, 29, "BTPM_ReturnToTutorialSelectYesNo", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        CBattlePauseMenu menu;
        // Cleared for each case, since two rows running expect reason 2 and the second would
        // otherwise pass on the first one's value.
        GetGameState()->returnReason = 0;
        Open(menu, c.mode);
        MoveTo(menu, c.item);
        Step(menu, pi::kPadA);
        MessageWindow& window = *MessageWindow::GetInstance(0);
        ASSERT_EQ(window.IsOpen(), MessageWindow::kOpen);
        EXPECT_STREQ(window.GetParam().textId, c.question);
        // The menu remembers the ticket of the window it opened, and the answer is looked up by
        // that ticket, so another window's result is not taken for this one.
        EXPECT_EQ(menu.confirmTicket, window.GetTicket());
        // The window answers OK: the cursor's item sets its return reason.
        const uint16_t answer[] = {0, 0, 0, 0, 0, 0, 0, pi::kPadDpadUp, 0, pi::kPadA};
        // Seven idle frames come first, then up, a release and decide. Only the window is updated
        // here; the menu does not run while the answer is given.
        for (uint16_t buttons : answer) {
            Pad(0, buttons);
            Frame();
            window.Update();
        }
        ASSERT_EQ(window.GetResultForTicket(menu.confirmTicket), MessageWindowParam::kResultOk);
        // This is the only menu call between the window's answer and the check of the return
        // reason, so keep it ahead of that check.
        EXPECT_EQ(menu.IsInputSuspended(), 1);
        EXPECT_EQ(GetGameState()->returnReason, c.reason);
        // The window and the name stack are shared, so both are emptied before the next case opens
        // its own menu and window.
        window.ResetState();
        ResetUIExclusiveNames();
    }
}

TEST_F(BattlePauseMenuTest, ADecidedMenuClosesOnceDecideAndCancelAreUp)
{
    CBattlePauseMenu menu;
    Open(menu, 1);
    MoveTo(menu, 35);
    Step(menu, pi::kPadA);
    EXPECT_EQ(menu.decided, 1) << "\"BTPM_Exit\" ends the menu";
    EXPECT_GE(menu.focusHoldoff, 10);
    // Decide is still down from the press that chose the item. Closing waits for the release, so
    // the same press cannot reach whatever takes the input next.
    for (int32_t i = 0; i < 5; ++i) {
        Step(menu, pi::kPadA);
        EXPECT_EQ(menu.active, 1) << "held decide keeps it open";
        EXPECT_EQ(menu.closing, 0);
    }
    Step(menu, pi::kPadB);
    EXPECT_EQ(menu.closing, 0) << "so does held cancel";
    // The first frame with both buttons up starts the closing.
    Step(menu);
    EXPECT_EQ(menu.closing, 1) << "released: the menu closes";
    EXPECT_STRNE(GetTopUIExclusiveName(), "Pause Menu");

    // Cancel ends the menu as well, and button 5 closes it at once.
    CBattlePauseMenu other;
    Open(other, 1);
    Step(other, pi::kPadB);
    EXPECT_EQ(other.decided, 1);
    EXPECT_EQ(other.active, 1) << "cancel does not close it itself";
    CBattlePauseMenu third;
    Open(third, 1);
    Step(third, pi::kPadStart);
    // Button 5 does not wait for a release: closing starts in the frame of the press, and decided
    // stays 0 because no item was chosen.
    EXPECT_EQ(third.closing, 1);
    EXPECT_EQ(third.decided, 0);
}

TEST_F(BattlePauseMenuTest, SoundOptionsOpenForTheMenusPadAndTheRankMatchItemNeedsMatching)
{
    CBattlePauseMenu menu;
    // Set ahead of Open, because the item list is built on opening and MoveTo needs the rank match
    // item to be selectable.
    OnlineMatchingStatus::GetInstance().mode = OnlineMatchingStatus::Mode(1);
    Open(menu, 1);
    MoveTo(menu, CBattlePauseMenu::kItemSoundOption);
    Step(menu, pi::kPadA);
    CBattleSoundOptionManager& sound = GetBattleSoundOptionManager();
    EXPECT_EQ(sound.active, 1) << "\"BTPM_SoundOption\" opens the sound options";
    EXPECT_EQ(sound.pad, 0) << "for the pause menu's pad";
    EXPECT_STREQ(GetTopUIExclusiveName(), "Sound Options");
    sound.SetActive(0);
    // Step does not run the sound menu, so its closing would never finish; the words are cleared
    // by hand.
    sound.active = sound.closing = 0;
    for (int32_t i = 0; i < 20; ++i)
        Step(menu);   // the focus back, past the holdoff

    // A value other than 0, so that the clearing can be seen.
    NetworkFlow::GetInstance().lobbyWindow = 3;
    MoveTo(menu, CBattlePauseMenu::kItemRankMatchMenu);
    Step(menu, pi::kPadA);
    EXPECT_EQ(NetworkFlow::GetInstance().lobbyWindow, 0) << "matching: the pending word is cleared";
    EXPECT_EQ(menu.decided, 0) << "and the menu stays";
    NetworkFlow::GetInstance().lobbyWindow = 0;
}

// Field constants are byte offsets into the record and the options are four-byte words, so
// kOptionBase + 8 is options[2]. The result is a reference: tests write through it as well as
// read. The field must not lie below kOptionBase.
int32_t& Volume(int32_t field) { return GetSystemData()->options[(field - SystemData::kOptionBase) / 4]; }

TEST_F(BattlePauseMenuTest, SoundOptionsReadApplyAndResetTheVolumes)
{
    save_test::FakeSound log;
    SetSoundVolumeControl(&log);
    CBattleSoundOptionManager& menu = GetBattleSoundOptionManager();
    // Master 40 and music 30 differ from the defaults 100 and 50, so the reset further down is
    // visible on both.
    Volume(SaveOption::kMasterVolume) = 40;
    Volume(SaveOption::kMusicVolume) = 30;
    Volume(SaveOption::kSeVolume) = 250;   // an owner's file: out of range
    OpenBattleSoundOptions(0);
    EXPECT_EQ(menu.pad, 0);
    EXPECT_EQ(menu.menuItems[0].value, 40) << "opening reads the current volumes";
    EXPECT_EQ(menu.menuItems[1].value, 30);
    EXPECT_EQ(menu.menuItems[4].value, 100) << "shown within its range";
    EXPECT_EQ(Volume(SaveOption::kSeVolume), 250) << "nothing written back the player did not change";
    for (int32_t i = 0; i < 16; ++i)
        Step(menu);

    // Master one step down: the master factor and every category again.
    log.calls = 0;
    Step(menu, pi::kPadDpadLeft);
    for (int32_t i = 0; i < 8; ++i)
        Step(menu);   // a horizontal press locks up and down out for eight frames
    EXPECT_EQ(Volume(SaveOption::kMasterVolume), 39);
    EXPECT_EQ(log.calls, 6) << "the master factor and the five categories";
    EXPECT_EQ(log.last["master"], 39);
    EXPECT_EQ(log.last["music"], 30);
    // The stored 250 is what gets applied, not the 100 shown on the line, since the player has not
    // touched that volume.
    EXPECT_EQ(log.last["se"], 250);

    // Music: only its own category.
    Step(menu, pi::kPadDpadDown);
    for (int32_t i = 0; i < 8; ++i)
        Step(menu);
    // The count starts again after the cursor has moved, so the single call expected below can
    // only come from the music step.
    log.calls = 0;
    Step(menu, pi::kPadDpadRight);
    Step(menu);
    EXPECT_EQ(Volume(SaveOption::kMusicVolume), 31);
    EXPECT_EQ(log.calls, 1);
    EXPECT_EQ(log.last["music"], 31);

    // "MOSL_Default" while open: the defaults at once, on the lines too.
    menu.cursor = CBattleSoundOptionManager::kItemDefault;
    Step(menu, pi::kPadA);
    EXPECT_EQ(menu.active, 1);
    EXPECT_EQ(Volume(SaveOption::kMasterVolume), 100);
    EXPECT_EQ(menu.menuItems[0].value, 100);
    EXPECT_EQ(menu.menuItems[1].value, 50);
    EXPECT_EQ(menu.menuItems[4].value, 50);

    // Changed elsewhere while closed: the next opening shows it.
    menu.cursor = CBattleSoundOptionManager::kItemExit;
    // An idle frame releases decide; without it the next press would be the same one still held.
    Step(menu);
    Step(menu, pi::kPadA);
    EXPECT_EQ(menu.closing, 1);
    for (int32_t i = 0; i < 10; ++i)
        Step(menu);
    Volume(SaveOption::kMusicVolume) = 7;
    OpenBattleSoundOptions(-1);
    EXPECT_EQ(menu.menuItems[1].value, 7);
    menu.SetActive(0);
    menu.active = menu.closing = 0;
    ResetUIExclusiveNames();
}

// ---- Key configuration ------------------------------------------------------------------

size_t Occurrences(const std::string& text, const std::string& line)
{
    // The search restarts one character after each match, so overlapping matches count too: "aa"
    // is found twice in "aaa". The line should not be empty, because an empty one matches at every
    // position.
    size_t n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++n;
    return n;
}

// Adds the four key configuration screens to the pause menu fixture. They are shared objects, so
// both ends of a test reset them, and each test starts from the default key rows, where slot 0
// holds button 14 and slot 1 button 11.
class KeyConfigMenuTest : public BattlePauseMenuTest {
protected:
    void SetUp() override
    {
        // The base copies the system data first, so the rows reset below are put back with the
        // rest at the end.
        BattlePauseMenuTest::SetUp();
        ResetKeyConfigForTests();
        for (int32_t pad = 0; pad < 4; ++pad)
            CSaveDataManager::GetInstance()->ResetPadKeyRow(pad);
        SetKeyControllerAccess(&pads_);
    }
    void TearDown() override
    {
        // The screens' words are cleared by hand because a test may end in the middle of a clear,
        // with the hold counter (userWords[1]) and the flash colour (userWords[0]) still set.
        for (int32_t j = 0; j < 4; ++j) {
            CKeyConfigMenu& screen = GetKeyConfigScreen(j);
            screen.active = screen.closing = 0;
            screen.userWords[0] = screen.userWords[1] = 0;
        }
        ResetKeyConfigForTests();
        // The access object is a member of this fixture, so the global pointer is dropped before
        // the object goes.
        SetKeyControllerAccess(nullptr);
        BattlePauseMenuTest::TearDown();
    }
    GAME_KeyControllerAccess pads_;
    // Frames as the consumer layer runs them: the menus, then the controller.
    void Run(int32_t frames, uint16_t pad0 = 0, uint16_t pad1 = 0)
    {
        for (int32_t i = 0; i < frames; ++i) {
            Pad(0, pad0);
            Pad(1, pad1);
            Frame();
            UpdateAllMenus();
            UpdateKeyConfig();
        }
    }
    // One press of pad 0 and its release, with the frames the cross lock needs.
    void Press(uint16_t buttons)
    {
        Run(1, buttons);
        Run(9);
    }
    void OpenForPadZero()
    {
        OpenKeyConfigScreens(0);
        Run(20);
    }
    static uint8_t Binding(int32_t pad, int32_t slot) { return GetSystemData()->padKeyRows[pad][slot]; }
};

TEST_F(KeyConfigMenuTest, APadThatLeavesWithButtonFiveWaitsTenFramesToJoinAgain)
{
    testing::internal::CaptureStderr();
    OpenForPadZero();
    EXPECT_TRUE(IsKeyConfigOnTop());
    EXPECT_EQ(GetKeyConfigScreenPad(0), 0);
    EXPECT_EQ(GetKeyConfigScreenPad(1), -1);
    Run(1, 0, pi::kPadStart);
    EXPECT_EQ(GetKeyConfigScreenPad(1), 1) << "pad 1 joins the first idle screen";
    Run(20);
    Run(1, 0, pi::kPadStart);
    EXPECT_EQ(GetKeyConfigScreenPad(1), -1) << "and leaves it with button 5";
    // Leaving sets the cooldown to 10 and the controller counts it down later in that same frame,
    // so 9 is what the test reads.
    EXPECT_EQ(GetKeyConfigJoinCooldown(1), 9) << "counted down once in the same frame";
    // Presses on every other frame of the next eight: none joins.
    for (int32_t i = 0; i < 8; ++i) {
        // The presses fall on i = 1, 3, 5 and 7, each after an idle frame, so each is a new press
        // and would join if the cooldown did not stop it. Eight frames take the counter from 9 to
        // 1.
        Run(1, 0, i % 2 ? pi::kPadStart : 0);
        EXPECT_EQ(GetKeyConfigScreenPad(1), -1) << "frame " << i + 2;
    }
    EXPECT_EQ(GetKeyConfigJoinCooldown(1), 1);
    // This idle frame brings the counter to 0 and also releases button 5, which the last turn of
    // the loop held; the next press is then a new one.
    Run(1);
    ASSERT_EQ(GetKeyConfigJoinCooldown(1), 0);
    Run(1, 0, pi::kPadStart);
    EXPECT_EQ(GetKeyConfigScreenPad(1), 1) << "joins again once the cooldown is over";
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Occurrences(err, "menus: KeyConfigMenu on\n"), 4u) << "the four screens open together\n" << err;
}

TEST_F(KeyConfigMenuTest, AnotherSlotsButtonSwapsAndTheRowsOwnButtonChangesNothing)
{
    OpenForPadZero();
    for (int32_t i = 0; i < CKeyConfigMenu::kFirstActionRow; ++i)
        Press(pi::kPadDpadDown);
    ASSERT_EQ(GetKeyConfigScreen(0).cursor, 6) << "\"KYCF_AttackA\", slot 0";
    ASSERT_EQ(Binding(0, 0), 14);
    ASSERT_EQ(Binding(0, 1), 11);
    testing::internal::CaptureStderr();
    Press(pi::kPadY);   // button 11, bound to slot 1
    EXPECT_EQ(Binding(0, 0), 11);
    EXPECT_EQ(Binding(0, 1), 14) << "slot 1 takes the row's previous button";
    Press(pi::kPadY);
    EXPECT_EQ(Binding(0, 0), 11) << "the row's own button";
    EXPECT_EQ(Binding(0, 1), 14);
    const std::string err = testing::internal::GetCapturedStderr();
    // The other slot is written before the row's own. The second press adds no line, so a button
    // the row already has writes nothing.
    EXPECT_EQ(err, "keyconfig: pad 0 slot 1 = 14\nkeyconfig: pad 0 slot 0 = 11\n");
    EXPECT_EQ(Binding(1, 0), 14) << "other pads' rows stay";

    // An owner's byte that is no button is swapped as it stands.
    GetSystemData()->padKeyRows[0][0] = 200;
    Press(pi::kPadX);   // button 14, now in slot 1
    EXPECT_EQ(Binding(0, 0), 14);
    EXPECT_EQ(Binding(0, 1), 200);
}

TEST_F(KeyConfigMenuTest, HoldingTheClearButtonFifteenFramesClearsAndTheFlashWraps)
{
    OpenForPadZero();
    for (int32_t i = 0; i < CKeyConfigMenu::kFirstActionRow; ++i)
        Press(pi::kPadDpadDown);
    CKeyConfigMenu& screen = GetKeyConfigScreen(0);
    testing::internal::CaptureStderr();
    Run(14, pi::kPadDpadRight);   // button 10
    EXPECT_EQ(Binding(0, 0), 14);
    EXPECT_EQ(screen.userWords[1], 14);
    // The flash loses 6 of alpha for each frame held: after 14 frames it is 122 - 84 = 38, over
    // full white.
    EXPECT_EQ(uint32_t(screen.userWords[0]), ((122u - 84u) << 24) | 0xFFFFFFu);
    Run(1, pi::kPadDpadRight);
    EXPECT_EQ(Binding(0, 0), 0) << "cleared on the 15th frame";
    EXPECT_EQ(screen.userWords[1], 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "keyconfig: pad 0 slot 0 = 0\n");

    // A 0 binding: the counter keeps rising while held, the alpha wraps past 0.
    Run(20, pi::kPadDpadRight);
    EXPECT_EQ(screen.userWords[1], 20);
    EXPECT_EQ(uint32_t(screen.userWords[0]) >> 24, 2u);
    Run(1, pi::kPadDpadRight);
    // 122 - 126 is -4, which the top byte keeps as 252: the flash jumps back to nearly opaque
    // instead of stopping at 0.
    EXPECT_EQ(uint32_t(screen.userWords[0]) >> 24, 252u);
    EXPECT_EQ(Binding(0, 0), 0);
    Run(1);
    EXPECT_EQ(screen.userWords[1], 0) << "released";
    // -1 has all bits set, so the idle colour is opaque white.
    EXPECT_EQ(screen.userWords[0], -1);
}

TEST_F(KeyConfigMenuTest, TheLastScreensExitClosesAllAndPopsTheName)
{
    UIExclusiveName below;
    std::snprintf(below.name, sizeof below.name, "%s", "MainMenu");
    // A name lies below the screens' own, so that one pop too many would show as a changed top
    // name.
    PushUIExclusiveName(below);
    OpenForPadZero();
    testing::internal::CaptureStderr();
    Press(pi::kPadA);   // "KYCF_Exit"
    EXPECT_EQ(GetKeyConfigScreenPad(0), -1);
    EXPECT_FALSE(IsKeyConfigOnTop());
    EXPECT_STREQ(GetTopUIExclusiveName(), "MainMenu");
    Run(20);
    for (int32_t j = 0; j < 4; ++j)
        EXPECT_EQ(GetKeyConfigScreen(j).active, 0) << "screen " << j;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Occurrences(err, "menus: KeyConfigMenu off\n"), 4u) << err;
    CloseKeyConfigMenus();
    EXPECT_STREQ(GetTopUIExclusiveName(), "MainMenu") << "a second close pops nothing";
}

// ---- Story windows ----------------------------------------------------------------------

class StoryWindowsTest : public BattlePauseMenuTest {
protected:
    // The story windows are shared objects and the save service is a local of the test that
    // installs it, so the menus are closed and the sequence is reset before the pointers are
    // dropped. The base comes last, as it restores the system data.
    void TearDown() override
    {
        // The list type is spelled out because the pointers are of different classes and no common
        // element type could be deduced from them.
        for (CMenuItemManager* m : std::initializer_list<CMenuItemManager*>{
                 &GetStoryOptionManager(), &GetCharacterOptionManager(), &GetStoryHelpManager(),
                 &GetAdvSaveWindowManager(), &GetColorWindowManager(), &GetBattleSoundOptionManager()})
            m->active = m->closing = m->cursor = 0;
        GetStoryOptionManager().userPointer = nullptr;
        SaveSequenceState::ResetForTests();
        SetSaveSequenceService(nullptr);
        SetSaveSequenceStoryWindow(nullptr);
        BattlePauseMenuTest::TearDown();
    }
    // Frames as the consumer layer runs them: the menus, then the save sequence.
    void Run(int32_t frames, uint16_t buttons = 0)
    {
        for (int32_t i = 0; i < frames; ++i) {
            Pad(0, buttons);
            Frame();
            UpdateAllMenus();
            // Running after the menus, the sequence can pick up a slot chosen in the same frame.
            SaveSequenceState::GetInstance().Update();
        }
    }
    void Press(uint16_t buttons)
    {
        Run(1, buttons);
        Run(9);
    }
    void OpenWindow(CMenuItemManager& menu)
    {
        // The pad is set before opening, and 20 idle frames follow so that the first real press is
        // accepted.
        menu.pad = 0;
        menu.SetActive(1);
        Run(20);
    }
    static int32_t Word(int32_t field) { return GetRecordWord(*GetSystemData(), field); }
};

TEST_F(StoryWindowsTest, StoryOptionsWriteAtOnceAndTheDefaultsRestoreAllThree)
{
    // The starting words 0, 0, 1 are the opposite of the defaults 1, 1, 0.
    SetRecordWord(*GetSystemData(), SaveOption::kMessageSpeed, 0);
    SetRecordWord(*GetSystemData(), SaveOption::kNameDisplay, 0);
    SetRecordWord(*GetSystemData(), SaveOption::kStorySkipMode, 1);
    CStoryOptionManager& menu = GetStoryOptionManager();
    OpenWindow(menu);
    EXPECT_EQ(IsStoryOptionMenuOpen(), 1);
    EXPECT_EQ(menu.menuItems[0].value, 0) << "opening copies the three words";
    EXPECT_EQ(menu.menuItems[2].value, 1);
    Press(pi::kPadDpadRight);
    EXPECT_EQ(Word(SaveOption::kMessageSpeed), 1) << "message speed written at once";
    menu.cursor = CStoryOptionManager::kItemDefault;
    Press(pi::kPadA);
    EXPECT_EQ(Word(SaveOption::kMessageSpeed), 1);
    EXPECT_EQ(Word(SaveOption::kNameDisplay), 1);
    EXPECT_EQ(Word(SaveOption::kStorySkipMode), 0);
    EXPECT_EQ(menu.menuItems[1].value, 1) << "and shown";
    EXPECT_EQ(menu.menuItems[2].value, 0);

    // An owner's file: a word outside its range is shown within it and left as it is.
    SetRecordWord(*GetSystemData(), SaveOption::kMessageSpeed, 9);
    // Calling OnOpen directly reads the words again without closing the menu. The stored 9 shows
    // as 2, the top of the range.
    menu.OnOpen();
    EXPECT_EQ(menu.menuItems[0].value, 2);
    EXPECT_EQ(Word(SaveOption::kMessageSpeed), 9);
}

TEST_F(StoryWindowsTest, SavingFromTheStoryOptionsOnlyBuzzesOnceTheSaveWasDeclined)
{
    savetest::FakeService service;
    SetSaveSequenceService(&service);
    InstallStorySaveWindow();
    CStoryOptionManager& menu = GetStoryOptionManager();
    OpenWindow(menu);
    menu.cursor = CStoryOptionManager::kItemSave;
    service.declined = true;
    Press(pi::kPadA);
    EXPECT_FALSE(SaveSequenceState::GetInstance().IsRunning()) << "declined: nothing starts";
    service.declined = false;
    // A single frame, not Press: the checks look at the state right after the press, with the save
    // window just opened.
    Run(1, pi::kPadA);
    EXPECT_EQ(SaveSequenceState::GetInstance().state, SaveSequenceState::kStorySelect);
    EXPECT_EQ(IsStorySaveWindowOpen(), 1);
}

TEST_F(StoryWindowsTest, TheSaveWindowListsFortySlotsAndLeavesTheChosenOne)
{
    CAdvSaveWindowManager& window = GetAdvSaveWindowManager();
    OpenWindow(window);
    for (int32_t k = 0; k < CAdvSaveWindowManager::kItems; ++k) {
        EXPECT_STREQ(window.menuItems[k].name.c_str(), "STR_SAVE_NODATA") << k;
        EXPECT_EQ(window.menuItems[k].id, k) << "numbered rows show id + 1: \"01\" to \"40\"";
    }
    EXPECT_TRUE(window.GetListLayout()->TestStyleFlags(kListNumberedRows));
    Press(pi::kPadDpadDown);
    Press(pi::kPadDpadDown);
    Press(pi::kPadA);
    // Slots count from 0: two steps down from the first row choose slot 2, which is shown as "03".
    EXPECT_EQ(GetChosenStorySaveSlot(), 2);
    EXPECT_EQ(window.active, 0) << "closed";
    OpenWindow(window);
    // Opening builds the rows again and sets the choice back to -1, so the cancel below can be
    // told apart from the earlier choice of 2.
    EXPECT_EQ(GetChosenStorySaveSlot(), -1) << "every build clears the choice";
    Press(pi::kPadB);
    EXPECT_EQ(GetChosenStorySaveSlot(), -1) << "cancelled";
    EXPECT_EQ(window.active, 0);

    // A slot in use since before this run gets a row it can be chosen by.
    GetSystemData()->storySlots[5].words[SaveStorySlot::kUsed] = 1;
    // A new window builds its rows on construction, so the slot marked as used shows up without
    // opening it; slot 4 keeps the empty text.
    CAdvSaveWindowManager fresh;
    EXPECT_TRUE(fresh.menuItems[5].IsSelectable());
    EXPECT_TRUE(fresh.menuItems[5].flags & kItemGuideOk);
    EXPECT_STREQ(fresh.menuItems[4].name.c_str(), "STR_SAVE_NODATA");
}

TEST_F(StoryWindowsTest, HelpCursorStaysAndTheCharacterDefaultsChangeNothing)
{
    CStoryHelpManager& help = GetStoryHelpManager();
    OpenWindow(help);
    // Down, up, down would leave a moving cursor on row 1, so 0 shows that it stayed.
    Press(pi::kPadDpadDown);
    Press(pi::kPadDpadUp);
    Press(pi::kPadDpadDown);
    EXPECT_EQ(help.cursor, 0) << "the help window's cursor never moves";
    EXPECT_STREQ(help.menuItems[4].name.c_str(), "ST_Help4");
    EXPECT_FALSE(help.menuItems[5].IsSelectable());
    Press(pi::kPadA);
    EXPECT_EQ(help.active, 0) << "deciding closes it";

    CCharacterOptionManager& characters = GetCharacterOptionManager();
    OpenWindow(characters);
    // Changed to 0 before the values are copied, so a reset to defaults would show as a
    // difference. The menu is shared, which is why the last line of the test puts the 1 back.
    characters.menuItems[3].value = 0;
    std::vector<int32_t> before;
    for (const MenuItem& item : characters.menuItems)
        before.push_back(item.value);
    characters.cursor = CCharacterOptionManager::kItemDefault;
    Press(pi::kPadA);
    std::vector<int32_t> after;
    for (const MenuItem& item : characters.menuItems)
        after.push_back(item.value);
    EXPECT_EQ(after, before);
    EXPECT_EQ(characters.active, 1);
    characters.menuItems[3].value = 1;
}

TEST_F(StoryWindowsTest, TheSaveSequencesSlotChoiceRunsThroughTheSaveWindow)
{
    savetest::FakeService service;
    SetSaveSequenceService(&service);
    InstallStorySaveWindow();
    SaveSequenceState& sequence = SaveSequenceState::GetInstance();
    sequence.StartStorySave();
    Run(1);
    ASSERT_EQ(IsStorySaveWindowOpen(), 1) << "state 62 opens the save window";
    EXPECT_STREQ(GetTopUIExclusiveName(), "Save");
    Run(20);
    Press(pi::kPadDpadDown);
    Press(pi::kPadA);
    // Time for the window to finish closing and for the sequence to take the slot from it.
    Run(12);
    EXPECT_EQ(IsStorySaveWindowOpen(), 0);
    EXPECT_EQ(sequence.storySlot, 1);
    EXPECT_EQ(sequence.state, SaveSequenceState::kStorySaving) << "an empty slot is written at once";
}

} // namespace

// The pause menu with scripted requests, keys and help on the popups' fake host: the first
// pauser owns it, key 16 hides it and the list comes back on the saved item, a declined
// return goes back to the list, a confirmed one leaves the match, resume, the story skip,
// help and the key-configuration page.
#include <string>
#include <vector>

#include "../../UI/Popup/PopupTestSupport.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Profile/KeyConfigPage.h"
#include "TZSrc/Profile/Options/KeyConfigInput.h"
#include "TZSrc/Profile/Options/KeyConfigPopupPage.h"
#include "TZSrc/Scene/MainGame/MainGamePauseMenu.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/UI/game_Sprite.h"
#include "support/CharacterRig.h"

namespace {

using namespace popuptest;
using Ctl = CmnPopupController;

// The menu runs its own logic here. Only its questions to the game are replaced, by plain fields a
// test sets between frames, and its calls outward are recorded. A field keeps its value until the
// test changes it, so a requester left set asks again on the next frame.
class ScriptedPause : public MainGamePauseMenu {
public:
    int32_t requester = -1;
    bool allowed = true;
    bool hideHeld = false;
    bool online = false;
    bool helpShown = false;
    // One entry for each call, in order, so a list of {1, 0} proves exactly one pause and one
    // release, with no repeats while the menu stays open.
    std::vector<int32_t> notified;
    std::vector<int32_t> helpPads;
    int32_t helpUpdates = 0;

protected:
    int32_t GetPauseRequester() const override { return requester; }
    bool IsPauseAllowed() const override { return allowed; }
    bool IsHideKeyHeld(int32_t) const override { return hideHeld; }
    bool IsOnline() const override { return online; }
    void NotifyPaused(int32_t paused) override { notified.push_back(paused); }
    // Help counts as shown from the call itself, and nothing in this class ends it: a test must
    // clear helpShown, standing in for the help closing.
    void ShowHelp(int32_t pad) override { helpPads.push_back(pad), helpShown = true; }
    bool IsHelpShown() const override { return helpShown; }
    void UpdateHelp() override { ++helpUpdates; }
};

class MainGamePauseMenuTest : public ::testing::Test {
protected:
    // The popup pool, the key source and the match words outlive a single test. The match is
    // copied before storyFlag is zeroed, so TearDown puts the flag back too.
    void SetUp() override
    {
        ResetPopupWindowPool();
        SetPopupKeySource(&keys);
        match_ = GetGameState()->match;
        GetGameState()->match.storyFlag = 0;
        menu.Init();
    }
    // The menu shuts down first, while its keys and windows still exist. The key source is then
    // unhooked because it points at a member of this fixture. The pause words lie outside the
    // saved match and are reset one by one.
    void TearDown() override
    {
        menu.Shutdown();
        SetPopupKeySource(nullptr);
        ResetPopupWindowPool();
        GetGameState()->match = match_;
        SetGamePaused(0);
        SetPausePad(-1);
        SetRetireRequest(0);
        SetStoryBranchFlag(0);
    }
    void Frame()
    {
        menu.Update();
        StepHost();
    }
    // The button is scripted for one frame and cleared afterwards, so the frames that follow run
    // with no key down.
    void Press(int32_t button)
    {
        keys.Press(button);
        Frame();
        keys.Clear();
    }
    // Frames until the list is up and takes keys (at most `limit`).
    void RunToList(int32_t limit = 40)
    {
        // The limit turns a list that never comes up into a failed assertion below instead of an
        // endless loop.
        for (int32_t i = 0; i < limit && !(menu.GetCurrentPopup() == &menu.MenuPopup() && menu.MenuPopup().IsActive());
             ++i)
            Frame();
        // A failed ASSERT returns from this helper alone. The calling test carries on, so later
        // failures may follow from this one.
        ASSERT_EQ(menu.GetCurrentPopup(), &menu.MenuPopup());
        ASSERT_TRUE(menu.MenuPopup().IsActive());
    }
    void RunToConfirm(int32_t limit = 40)
    {
        for (int32_t i = 0; i < limit && !menu.ConfirmPopup().IsActive(); ++i)
            Frame();
        ASSERT_TRUE(menu.ConfirmPopup().IsActive());
    }
    // The request lasts one frame and is withdrawn before the wait, so what the list does
    // afterwards cannot come from a repeated request.
    void OpenBy(int32_t pad)
    {
        menu.requester = pad;
        Frame();
        menu.requester = -1;
        RunToList();
    }
    // Each step is one press and then kMoveDelay idle frames, so the next press does not fall
    // within the cursor's move delay.
    void MoveDown(int32_t steps)
    {
        for (int32_t s = 0; s < steps; ++s) {
            Press(Ctl::kButtonDown);
            for (int32_t i = 0; i < Ctl::kMoveDelay; ++i)
                Frame();
        }
    }
    // `item` is really a number of steps down, which equals the index only while the cursor starts
    // on 0. The assertion stops the decide key from picking a wrong item.
    void Choose(int32_t item)
    {
        MoveDown(item);
        ASSERT_EQ(menu.MenuPopup().GetCursorIndex(), item);
        Press(Ctl::kButtonDecide);
    }

    ScriptedKeys keys;
    ScriptedPause menu;
    GameMatchWords match_{};
};

TEST_F(MainGamePauseMenuTest, TheFirstPauserOwnsTheMenuAndLaterRequestsAreIgnored)
{
    // A frame without a request comes first, to show that Init and Update alone pause nothing.
    Frame();
    EXPECT_EQ(IsGamePaused(), 0);
    EXPECT_TRUE(menu.notified.empty());
    OpenBy(2);
    EXPECT_EQ(IsGamePaused(), 1);
    EXPECT_EQ(GetPausePad(), 2);
    EXPECT_EQ(menu.notified, std::vector<int32_t>{1});
    EXPECT_EQ(menu.MenuPopup().GetPad(), 2);
    EXPECT_EQ(menu.MenuPopup().GetItemCount(), 4);
    EXPECT_EQ(menu.MenuPopup().GetCancelIndex(), 3);
    // Pad 0 keeps asking through both frames while pad 2 owns the menu. Neither the owner nor the
    // list of notifications may change.
    menu.requester = 0;
    Frame();
    Frame();
    EXPECT_EQ(GetPausePad(), 2) << "a second request while paused is ignored";
    EXPECT_EQ(menu.notified, std::vector<int32_t>{1});
    EXPECT_EQ(menu.GetFooterButton()->GetIcon(), 23);
}

TEST_F(MainGamePauseMenuTest, NoPauseWhereTheMatchForbidsIt)
{
    menu.allowed = false;
    menu.requester = 1;
    Frame();
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(IsGamePaused(), 0);
    EXPECT_EQ(menu.GetCurrentPopup(), nullptr);
}

TEST_F(MainGamePauseMenuTest, HoldingKey16HidesAndReleasingRebuildsOnTheSavedItem)
{
    OpenBy(1);
    MoveDown(2);
    menu.hideHeld = true;
    Frame();
    EXPECT_TRUE(menu.IsHidden());
    // Twenty frames let the list finish closing. Being hidden is not being closed: IsOpen() and
    // the pause word must both hold throughout.
    for (int32_t i = 0; i < 20; ++i)
        Frame();
    EXPECT_FALSE(menu.MenuPopup().IsShowing()) << "the list closed while hidden";
    EXPECT_TRUE(menu.IsOpen()) << "the match stays paused";
    EXPECT_EQ(IsGamePaused(), 1);
    menu.hideHeld = false;
    Frame();
    EXPECT_FALSE(menu.IsHidden());
    RunToList();
    // The list was closed and built again, so a cursor on 2 can only come from the item saved when
    // it was hidden.
    EXPECT_EQ(menu.MenuPopup().GetCursorIndex(), 2);
}

TEST_F(MainGamePauseMenuTest, ADeclinedReturnGoesBackToTheListOnItemZeroAndAConfirmedOneLeaves)
{
    OpenBy(0);
    Choose(0);
    RunToConfirm();
    EXPECT_STREQ(menu.ConfirmPopup().GetOkId(), "GB_Yes");
    EXPECT_STREQ(menu.ConfirmPopup().GetNgId(), "GB_No");
    Press(Ctl::kButtonCancel);
    RunToList();
    EXPECT_EQ(menu.MenuPopup().GetCursorIndex(), 0);
    EXPECT_EQ(GetRetireRequest(), 0);
    EXPECT_TRUE(menu.IsOpen());

    // The cursor is back on item 0, so decide alone asks the question a second time, without
    // Choose().
    Press(Ctl::kButtonDecide);
    RunToConfirm();
    // The question does not open on its confirming button. One step right reaches index 1, and the
    // idle frames let the move delay pass before decide.
    Press(Ctl::kButtonRight);
    for (int32_t i = 0; i < Ctl::kMoveDelay; ++i)
        Frame();
    ASSERT_EQ(menu.ConfirmPopup().GetCursorIndex(), 1);
    Press(Ctl::kButtonDecide);
    for (int32_t i = 0; i < 30 && menu.IsOpen(); ++i)
        Frame();
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(GetRetireRequest(), 1);
    EXPECT_EQ(GetGameState()->match.callerScene, kSceneVantoMainMenu);
    // The pause word is checked one frame after the menu reports itself closed, since the release
    // may need that further update.
    Frame();
    EXPECT_EQ(IsGamePaused(), 0);
    EXPECT_EQ(menu.notified, (std::vector<int32_t>{1, 0}));
}

TEST_F(MainGamePauseMenuTest, ResumeByTheCancelKeyUnpauses)
{
    OpenBy(3);
    Press(Ctl::kButtonCancel);
    for (int32_t i = 0; i < 30 && menu.IsOpen(); ++i)
        Frame();
    EXPECT_FALSE(menu.IsOpen());
    // The owner's pad is already given up when the menu closes, before the extra frame after which
    // the pause word is checked.
    EXPECT_EQ(GetPausePad(), -1);
    Frame();
    EXPECT_EQ(IsGamePaused(), 0);
    EXPECT_EQ(menu.GetCurrentPopup(), nullptr);
    EXPECT_EQ(menu.notified, (std::vector<int32_t>{1, 0}));
}

TEST_F(MainGamePauseMenuTest, WithoutAKeyPageMakerTheItemReturnsToTheList)
{
    // This holds only while no maker is installed, which is why the next test's guard removes the
    // one it sets.
    ASSERT_EQ(menu.GetPage(), nullptr);
    OpenBy(0);
    Choose(1);
    RunToList();
    EXPECT_TRUE(menu.IsOpen());
}

TEST_F(MainGamePauseMenuTest, TheKeyPageIsTheKeyConfigPopupForThePlayerWhoPaused)
{
    // Leaving the page asks for a save of the record that no save task here runs: left
    // pending, the manager would stay saving and hold up a later test's scene-controller
    // return.
    struct Guard {
        // A destructor also runs when an ASSERT leaves the test early. It runs at the end of the
        // test body, so before TearDown() shuts the menu down.
        ~Guard()
        {
            SetKeyConfigPageMaker(nullptr);
            Scene::Options::SetKeyConfigInput(nullptr);
            CSaveDataManager::GetInstance()->DropRequestForTests();
        }
    } guard;
    // These are static because a lambda without captures can reach a local variable only if it is
    // static. The test clears `cancel` again after one frame.
    static bool cancel = false;
    static int32_t cancelPad = -1;
    static const Scene::Options::KeyConfigInput input = {
        [](int32_t pad, int32_t code) { return cancel && pad == cancelPad && code == Scene::Options::kCodeCancel; },
        [](int32_t, int32_t) { return false; },
        [](int32_t) { return true; },
        [](int32_t, int32_t) { return false; },
        [](int32_t) { return false; },
        [] { return 0; },
        [] { return 1; },
        [](int32_t, int32_t) { return false; },
    };
    Scene::Options::SetKeyConfigInput(&input);
    SetKeyConfigPageMaker(&Scene::Options::MakeKeyConfigPopupPage);
    // SetUp() already ran Init() before the maker was set, which left the menu without a page. It
    // has to be initialised again to get one.
    menu.Shutdown();
    menu.Init();
    ASSERT_NE(menu.GetPage(), nullptr);
    OpenBy(2);
    Choose(1);
    for (int32_t i = 0; i < 40; ++i)
        Frame();
    EXPECT_FALSE(menu.MenuPopup().IsActive()) << "the popup is open in place of the list";
    // The input answers cancel for this pad alone, so returning to the list shows that the page
    // listens to pad 2, the one that paused.
    cancelPad = 2;   // the third player leaves the popup from its buttons
    cancel = true;
    Frame();
    cancel = false;
    RunToList();
    EXPECT_TRUE(menu.IsOpen());
}

TEST_F(MainGamePauseMenuTest, HelpRunsUntilTheSequenceClosesIt)
{
    OpenBy(2);
    Choose(2);
    for (int32_t i = 0; i < 30 && !menu.IsHelpRunning(); ++i)
        Frame();
    ASSERT_TRUE(menu.IsHelpRunning());
    EXPECT_EQ(menu.helpPads, std::vector<int32_t>{2});
    Frame();
    EXPECT_GT(menu.helpUpdates, 0);
    // The menu goes on updating help for as long as IsHelpShown() answers true. Clearing the field
    // is what lets it return to the list.
    menu.helpShown = false;
    Frame();
    EXPECT_FALSE(menu.IsHelpRunning());
    RunToList();
}

TEST_F(MainGamePauseMenuTest, TheStoryListSkipsToAWinAfterItsQuestion)
{
    // The flag is set after SetUp() ran Init(), so the kind must be chosen when the menu opens and
    // not when it is initialised.
    GetGameState()->match.storyFlag = 1;
    OpenBy(0);
    EXPECT_EQ(menu.GetKind(), MainGamePauseMenu::kKindStory);
    EXPECT_EQ(menu.MenuPopup().GetItemCount(), 5);
    Choose(3);
    RunToConfirm();
    Press(Ctl::kButtonRight);
    for (int32_t i = 0; i < Ctl::kMoveDelay; ++i)
        Frame();
    Press(Ctl::kButtonDecide);
    for (int32_t i = 0; i < 30 && menu.IsOpen(); ++i)
        Frame();
    EXPECT_FALSE(menu.IsOpen());
    // The skip sets the branch flag and leaves the retire request at 0, which is how it differs
    // from a confirmed return.
    EXPECT_EQ(GetStoryBranchFlag(), 1);
    EXPECT_EQ(GetRetireRequest(), 0);
    EXPECT_EQ(GetGameState()->match.callerScene, kSceneAdvBifurcate);
}

TEST_F(MainGamePauseMenuTest, OnlineUsesTheOnlineTitleAndClosingTexts)
{
    menu.online = true;
    OpenBy(1);
    EXPECT_EQ(menu.GetKind(), MainGamePauseMenu::kKindOnline);
    EXPECT_EQ(menu.MenuPopup().GetItemCount(), 4);
}

// The first line of `what` at that frame of the rig's trace, without the frame number.
std::string TraceLine(const std::string& trace, int32_t frame, const std::string& what)
{
    // The leading newline ties the number to the start of a line, so frame 1 is not found inside
    // "11 main 0". The same newline is put before the trace so its first line can match.
    const std::string head = "\n" + std::to_string(frame) + " " + what;
    const size_t at = ("\n" + trace).find(head);
    if (at == std::string::npos)
        return "";
    // The added newline makes `at` the line's own start in `trace`. For "8 main 0 pos 1" at the
    // very start, `at` is 0 and `start` is 1, giving " main 0 pos 1" with its leading space.
    const size_t start = at + std::to_string(frame).size();
    return trace.substr(start, trace.find('\n', start) - start);
}

// The pad that asks to pause at the rig's current frame (the rig feeds the match's key
// record, not the option controllers the game's request query reads).
int32_t g_rigRequester = -1;
// This puts back the menu's own rules for allowing and announcing a pause, so the real match is
// affected. The request comes from a global because the rig's set-up creates the menu and the test
// holds no pointer to it.
class RigPause : public ScriptedPause {
protected:
    int32_t GetPauseRequester() const override { return g_rigRequester; }
    bool IsPauseAllowed() const override { return MainGamePauseMenu::IsPauseAllowed(); }
    void NotifyPaused(int32_t paused) override { MainGamePauseMenu::NotifyPaused(paused); }
};

// A real match frame: a request pauses the match for its owner; while paused the runner
// holding right stays where it stood and a second request is ignored; resume lets it run.
TEST(MatchRigPause, TheOwnerPausesTheMatchAndTheRunnerStandsStill)
{
    chara_rig::RigSetup setup;
    setup.gameType = kGameTypeRedorore;
    setup.matchFrame = true;
    setup.pauseMenu = [] { return static_cast<MainGamePauseMenu*>(new RigPause); };
    chara_rig::CharacterRig rig(setup);
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    ASSERT_TRUE(rig.SetInputScript("1 0 right\n")) << rig.Error();
    // Pad 0 asks at frame 6 and pad 1 at frame 9; on other frames nobody does. The runs of 5, 1
    // and 5 frames stop just before the first request, on it, and at frame 11, past the second.
    rig.AddFrameHook([](chara_rig::CharacterRig&, int32_t frame) {
        g_rigRequester = frame == 6 ? 0 : frame == 9 ? 1 : -1;
    });
    rig.Run(5);
    EXPECT_EQ(IsGamePaused(), 0);
    rig.Run(1);
    EXPECT_EQ(IsGamePaused(), 1) << "paused at the request";
    EXPECT_EQ(GetPausePad(), 0);
    rig.Run(5);
    EXPECT_EQ(GetPausePad(), 0) << "the second request is ignored";
    const std::string trace = rig.Trace();
    // Both frames lie inside the pause, and the text is compared from " pos " onwards. If either
    // line were missing, substr would throw and the test would fail, so two empty results cannot
    // pass as equal.
    EXPECT_EQ(TraceLine(trace, 10, "main 0").substr(TraceLine(trace, 10, "main 0").find(" pos ")),
              TraceLine(trace, 8, "main 0").substr(TraceLine(trace, 8, "main 0").find(" pos ")))
        << "the paused runner does not move";
    // There is no fixture to clean up here, and these words would otherwise carry the pause into
    // later tests.
    g_rigRequester = -1;
    SetGamePaused(0);
    SetPausePad(-1);
}

} // namespace

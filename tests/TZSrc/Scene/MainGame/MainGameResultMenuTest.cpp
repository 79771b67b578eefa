// The result menu on the popups' fake host with scripted keys: the list type by series
// kind and online, every choice's scene override, fade and cleared results, the format
// menu's value, and the online countdown that decides "main menu" by itself.
#include <cstring>
#include <vector>

#include "../../UI/Popup/PopupTestSupport.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/MatchSetup/FormatMenuWord.h"
#include "TZSrc/Scene/MainGame/MainGameResultMenu.h"
#include "TZSrc/Scene/SceneIds.h"

namespace {

using namespace popuptest;
using Ctl = CmnPopupController;

// Replaces the online question with a field and records each fade's length instead of starting
// one. A test can therefore count decisions by the size of `fades`.
class ScriptedResult : public MainGameResultMenu {
public:
    bool online = false;
    std::vector<int32_t> fades;
    int32_t helpUpdates = 0;

protected:
    bool IsOnline() const override { return online; }
    void UpdateHelp() override { ++helpUpdates; }
    void StartFadeOut(int32_t frames) override { fades.push_back(frames); }
};

class MainGameResultMenuTest : public ::testing::Test {
protected:
    // A choice writes to the match, the current event, the team members and the format value, all
    // of them global. Each is copied here by value and written back in TearDown().
    void SetUp() override
    {
        ResetPopupWindowPool();
        SetPopupKeySource(&keys);
        GameState* state = GetGameState();
        match_ = state->match;
        event_ = state->currentEvent;
        for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
            for (int32_t s = 0; s < GameState::kMemberSlots; ++s)
                members_[p][s] = *state->GetTeamMember(p, s);
        format_ = GetFormatMenuValue();
    }
    // The menus are locals of the tests and are already destroyed at this point, so the key source
    // and the window pool can be taken away.
    void TearDown() override
    {
        SetPopupKeySource(nullptr);
        ResetPopupWindowPool();
        GameState* state = GetGameState();
        state->match = match_;
        state->currentEvent = event_;
        for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
            for (int32_t s = 0; s < GameState::kMemberSlots; ++s)
                *state->GetTeamMember(p, s) = members_[p][s];
        SetFormatMenuValue(format_);
        SetPausePad(-1);
        SetRetireRequest(0);
        SetStoryBranchFlag(0);
    }
    void Frame(ScriptedResult& menu)
    {
        menu.Update();
        StepHost();
    }
    void Press(ScriptedResult& menu, int32_t button)
    {
        keys.Press(button);
        Frame(menu);
        keys.Clear();
    }
    // Opens the menu for player 1 with that series kind and picks `item`.
    void Pick(ScriptedResult& menu, int32_t series, int32_t item)
    {
        // The series kind has to be in place before the menu's first update, which derives the
        // list type from it.
        GetGameState()->match.seriesKind = series;
        menu.SetOpen(1, 1);
        for (int32_t i = 0; i < 20 && !menu.Popup().IsActive(); ++i)
            Frame(menu);
        ASSERT_TRUE(menu.Popup().IsActive());
        // The steps count from the top of a freshly opened list. Each press is followed by the
        // cursor's move delay, and the assertion below confirms where it ended.
        for (int32_t s = 0; s < item; ++s) {
            Press(menu, Ctl::kButtonDown);
            for (int32_t i = 0; i < Ctl::kMoveDelay; ++i)
                Frame(menu);
        }
        ASSERT_EQ(menu.Popup().GetCursorIndex(), item);
        Press(menu, Ctl::kButtonDecide);
        // The decision may come some frames after the key, so the loop waits for it, with a limit
        // that makes a missing decision fail.
        for (int32_t i = 0; i < 40 && !menu.IsDecided(); ++i)
            Frame(menu);
        ASSERT_TRUE(menu.IsDecided());
    }
    // Results of a played match: blocks, match index 2, member flags of players 0 (no
    // first character) and 1 (a character).
    static void PlayedResults()
    {
        GameState* state = GetGameState();
        // Filling the bytes with 0x11 makes each word 0x11111111. No word is zero beforehand, so
        // BlocksCleared() cannot succeed by accident.
        std::memset(state->match.resultBlocks, 0x11, sizeof state->match.resultBlocks);
        state->currentEvent = 2;
        state->match.pendingOverride = 0;
        for (int32_t p = 0; p < 2; ++p) {
            // A chara of 0 in slot 0 means the player has no first member. The two players differ
            // in this so that a test can see whose flags a choice clears.
            state->GetTeamMember(p, 0)->chara = p == 0 ? 0 : 5;
            for (int32_t s = 0; s < GameState::kMemberSlots; ++s)
                state->GetTeamMember(p, s)->flag = 1;
        }
    }
    // One word left over is enough to answer false, so a partial clear does not count as cleared.
    static bool BlocksCleared()
    {
        for (const auto& block : GetGameState()->match.resultBlocks)
            for (int32_t word : block)
                if (word != 0)
                    return false;
        return true;
    }

    ScriptedKeys keys;
    GameMatchWords match_{};
    int32_t event_ = 0;
    GameCharaEntry members_[GameState::kPlayerCount][GameState::kMemberSlots]{};
    int32_t format_ = 0;
};

TEST_F(MainGameResultMenuTest, ALocalChoiceSetsTheOverrideAndFadesOut)
{
    struct Case {
        int32_t item;
        int32_t scene;
        bool clears;
    };
    // Going on to the eyecatch or the team select starts from fresh results, while the two ways
    // out to a menu leave them as they are.
    const Case cases[] = {{0, kSceneEyecatch, true},
                          {1, kSceneTeamSelect, true},
                          {2, kSceneLocalMatchMenu, false},
                          {3, kSceneVantoMainMenu, false}};
    for (const Case& c : cases) {
        // The choice in the previous pass changed the results and the format value, so each case
        // sets up its own starting state before a new menu is made.
        ResetPopupWindowPool();
        PlayedResults();
        // 7 is a marker. Item 2 replaces it with 0, and after the other items it must still be
        // there.
        SetFormatMenuValue(7);
        ScriptedResult menu;
        Pick(menu, 1, c.item);
        EXPECT_EQ(menu.GetType(), 0);
        EXPECT_EQ(menu.Popup().GetItemCount(), 4);
        EXPECT_EQ(menu.GetChoice(), c.item);
        const GameState* state = GetGameState();
        EXPECT_EQ(state->match.pendingOverride, 1) << c.item;
        EXPECT_EQ(state->match.overrideScene, c.scene) << c.item;
        EXPECT_EQ(menu.fades, std::vector<int32_t>{20}) << c.item;
        EXPECT_EQ(BlocksCleared(), c.clears) << c.item;
        // PlayedResults() set the event to 2, so 0 shows a clear and 2 shows that the choice left
        // it alone.
        EXPECT_EQ(state->currentEvent, c.clears ? 0 : 2) << c.item;
        GameState* live = GetGameState();
        EXPECT_EQ(live->GetTeamMember(0, 3)->flag, c.clears ? 0 : 1) << c.item;
        EXPECT_EQ(live->GetTeamMember(1, 3)->flag, 1) << "a player with a first member keeps the flags";
        EXPECT_EQ(GetFormatMenuValue(), c.item == 2 ? 0 : 7) << c.item;
        const int32_t fades = int32_t(menu.fades.size());
        // The list may still be closing during these frames. A second fade would mean the decision
        // was taken again.
        for (int32_t i = 0; i < 10; ++i)
            Frame(menu);
        EXPECT_EQ(int32_t(menu.fades.size()), fades) << "once decided nothing more happens";
    }
}

TEST_F(MainGameResultMenuTest, TheTypeFollowsTheSeriesKindAndOnline)
{
    struct Case {
        bool online;
        int32_t series;
        int32_t type;
        int32_t items;
    };
    // Offline the type is the series kind minus one, with four items. Online the order turns
    // round, kind 1 giving type 4 and kind 2 giving type 3, and the list has three items.
    for (const Case& c : {Case{false, 1, 0, 4}, Case{false, 2, 1, 4}, Case{false, 3, 2, 4}, Case{true, 1, 4, 3},
                          Case{true, 2, 3, 3}}) {
        ResetPopupWindowPool();
        ScriptedResult menu;
        menu.online = c.online;
        GetGameState()->match.seriesKind = c.series;
        menu.SetOpen(1, 2);
        // SetOpen() writes the pad at once, before any update; the type and the list are checked
        // after the first frame.
        EXPECT_EQ(GetPausePad(), 2);
        Frame(menu);
        EXPECT_EQ(menu.GetType(), c.type) << c.series;
        EXPECT_EQ(menu.Popup().GetItemCount(), c.items) << c.series;
        EXPECT_EQ(menu.Popup().GetPad(), 2);
    }
    ScriptedResult kept;
    GetGameState()->match.seriesKind = 2;
    kept.SetOpen(1, 0);
    Frame(kept);
    // 9 matches no list type, so the update must leave the type found for kind 2 in place.
    GetGameState()->match.seriesKind = 9;
    Frame(kept);
    EXPECT_EQ(kept.GetType(), 1) << "another series kind keeps the type";
}

TEST_F(MainGameResultMenuTest, OnlineChoicesAndTheMatchSelectFormatValue)
{
    ScriptedResult menu;
    menu.online = true;
    PlayedResults();
    Pick(menu, 2, 1);
    EXPECT_EQ(menu.GetType(), 3);
    EXPECT_EQ(GetGameState()->match.overrideScene, kSceneLocalMatchMenu);
    // The same destination offline writes 0. Here the value is 2, so the target scene alone does
    // not decide it.
    EXPECT_EQ(GetFormatMenuValue(), 2);
    EXPECT_TRUE(BlocksCleared()) << "type 3 clears the blocks before every choice";
    EXPECT_EQ(GetGameState()->currentEvent, 0);
    EXPECT_EQ(GetGameState()->GetTeamMember(0, 3)->flag, 1) << "but not the member flags";

    ResetPopupWindowPool();
    ScriptedResult single;
    single.online = true;
    PlayedResults();
    // Item 2 is the last of the three online items and leads to the main menu. The played results
    // must survive it, unlike in type 3.
    Pick(single, 1, 2);
    EXPECT_EQ(single.GetType(), 4);
    EXPECT_EQ(GetGameState()->match.overrideScene, kSceneVantoMainMenu);
    EXPECT_FALSE(BlocksCleared()) << "type 4 keeps them for main menu";
}

TEST_F(MainGameResultMenuTest, TheOnlineCountdownDecidesMainMenuByItself)
{
    ScriptedResult menu;
    menu.online = true;
    GetGameState()->match.seriesKind = 1;
    // Cleared first, so that the 1 found afterwards must come from the countdown's own decision.
    GetGameState()->match.pendingOverride = 0;
    menu.SetOpen(1, 0);
    int32_t frames = 0;
    // No key is pressed. The 40 extra frames leave room for the list to open and the decision to
    // go through, and also bound the loop.
    while (!menu.IsDecided() && frames < MainGameResultMenu::kCountdownFrames + 40) {
        Frame(menu);
        ++frames;
    }
    ASSERT_TRUE(menu.IsDecided());
    EXPECT_GT(frames, MainGameResultMenu::kCountdownFrames);
    // The list's own items are 0 to 2, so 10 tells a decision by timeout apart from a player's
    // pick of the main menu.
    EXPECT_EQ(menu.GetChoice(), 10);
    EXPECT_EQ(GetGameState()->match.pendingOverride, 1);
    EXPECT_EQ(GetGameState()->match.overrideScene, kSceneVantoMainMenu);
    EXPECT_EQ(menu.fades, std::vector<int32_t>{20});
    for (int32_t i = 0; i < 20; ++i)
        Frame(menu);
    EXPECT_EQ(menu.fades.size(), 1u) << "the closing list decides nothing more";
}

TEST_F(MainGameResultMenuTest, ClosingHandsTheListBackAndResetClearsTheWords)
{
    ScriptedResult menu;
    GetGameState()->match.seriesKind = 1;
    menu.SetOpen(1, 3);
    Frame(menu);
    ASSERT_EQ(menu.GetCurrentPopup(), &menu.Popup());
    // With this set, the update calls UpdateHelp() even while the menu is being closed. One frame
    // follows, hence the count of 1.
    menu.SetHelpRunning(1);
    menu.SetOpen(0, 3);
    Frame(menu);
    EXPECT_EQ(menu.GetCurrentPopup(), nullptr);
    EXPECT_EQ(menu.helpUpdates, 1);
    // Both words are made non-zero first, so that the zeros checked below can only be the work of
    // Reset().
    SetRetireRequest(1);
    SetStoryBranchFlag(1);
    menu.Reset();
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(GetPausePad(), -1);
    EXPECT_EQ(GetRetireRequest(), 0);
    EXPECT_EQ(GetStoryBranchFlag(), 0);
}

} // namespace

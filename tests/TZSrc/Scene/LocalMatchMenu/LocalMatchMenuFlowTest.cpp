// The local match menu's flow on scripted pads: the entry page and its guide, the waits
// between the pages and out of the menu, the series each page writes into the game state
// (and the custom series restored on the next visit), the start event a tester sets, fresh
// presses at the ends of the lists, the tutorial holding the input, objects on pooled
// records of an earlier screen, and a scene script without the menu's entries.
#include "TZSrc/Scene/LocalMatchMenu/LocalMatchMenuTestSupport.h"

#include <cstring>
#include <map>

#include "TZSrc/MatchSetup/FormatMenuWord.h"
#include "TZSrc/UI/game_MenuHeader.h"

namespace {

using namespace localmatch_test;

TEST_F(LocalMatchMenuTest, TheMainMenuOpensTheEventPageOnAllWithTheIdleGuide)
{
    Work().Setup();
    EXPECT_EQ(Work().GetPage(), W::kPageEvent);
    EXPECT_NE(Work().selectObject, 0);
    for (int32_t frame = 1; frame < W::kWaitEntry; ++frame)
        Step(0);
    EXPECT_EQ(Work().GetPageState(), W::kStateOpen) << "the page opens on the 20th frame";
    Step(0);
    EXPECT_EQ(Work().GetPageState(), W::kStateInput);
    EXPECT_EQ(Work().style, W::kStyleAll);
    EXPECT_STREQ(Guide(), "GC_EventSelect_Idle");
    EXPECT_EQ(Work().GetEventItem(), 0);
    Step(0);
    // The items: All shows focus, the others rest; the page object played its opening.
    EXPECT_EQ(ScriptOfRole(1), 0);
    EXPECT_EQ(ScriptOfRole(2), 2);
    EXPECT_EQ(ScriptOfRole(3), 2);
    Press(kDown);
    EXPECT_EQ(Work().GetEventItem(), 1);
    EXPECT_STREQ(Guide(), "GC_EventSelect_One");
    Step(0);
    EXPECT_EQ(ScriptOfRole(1), 1);
    EXPECT_EQ(ScriptOfRole(2), 0);
}

TEST_F(LocalMatchMenuTest, OneAndCustomOpenTheirPage35FramesAfterTheDecision)
{
    for (const int32_t target : {int32_t(W::kPageGame), int32_t(W::kPageCustom)}) {
        SCOPED_TRACE(target);
        Work().style = W::kStyleNone;
        Open();
        for (int32_t i = 0; i < target; ++i)
            Press(kDown);
        Step(kDecide);   // the decision's frame
        EXPECT_EQ(Work().GetPageState(), W::kStateLeaveOrSwitch);
        // The decided item plays its script on the frame its press is seen.
        EXPECT_EQ(ScriptOfRole(1 + target), 3);
        for (int32_t frame = 1; frame < 35; ++frame)
            Step(0);
        EXPECT_EQ(Work().GetPage(), target);
        EXPECT_EQ(Work().GetPageState(), W::kStateOpenAfterSwitch);
        Step(0);
        EXPECT_EQ(Work().GetPageState(), W::kStateInput) << "open on the 35th frame";
        EXPECT_STREQ(Guide(), target == W::kPageGame ? "GC_GameSelect_Idle" : "GC_CustomSelect_Idle");
        Work().Release();
    }
}

TEST_F(LocalMatchMenuTest, BackOnTheGamePageOpensTheEventPage8And14FramesLaterWithTheHeaderPopped)
{
    Open();
    GoToPage(W::kPageGame);
    EXPECT_EQ(Work().GetGamePosition(), 0);
    Step(kBack);
    for (int32_t frame = 1; frame < 22; ++frame)
        Step(0);
    EXPECT_NE(Work().GetPageState(), W::kStateInput);
    Step(0);
    EXPECT_EQ(Work().GetPage(), W::kPageEvent);
    EXPECT_EQ(Work().GetPageState(), W::kStateInput);
    EXPECT_EQ(Work().GetMenuHeader()->GetDepth(), 0);
    EXPECT_STREQ(Guide(), "GC_EventSelect_Idle");
    EXPECT_EQ(Work().detailObject, 0) << "the movie object goes with the game page";
    EXPECT_NE(Work().selectObject, 0);
}

TEST_F(LocalMatchMenuTest, AllLeavesForTeamSelect30FramesAfterTheDecisionWithItsSeries)
{
    GameState& game = *GetGameState();
    std::memset(game.resultCounters, 0x5A, sizeof game.resultCounters);
    std::memset(game.resultTotals, 0x5A, sizeof game.resultTotals);
    game.eventRules[0].rules[3][9] = 42;
    Open();
    Step(kDecide);
    for (int32_t frame = 1; frame < W::kWaitLeave; ++frame)
        EXPECT_EQ(Step(0), 0) << frame;
    EXPECT_EQ(Step(0), 1);
    EXPECT_EQ(Work().GetPage(), W::kPageTeamSelect);
    EXPECT_EQ(game.match.seriesKind, W::kStyleAll);
    const int32_t order[4] = {3, 2, 4, 1};
    for (int32_t event = 0; event < 4; ++event) {
        EXPECT_EQ(game.eventRules[0].gameTypes[event], order[event]);
        for (int32_t rule = 0; rule < GameState::kRuleCount; ++rule)
            EXPECT_EQ(game.eventRules[0].rules[event][rule], GameState::GetDefaultMatchRule(order[event], rule))
                << event << " " << rule;
    }
    for (const auto* block : {&game.resultCounters, &game.resultTotals})
        for (const auto& kind : *block)
            for (const auto& player : kind)
                for (int32_t slot : player)
                    EXPECT_EQ(slot, 0);
    EXPECT_EQ(game.currentEvent, 0);
}

TEST_F(LocalMatchMenuTest, BackOnTheEventPageLeavesForTheMainMenuAfter30Frames)
{
    Open();
    Step(kBack);
    for (int32_t frame = 1; frame < W::kWaitLeave; ++frame)
        EXPECT_EQ(Step(0), 0) << frame;
    EXPECT_EQ(Step(0), 1);
    EXPECT_EQ(Work().GetPage(), W::kPageMainMenu);
    EXPECT_EQ(GetGameState()->eventRules[0].gameTypes[0], 0) << "nothing written";
}

TEST_F(LocalMatchMenuTest, OneWritesTheGameUnderTheCursorAndReopensOnItsPageOnRun)
{
    GameState& game = *GetGameState();
    Open();
    GoToPage(W::kPageGame);
    Press(kDown);   // Basket
    EXPECT_EQ(Work().GetGamePosition(), 1);
    EXPECT_STREQ(Guide(), "GC_GameSelect_Basket");
    Step(kDecide);
    int32_t frames = 1;
    while (Step(0) == 0 && frames < 100)
        ++frames;
    EXPECT_EQ(frames, W::kWaitLeave);
    EXPECT_EQ(game.match.seriesKind, W::kStyleOne);
    EXPECT_EQ(game.eventRules[0].gameTypes[0], 3);
    EXPECT_EQ(game.eventRules[0].gameTypes[1], 0);
    EXPECT_EQ(game.eventRules[0].rules[0][1], GameState::GetDefaultMatchRule(3, 1));
    EXPECT_EQ(game.eventRules[0].rules[0][6], -1) << "a default set carries -1 after the type's rules";
    // The next visit opens on the game page again, the cursor back on Run.
    Work().Release();
    Work().Setup();
    EXPECT_EQ(Work().GetPage(), W::kPageGame);
    EXPECT_NE(Work().detailObject, 0);
    Settle();
    EXPECT_EQ(Work().GetGamePosition(), 0);
    EXPECT_EQ(Work().style, W::kStyleOne);
}

// The match result menu leaves for this menu with the value it opens on: after a One series
// the local "battle format" (0) opens the event page afresh, not the game page of the series;
// an online player's match select opens the page of its series kind.
TEST_F(LocalMatchMenuTest, TheResultMenusFormatValueChoosesThePageItOpensOn)
{
    struct Case {
        int32_t value;
        int32_t page;
        const char* select;
    };
    const Case cases[] = {{0, W::kPageEvent, "VANTO_MatchSelect"},
                          {W::kStyleOne, W::kPageGame, "VANTO_MatchSelectOne"},
                          {W::kStyleAll, W::kPageEvent, "VANTO_MatchSelect"},
                          {W::kStyleCustom, W::kPageCustom, "VANTO_MatchSelectCustom"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Open();
        GoToPage(W::kPageGame);
        ASSERT_EQ(Work().style, W::kStyleOne) << "a One series was chosen";
        Work().Release();
        SetFormatMenuValue(c.value);
        Work().Setup();
        EXPECT_EQ(Work().GetPage(), c.page);
        const GAME_CETCObjParam* select = GAME_CETCManager::GetInstance().FindObjectByID(Work().selectObject, 0);
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->GetEntryName(), c.select);
        Work().Release();
        Work().style = W::kStyleNone;
    }
}

TEST_F(LocalMatchMenuTest, ACustomSeriesPacksItsEventsAndComesBackOnTheNextVisit)
{
    GameState& game = *GetGameState();
    Open();
    GoToPage(W::kPageCustom);
    // Slot 2: edit, the game selector from the empty entry on to Run and Basket, keep.
    Press(kDown);
    Press(kDown);
    Press(kDecide);
    EXPECT_EQ(Custom().GetSubState(), CustomSelectPage::kSubEdit);
    EXPECT_STREQ(Guide(), "GC_CustomSelect_GameDetail");
    EXPECT_STREQ(GuideArgument(), "GC_CustomSelect_Third");
    Press(kRight);
    Press(kRight);
    EXPECT_EQ(Custom().GetSelectorGame(2), 3);
    Press(kDecide);
    EXPECT_EQ(Custom().GetGame(2), 3);
    // Slot 0: Run's laps up by two.
    Press(kUp);
    Press(kUp);
    EXPECT_EQ(Custom().GetCursor(), 0);
    Press(kDecide);
    Press(kDown);   // into the rules, on the laps
    Press(kRight);
    Press(kRight);
    EXPECT_EQ(Custom().RuleSet(0).CurrentKey(1, 0), 2);
    Press(kDecide);
    // Start leaves from a slot, without passing over the fix-game button.
    Step(kStart);
    EXPECT_EQ(Custom().GetReady(), 1);
    int32_t frames = 1;
    while (Step(0) == 0 && frames < 100)
        ++frames;
    EXPECT_EQ(frames, W::kWaitLeave);
    EXPECT_EQ(game.match.seriesKind, W::kStyleCustom);
    const GameEventRules& events = game.eventRules[0];
    EXPECT_EQ(events.gameTypes[0], 1);
    EXPECT_EQ(events.gameTypes[1], 3);
    EXPECT_EQ(events.gameTypes[2], 0);
    EXPECT_EQ(events.gameTypes[3], 0);
    EXPECT_EQ(events.rules[0][0], 2);
    for (int32_t rule = 1; rule < GameState::GetRuleCount(1); ++rule)
        EXPECT_EQ(events.rules[0][rule], GameState::GetDefaultMatchRule(1, rule));
    for (int32_t rule = 0; rule < GameState::GetRuleCount(3); ++rule)
        EXPECT_EQ(events.rules[1][rule], GameState::GetDefaultMatchRule(3, rule));
    EXPECT_EQ(events.rules[0][5], 0) << "rules past the type's count stay 0";
    EXPECT_EQ(std::memcmp(&game.eventRules[1], &events, sizeof events), 0);

    // The next visit: the custom page with Run (laps key 2) and Basket in slots 0 and 1.
    Work().Release();
    Work().Setup();
    EXPECT_EQ(Work().GetPage(), W::kPageCustom);
    Settle();
    EXPECT_EQ(Custom().GetGame(0), 1);
    EXPECT_EQ(Custom().GetGame(1), 3);
    EXPECT_EQ(Custom().GetGame(2), 0);
    EXPECT_EQ(Custom().GetGame(3), 0);
    EXPECT_EQ(Custom().GetSelectorGame(1), 3);
    EXPECT_EQ(Custom().GetRuleKey(0, 0), 2);
    EXPECT_EQ(Custom().GetRuleKey(1, 1), GameState::GetDefaultMatchRule(3, 1));
}

TEST_F(LocalMatchMenuTest, AnEmptySavedSeriesOpensOnRunWithItsDefaultsAndBadTypesRestoreEmpty)
{
    GameState& game = *GetGameState();
    Work().style = W::kStyleCustom;
    Open();
    EXPECT_EQ(Custom().GetGame(0), 1);
    for (int32_t slot = 1; slot < 4; ++slot)
        EXPECT_EQ(Custom().GetGame(slot), 0);
    for (int32_t rule = 0; rule < GameState::kRuleCount; ++rule)
        EXPECT_EQ(game.eventRules[1].rules[0][rule], GameState::GetDefaultMatchRule(1, rule));
    EXPECT_EQ(game.eventRules[1].gameTypes[0], 0) << "the game type is written with a series only";
    Work().Release();

    // A stored type outside 0-4: that slot empty, slot 0 the race.
    game.eventRules[1] = {};
    game.eventRules[1].gameTypes[0] = 9;
    game.eventRules[1].gameTypes[1] = 5;
    game.eventRules[1].gameTypes[2] = 2;
    game.eventRules[1].rules[2][4] = 3;   // damage: one hit
    game.eventRules[1].rules[2][2] = 7;   // not a ball key: the default stays
    Work().style = W::kStyleCustom;
    Open();
    EXPECT_EQ(Custom().GetGame(0), 1);
    EXPECT_EQ(Custom().GetGame(1), 0);
    EXPECT_EQ(Custom().GetSelectorGame(1), 0);
    EXPECT_EQ(Custom().GetGame(2), 2);
    EXPECT_EQ(Custom().GetRuleKey(2, 4), 3);
    EXPECT_EQ(Custom().GetRuleKey(2, 2), GameState::GetDefaultMatchRule(2, 2));
}

TEST_F(LocalMatchMenuTest, TheStartEventOfATesterStaysInsideTheFourEvents)
{
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {2, 2}, {9, 3}, {-4, 0}};
    for (const auto& [param, event] : cases) {
        SetDebugParam(74, param);
        Work().WriteMatchSettings(W::kPageEvent);
        EXPECT_EQ(GetGameState()->currentEvent, event) << param;
    }
}

// Object records come from a pool and keep the menu mode and role of their last use (an
// earlier screen's items): every page shows the same objects per role on records left as
// another screen's menu items as on fresh ones, and never two objects of one role.
TEST_F(LocalMatchMenuTest, RecordsLeftByAnEarlierScreensItemsTakeNoRoleOnAnyPage)
{
    struct Dirt {
        int32_t mode, role;
    };
    const Dirt dirts[] = {{0, 0}, {1, 3}, {1, 14}, {1, 9}};
    for (const int32_t style : {int32_t(W::kStyleNone), int32_t(W::kStyleOne), int32_t(W::kStyleCustom)}) {
        std::map<int32_t, int32_t> fresh;
        for (const Dirt& dirt : dirts) {
            SCOPED_TRACE(testing::Message() << "style " << style << " mode " << dirt.mode << " role " << dirt.role);
            GAME_CETCManager& manager = GAME_CETCManager::GetInstance();
            for (int32_t n = manager.GetFreeCount(); n > 0; --n) {
                GAME_CETCObjParam* o = manager.CreateObjectByName("VANTO_BG", 0, 0);
                ASSERT_NE(o, nullptr);
                o->alphaMode = dirt.mode;
                o->workWords[1] = o->workWords[2] = dirt.role;
            }
            manager.DeleteAllObjects();
            Work().style = style;
            Open();
            Step(0);
            std::map<int32_t, int32_t> roles;
            for (QX_ListNode* n = manager.GetLiveList(0).head; n; n = n->next) {
                const auto* o = static_cast<GAME_CETCObjParam*>(n);
                if (!o->finished && o->alphaMode == 1 && o->workWords[1] >= 0)
                    ++roles[o->workWords[1]];
            }
            for (const auto& [role, count] : roles)
                EXPECT_EQ(count, 1) << "role " << role;
            if (fresh.empty())
                fresh = roles;
            EXPECT_EQ(roles, fresh);
            Work().Release();
            manager.DeleteAllObjects();
        }
        EXPECT_GE(fresh.size(), 4u) << "the page's items have their roles";
    }
}

TEST_F(LocalMatchMenuTest, HeldKeysStopAtTheListEndsAndAFreshPressWraps)
{
    Open();
    for (int32_t frame = 0; frame < 40; ++frame)
        Step(kDown);
    EXPECT_EQ(Work().GetEventItem(), 2) << "held: stops on Custom";
    Step(0);
    Step(kDown);
    EXPECT_EQ(Work().GetEventItem(), 0) << "fresh: wraps to All";
    Step(0);
    Step(kUp);
    EXPECT_EQ(Work().GetEventItem(), 2) << "fresh up on the first wraps to the last";
}

TEST_F(LocalMatchMenuTest, TheFixGameButtonIsReachedByAFreshUpOnSlot0AndHeldDownOnSlot3)
{
    Open();
    GoToPage(W::kPageCustom);
    Press(kDown);
    for (int32_t frame = 0; frame < 30; ++frame)
        Step(kUp);
    EXPECT_EQ(Custom().GetCursor(), 0);
    EXPECT_EQ(Custom().GetReady(), 0) << "held up stops on slot 0";
    Step(0);
    Step(kUp);
    EXPECT_EQ(Custom().GetReady(), 1) << "a fresh press reaches the button";
    EXPECT_STREQ(Guide(), "GC_CustomSelect_Ready");
    // Held down on the button from an earlier press does nothing; a fresh one goes to slot 0.
    Pad(0, kDown);
    Frame();
    Step(0);
    Step(kDown);
    EXPECT_EQ(Custom().GetReady(), 0) << "down from the button, a fresh press, to slot 0";
    EXPECT_EQ(Custom().GetCursor(), 0);
    // Held down walks the slots and, on slot 3, reaches the button without a fresh press;
    // there it stays until down is pressed afresh.
    Step(0);
    for (int32_t frame = 0; frame < 60; ++frame)
        Step(kDown);
    EXPECT_EQ(Custom().GetCursor(), 3);
    EXPECT_EQ(Custom().GetReady(), 1);
    // Up from the button under auto-repeat goes to slot 3.
    Step(0);
    Step(kUp);
    EXPECT_EQ(Custom().GetReady(), 0);
    EXPECT_EQ(Custom().GetCursor(), 3);
}

TEST_F(LocalMatchMenuTest, WhileTheTutorialShowsNoPageTakesInputAndTheObjectsRun)
{
    // Not seen yet: the local-match topic opens (its archives are not there in this test,
    // so it fades out again after a while and shows next time).
    CSaveDataManager::GetInstance()->GetSystemData()->flagWord &= ~16;
    Work().Setup();
    ASSERT_TRUE(Work().IsTutorialActive());
    int32_t frames = 0;
    for (; frames < 200 && Work().IsTutorialActive(); ++frames) {
        Step(frames % 2 ? kDown : kDecide);
        EXPECT_EQ(Work().GetPageState(), W::kStateOpen) << frames;
        EXPECT_EQ(Work().GetEventItem(), 0) << frames;
    }
    EXPECT_GT(frames, 10);
    EXPECT_FALSE(Work().IsTutorialActive());
    GAME_CETCObjParam* select = GAME_CETCManager::GetInstance().FindObjectByID(Work().selectObject, 0);
    ASSERT_NE(select, nullptr);
    EXPECT_GE(select->frameCounter, uint32_t(frames)) << "the script objects kept running";
    Settle();
    EXPECT_EQ(Work().GetPageState(), W::kStateInput) << "once it has gone the page opens";
}

class LocalMatchMenuWithoutScript : public LocalMatchMenuTest {
protected:
    LocalMatchMenuWithoutScript() { withScript = false; }
};

TEST_F(LocalMatchMenuWithoutScript, AScriptWithoutTheEntriesCreatesNothingAndTheKeysStillWork)
{
    Open();
    EXPECT_EQ(Work().selectObject, 0);
    EXPECT_EQ(Work().backgroundObject, 0);
    GoToPage(W::kPageGame);
    EXPECT_EQ(Work().GetPage(), W::kPageGame);
    EXPECT_EQ(Work().detailObject, 0);
    Step(kDecide);
    int32_t frames = 1;
    while (Step(0) == 0 && frames < 100)
        ++frames;
    EXPECT_EQ(GetGameState()->eventRules[0].gameTypes[0], 1);
    Work().Release();
}

} // namespace

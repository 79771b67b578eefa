// The custom page on scripted pads: clearing slots, swap mode (refusals, a stay undone and
// one finished, with the menu's states 5 and 6), editing kept and cancelled, the rules
// reset to their defaults, the random fill's slot counts under seeded draws, and the slot
// panels' scripts.
#include "TZSrc/Scene/LocalMatchMenu/LocalMatchMenuTestSupport.h"

#include "TZSrc/GameState/MatchRuleTable.h"
#include "TZSrc/UI/game_MenuBackground.h"

namespace {

using namespace localmatch_test;

// Opens the page on a known saved series for every test. Tests use Step where the menu's state
// after one step matters and Press where just the outcome does.
class CustomPageTest : public LocalMatchMenuTest {
protected:
    void SetUp() override
    {
        LocalMatchMenuTest::SetUp();
        // A saved series: Run, Redorore, empty, Didaz.
        GameEventRules& last = GetGameState()->eventRules[1];
        // Cleared first, so that slot 2 keeps game 0, which means empty, and every rule key not
        // set below is 0. All of it must be written before Open, since the page takes its slots
        // from the saved series.
        last = {};
        last.gameTypes[0] = 1;
        last.gameTypes[1] = 2;
        last.gameTypes[3] = 4;
        // Slot 1's rule 4 gets a key other than 0, which later shows whether the rules travel with
        // their game.
        last.rules[1][4] = 3;
        Work().style = W::kStyleCustom;
        Open();
    }
    static std::vector<int32_t> Games()
    {
        return {Custom().GetGame(0), Custom().GetGame(1), Custom().GetGame(2), Custom().GetGame(3)};
    }
    // Works while Up and Down move between slots, not inside an edit, where they move through the
    // rules. The slot must be 0 to 3, or the presses would not end.
    void MoveTo(int32_t slot)
    {
        while (Custom().GetCursor() < slot)
            Press(kDown);
        while (Custom().GetCursor() > slot)
            Press(kUp);
    }
};

TEST_F(CustomPageTest, RemoveEmptiesSlots1To3ButNotSlot0)
{
    EXPECT_EQ(Games(), (std::vector<int32_t>{1, 2, 0, 4}));
    Press(kRemove);
    EXPECT_EQ(Custom().GetGame(0), 1);
    MoveTo(3);
    Press(kRemove);
    EXPECT_EQ(Games(), (std::vector<int32_t>{1, 2, 0, 0}));
    EXPECT_EQ(Custom().GetSelectorGame(3), 0);
}

TEST_F(CustomPageTest, SwapModeRefusesSlot0AnEmptySlotAndASlotItself)
{
    // A single step, so that the state for entering swap mode can be seen before the next step
    // turns it back into input.
    Step(kSwap);
    EXPECT_EQ(Custom().GetSubState(), CustomSelectPage::kSubSwap);
    EXPECT_EQ(Work().GetPageState(), W::kStateSwapEntered);
    EXPECT_STREQ(Guide(), "GC_CustomSelect_Swap_Src");
    Step(0);
    EXPECT_EQ(Work().GetPageState(), W::kStateInput) << "the menu's state 5 returns to input";
    Press(kDecide);                // slot 0 the source
    EXPECT_EQ(Custom().GetSwapSource(), 0);
    EXPECT_STREQ(Guide(), "GC_CustomSelect_Swap_Dst");
    MoveTo(2);
    Press(kDecide);                // with the empty slot 2: refused
    EXPECT_EQ(Games(), (std::vector<int32_t>{1, 2, 0, 4}));
    EXPECT_EQ(Custom().GetSwapSource(), -1);
    // The refusal cleared the source but left the cursor on slot 2, so this press picks a new
    // source. An empty slot is accepted as the source; the refusal comes with the target.
    Press(kDecide);                // slot 2 the source, slot 0 the target: refused
    MoveTo(0);
    Press(kDecide);
    EXPECT_EQ(Games(), (std::vector<int32_t>{1, 2, 0, 4}));
    Press(kDecide);                // slot 0 with itself
    Press(kDecide);
    EXPECT_EQ(Games(), (std::vector<int32_t>{1, 2, 0, 4}));
    MoveTo(1);
    Press(kDecide);                // 1 and 2: an empty slot moves up when neither is slot 0
    MoveTo(2);
    Press(kDecide);
    EXPECT_EQ(Games(), (std::vector<int32_t>{1, 0, 2, 4}));
    EXPECT_EQ(Custom().GetSelectorGame(2), 2);
    EXPECT_EQ(Custom().GetRuleKey(2, 4), 3) << "the rules went with the game";
}

TEST_F(CustomPageTest, BackUndoesEveryStayedSwapAndSwapKeepsThem)
{
    Press(kSwap);
    // 0 <-> 1, then 1 <-> 2 (the empty slot), then 3 <-> 0.
    const std::pair<int32_t, int32_t> swaps[] = {{0, 1}, {1, 2}, {3, 0}};
    // From 1, 2, 0, 4 the series goes to 2, 1, 0, 4, then 2, 0, 1, 4, then 4, 0, 1, 2. The second
    // swap may use the empty slot because slot 0 is not part of it.
    for (const auto& [source, target] : swaps) {
        MoveTo(source);
        Press(kDecide);
        MoveTo(target);
        Press(kDecide);
    }
    EXPECT_EQ(Games(), (std::vector<int32_t>{4, 0, 1, 2}));
    Press(kBack);
    EXPECT_EQ(Custom().GetSubState(), CustomSelectPage::kSubSelect);
    EXPECT_EQ(Games(), (std::vector<int32_t>{1, 2, 0, 4}));
    for (int32_t slot = 0; slot < 4; ++slot)
        EXPECT_EQ(Custom().GetOrder(slot), slot);
    EXPECT_EQ(Custom().GetSelectorGame(0), 1);
    EXPECT_EQ(Custom().GetRuleKey(1, 4), 3);
    EXPECT_STREQ(Guide(), "GC_CustomSelect_Idle");

    Press(kSwap);
    MoveTo(0);
    Press(kDecide);
    MoveTo(3);
    Press(kDecide);
    // The state for closing is set in this step while swap mode is still on; the next step leaves
    // the mode, so the two are checked apart.
    Step(kSwap);
    EXPECT_EQ(Work().GetPageState(), W::kStateSwapClosed);
    EXPECT_EQ(Custom().GetSubState(), CustomSelectPage::kSubSwap);
    Step(0);
    EXPECT_EQ(Work().GetPageState(), W::kStateInput);
    EXPECT_EQ(Custom().GetSubState(), CustomSelectPage::kSubSelect) << "the menu's state 6 closes swap mode";
    EXPECT_EQ(Games(), (std::vector<int32_t>{4, 2, 0, 1}));
}

TEST_F(CustomPageTest, CancellingAnEditRestoresTheGameAndEveryRuleAndDecideKeepsThem)
{
    MoveTo(1);
    // The saved series gave Redorore's rules their keys (all 0 but the damage).
    const int32_t before[2] = {Custom().GetRuleKey(1, 0), Custom().GetRuleKey(1, 1)};
    Press(kDecide);
    EXPECT_EQ(Work().GetMenuBackground()->GetMaskAlpha(), W::kOverlayAlphaEditing);
    Press(kDown);                  // into Redorore's rules: time
    EXPECT_EQ(Custom().GetOnGameSelector(1), 0);
    EXPECT_STREQ(Guide(), "GC_Custom_Dodge_1");
    Press(kRight);
    Press(kDown);
    EXPECT_STREQ(Guide(), "GC_Custom_Dodge_0");
    Press(kLeft);
    // CurrentKey takes the game and then the rule, and shows the edit in progress; GetRuleKey
    // takes just the rule of the slot's game.
    EXPECT_NE(Custom().RuleSet(1).CurrentKey(2, 0), before[0]);
    EXPECT_NE(Custom().RuleSet(1).CurrentKey(2, 1), before[1]);
    // The first Up goes from the second rule to the first, the next one from there to the game
    // selector.
    Press(kUp);
    Press(kUp);                    // back up onto the game selector
    EXPECT_EQ(Custom().GetOnGameSelector(1), 1);
    Press(kRight);                 // Redorore -> Didaz
    EXPECT_EQ(Custom().GetSelectorGame(1), 4);
    Press(kBack);
    EXPECT_EQ(Custom().GetSubState(), CustomSelectPage::kSubSelect);
    EXPECT_EQ(Custom().GetGame(1), 2);
    EXPECT_EQ(Custom().GetSelectorGame(1), 2);
    EXPECT_EQ(Custom().GetOnGameSelector(1), 1);
    EXPECT_EQ(Custom().GetRuleKey(1, 0), before[0]);
    EXPECT_EQ(Custom().GetRuleKey(1, 1), before[1]);
    EXPECT_EQ(Custom().GetRuleKey(1, 4), 3);
    EXPECT_EQ(Work().GetMenuBackground()->GetMaskAlpha(), W::kOverlayAlpha);

    Press(kDecide);
    Press(kDown);
    Press(kRight);                 // time key 0 -> 1
    const int32_t changed = Custom().RuleSet(1).CurrentKey(2, 0);
    Press(kDecide);
    EXPECT_EQ(Custom().GetRuleKey(1, 0), changed);
    EXPECT_EQ(Custom().GetOnGameSelector(1), 0) << "the edit cursor stays in the rules for next time";
}

TEST_F(CustomPageTest, ResetPutsTheShownGamesRulesBackOnTheirDefaults)
{
    Press(kDecide);
    Press(kDown);
    Press(kRight);
    Press(kRight);
    EXPECT_EQ(Custom().RuleSet(0).CurrentKey(1, 0), 2);
    // Inside an edit the same button resets the rules, while among the slots it empties one.
    Press(kRemove);
    EXPECT_EQ(Custom().RuleSet(0).CurrentKey(1, 0), GameState::GetDefaultMatchRule(1, 0));
    // A fresh right on the last key wraps to the first.
    Press(kDown);
    Press(kDown);                  // items: keys 0, 1; default 1 (the last)
    // The wrap to 0 relies on the reset having put this rule on key 1 as well, though it was not
    // the one changed.
    Press(kRight);
    EXPECT_EQ(Custom().RuleSet(0).CurrentKey(1, 2), 0);
}

TEST_F(CustomPageTest, TheRandomFillFillsTwoThreeOrFourSlotsByTheFirstDraw)
{
    int32_t seen[5] = {};
    for (uint32_t seed = 1; seed < 400 && (!seen[2] || !seen[3] || !seen[4]); ++seed) {
        Seed(seed);
        const int32_t r = GetRandRange(0, 99, 0);
        // Of the values 0 to 99, 0 to 3 fill two slots, 4 to 19 three and 20 to 99 four.
        const int32_t expected = r < 4 ? 2 : r < 20 ? 3 : 4;
        // Four slots come up far more often than two, so a count already tried three times is
        // skipped while the search for the rarer ones goes on.
        if (seen[expected] >= 3)
            continue;
        ++seen[expected];
        // Looking at the first draw used it up, so the same seed is set again and the fill starts
        // from that very draw.
        Seed(seed);
        Press(kRandom);
        int32_t filled = 0;
        for (int32_t slot = 0; slot < 4; ++slot) {
            const int32_t game = Custom().GetGame(slot);
            EXPECT_EQ(Custom().GetSelectorGame(slot), game) << seed << " " << slot;
            EXPECT_EQ(Custom().GetOnGameSelector(slot), 1);
            if (game == 0)
                continue;
            ++filled;
            for (int32_t rule = 0; rule < GameState::GetRuleCount(game); ++rule)
                EXPECT_GE(FindMatchRuleKey(game, rule, Custom().GetRuleKey(slot, rule)), 0) << seed;
        }
        EXPECT_NE(Custom().GetGame(0), 0);
        EXPECT_EQ(filled, expected) << "seed " << seed;
        // The filled slots must come first, without a gap: the last of them holds a game and the
        // slot after it is empty. With four filled there is no next slot, and the first half of
        // the condition keeps it from being asked for.
        EXPECT_EQ(Custom().GetGame(filled - 1) != 0 && (filled == 4 || Custom().GetGame(filled) == 0), true);
    }
    EXPECT_TRUE(seen[2] && seen[3] && seen[4]) << seen[2] << " " << seen[3] << " " << seen[4];
}

TEST_F(CustomPageTest, SlotPanelsFollowFocusSwapSourceAndEditing)
{
    // A step with no buttons lets the panels take up their scripts before they are read, here and
    // after the presses below. Roles 12, 13 and 14 are the panels of slots 0, 1 and 2.
    Step(0);
    // The page opened: slot 0 appears focused (filled: 3), the empty slot 2 unfocused (9).
    EXPECT_EQ(ScriptOfRole(12), 3);
    EXPECT_EQ(ScriptOfRole(14), 9);
    Press(kDown);
    Step(0);
    EXPECT_EQ(ScriptOfRole(12), 1);
    EXPECT_EQ(ScriptOfRole(13), 0);
    Press(kDecide);                // edit slot 1: the others rest
    Step(0);
    EXPECT_EQ(ScriptOfRole(12), 4);
    // The empty slot rests on a script of its own, 13, where the filled slot 0 uses 4.
    EXPECT_EQ(ScriptOfRole(14), 13);
    EXPECT_EQ(ScriptOfRole(10), 0) << "the selector's marker shows on the game selector";
    Press(kBack);
    Step(0);
    EXPECT_EQ(ScriptOfRole(10), 1);
    EXPECT_EQ(ScriptOfRole(12), 2) << "from rest to appear";
    Press(kSwap);
    Press(kDecide);                // slot 1 the source
    Step(0);
    EXPECT_EQ(ScriptOfRole(13), 7);
}

} // namespace

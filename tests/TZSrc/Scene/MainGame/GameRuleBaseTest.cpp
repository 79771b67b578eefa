// The rule interface's shared operations (default poses, the flag operations, the held
// items' active words) and the how-to-play panel's pages and fade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/RuleTutorialPanel.h"
#include "TZSrc/UI/Tutorial/game_TutorialBase.h"
#include "TZSrc/Scene/MainGame/game_GameRuleBase.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "support/CharacterRig.h"
#include "support/FakeItems.h"

namespace {

using chara_rig::CharacterRig;
using chara_rig::RigSetup;

// The least rule: End notes what IsFinished said when it ran.
class PlainRule : public game_GameRuleBase {
public:
    // The comma operator counts the call and then returns 1.
    int32_t Start() override { return ++starts, 1; }
    void Update() override {}
    // Records the flag as End sees it, not as it is afterwards. finishedAtEnd starts at -1, so
    // "End did not run" stays distinct from "not finished" (0) and "finished" (1).
    void End() override { finishedAtEnd = IsFinished() ? 1 : 0; }
    int32_t GetStageNo() override { return 0; }
    void MarkFinished() { finished = 1; }
    // These two open the base's heldActive words to the tests. The index is not checked and must
    // be a player slot.
    int32_t HeldWord(int32_t i) const { return heldActive[i]; }
    void SetHeldWord(int32_t i, int32_t value) { heldActive[i] = value; }
    int32_t starts = 0;
    int32_t finishedAtEnd = -1;
};

// Puts the fixture's own sequence into the hub singleton so that the tests can see what a rule
// posts to it.
class RuleBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = game_MainGameCommon::GetInstance()->GetSequenceManager();
        game_MainGameCommon::GetInstance()->SetSequenceManager(&sequence);
    }
    // The hub keeps a bare pointer; left in place, it would point at a sequence destroyed together
    // with this fixture.
    void TearDown() override { game_MainGameCommon::GetInstance()->SetSequenceManager(saved); }
    MainGameSequenceManager sequence;
    MainGameSequenceManager* saved = nullptr;
};

TEST_F(RuleBase, TheDefaultPosesGoToAllFourSlotsWithAction0)
{
    // Start and ready positions are expected to post the same table, each from a fresh rule.
    for (const bool ready : {false, true}) {
        PlainRule rule;
        if (ready)
            rule.SetReadyPosition();
        else
            rule.SetStartPosition();
        for (int32_t i = 0; i < 4; ++i) {
            ASSERT_TRUE(sequence.IsPlayerPosePending(i)) << i;
            ASSERT_TRUE(sequence.IsPlayerActionPending(i)) << i;
            // Filled with 9, a value no check expects, so that a take that writes nothing fails.
            float pose[3] = {9.0f, 9.0f, 9.0f};
            sequence.TakePlayerPose(pose, i);
            EXPECT_EQ(pose[0], game_GameRuleBase::kDefaultPoses[i][0]) << i;
            EXPECT_EQ(pose[1], game_GameRuleBase::kDefaultPoses[i][1]) << i;
            EXPECT_EQ(pose[2], 0.0f) << i;
            EXPECT_EQ(sequence.TakePlayerAction(i), 0) << i;
            EXPECT_FALSE(sequence.IsPartnerPosePending(i)) << "partners keep their places";
        }
    }
    // The table as the slots read it: two on the left, two on the right.
    EXPECT_EQ(game_GameRuleBase::kDefaultPoses[0][0], -2.0f);
    EXPECT_EQ(game_GameRuleBase::kDefaultPoses[1][1], -1.5f);
    EXPECT_EQ(game_GameRuleBase::kDefaultPoses[2][0], 2.0f);
    EXPECT_EQ(game_GameRuleBase::kDefaultPoses[3][1], -1.5f);
}

TEST_F(RuleBase, WithoutASequenceThePosesGoNowhere)
{
    // The rule has to find the null and return quietly. The fixture's sequence still exists,
    // though the hub no longer knows it, and shows that nothing was posted there.
    game_MainGameCommon::GetInstance()->SetSequenceManager(nullptr);
    PlainRule rule;
    rule.SetStartPosition();
    EXPECT_FALSE(sequence.IsPlayerPosePending(0));
}

TEST_F(RuleBase, CloseFinishedClearsTheFlagBeforeEnd)
{
    PlainRule rule;
    rule.MarkFinished();
    ASSERT_TRUE(rule.IsFinished());
    rule.CloseFinished();
    // 0 proves both that End ran and that the flag was cleared before it. End called first would
    // have noted 1, and End not called would leave -1.
    EXPECT_EQ(rule.finishedAtEnd, 0);
    EXPECT_FALSE(rule.IsFinished());
}

TEST_F(RuleBase, InitializeStartsTheRuleAndClearsTheHeldWords)
{
    PlainRule rule;
    // A word other than 0 beforehand makes the clearing visible. Initialize runs Start once but
    // does not begin play; that takes a separate BeginPlay.
    rule.SetHeldWord(2, 1);
    rule.Initialize();
    EXPECT_EQ(rule.starts, 1);
    EXPECT_EQ(rule.HeldWord(2), 0);
    EXPECT_FALSE(rule.IsPlaying());
    rule.BeginPlay();
    EXPECT_TRUE(rule.IsPlaying());
    rule.StopPlay();
    EXPECT_FALSE(rule.IsPlaying());
}

// The held items in the character rig: each player holds an item of the rig's item set.
class HeldItems : public ::testing::Test {
protected:
    static constexpr uint32_t kHoldsItem = 0x10000u;

    // Gives a player an item with the given action and role. Carrying (kHoldsItem) and actively
    // holding (kStatusHolding) are separate status bits, and the role goes into dodgeSpShot, cut
    // to a byte.
    void Hold(CharacterRig& rig, int32_t player, int32_t itemId, uint16_t action, bool holding, int32_t role = 0)
    {
        gameCharacter* c = rig.Character(player);
        ASSERT_NE(c, nullptr);
        // UpdateHeldItems writes 0 or 1, so 7 marks an item it left alone.
        rig.items.Add(itemId, 1).active = 7;
        c->SetStatus(kHoldsItem | (holding ? kStatusHolding : 0u));
        c->GetWork()->heldItemHandle = itemId;
        c->GetWork()->action = action;
        c->GetData()->GetParams()->dodgeSpShot = static_cast<uint8_t>(role);
    }
    // The lookup result is used without a check, so the id must be one that Hold has added to this
    // rig.
    int32_t ActiveOf(CharacterRig& rig, int32_t itemId) { return static_cast<chara_test::FakeItem*>(rig.items.FindItemById(itemId))->active; }
    void RunWith(CharacterRig& rig, PlainRule& rule, uint8_t subPhase)
    {
        // The phase comes from the rig's sequence, while characters and items are pointers set on
        // the rule. All of them belong to the rig, which must outlive the rule's update.
        rig.sequence.GetState()->subPhase = subPhase;
        rule.characters = &rig.Manager();
        rule.items = &rig.items;
        rule.UpdateHeldItems();
    }
};

TEST_F(HeldItems, DodgeballItemsAreActiveWhileHeldInPlayAndTheKeepersThrowIsLeftAlone)
{
    RigSetup setup;
    setup.gameType = kGameTypeRedorore;
    CharacterRig rig(setup);
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    // Four players, one case each: holding, carrying only, and two of role 4 in actions 193 and
    // 204, whose items the rule must skip.
    Hold(rig, 0, 11, 0, true);
    Hold(rig, 1, 12, 0, false);
    Hold(rig, 2, 13, 193, true, 4);
    Hold(rig, 3, 14, 204, true, 4);
    PlainRule rule;
    // 5 serves the word as 7 serves the item: it survives only if the rule skips this player
    // altogether.
    rule.SetHeldWord(2, 5);
    RunWith(rig, rule, kSubPlay);
    EXPECT_EQ(ActiveOf(rig, 11), 1) << "held in play";
    EXPECT_EQ(ActiveOf(rig, 12), 0) << "carried without holding";
    EXPECT_EQ(ActiveOf(rig, 13), 7) << "role 4 throwing: untouched";
    EXPECT_EQ(ActiveOf(rig, 14), 7) << "role 4 catching: untouched";
    EXPECT_EQ(rule.HeldWord(2), 5) << "and its word too";
    EXPECT_EQ(rule.HeldWord(0), 1);

    // Another role in the same actions is no keeper.
    rig.Character(2)->GetData()->GetParams()->dodgeSpShot = 3;
    // Player 2 is still in action 193, but with role 3 the exemption is gone and the item follows
    // the holding bit, from 7 to 1.
    RunWith(rig, rule, kSubPlay);
    EXPECT_EQ(ActiveOf(rig, 13), 1);
    // Outside play nothing held is active; a character in actions 46..55 takes the phase.
    rig.Character(1)->GetWork()->action = 50;
    RunWith(rig, rule, kSubResultShow);
    EXPECT_EQ(ActiveOf(rig, 11), 0);
    EXPECT_EQ(ActiveOf(rig, 12), 0);
    RunWith(rig, rule, kSubCountdown);
    EXPECT_EQ(ActiveOf(rig, 11), 1) << "the countdown is part of play";
    EXPECT_EQ(ActiveOf(rig, 12), 1) << "action 50: the phase decides";
}

TEST_F(HeldItems, InTheRaceAHeldItemRestsAndTheEatingRaceFollowsThePhase)
{
    for (const int32_t type : {kGameTypeRun, kGameTypeDidaz}) {
        RigSetup setup;
        setup.gameType = type;
        CharacterRig rig(setup);
        ASSERT_TRUE(rig.Ok()) << rig.Error();
        Hold(rig, 0, 21, 0, true);
        PlainRule rule;
        RunWith(rig, rule, kSubPlay);
        // The same held item in the same phase gives 0 in the race and 1 in the eating race. The
        // introduction below gives 0 in both, as it is not part of play.
        EXPECT_EQ(ActiveOf(rig, 21), type == kGameTypeDidaz ? 1 : 0) << type;
        RunWith(rig, rule, kSubIntroduction);
        EXPECT_EQ(ActiveOf(rig, 21), 0) << type;
        // A disabled character's item follows the phase.
        rig.Character(0)->SetEnabled(0);
        // With the character disabled, the race's rule for held items no longer applies and the
        // item goes to 1 in play for both types.
        RunWith(rig, rule, kSubPlay);
        EXPECT_EQ(ActiveOf(rig, 21), 1) << type;
    }
}

// The how-to-play panel: pages turned on its pad, fading in over 12 frames and out over 30.
class TutorialPanel : public input_test::KeyControlerTest {
protected:
    // Presses the buttons for one frame and lets the panel update, then releases them.
    void Press(RuleTutorialPanel& panel, uint16_t buttons)
    {
        // The release gets its own frame and update so that the next call counts as a new press.
        // One Press therefore costs the panel two updates, which also advance its fade.
        Pad(1, buttons);
        Frame();
        panel.Update();
        Pad(1, 0);
        Frame();
        panel.Update();
    }
};

TEST_F(TutorialPanel, OpenResetsThePanelInactive)
{
    RuleTutorialPanel panel(nullptr);
    // Every field is set to something other than its reset value, so a field that Open forgets
    // would show.
    panel.active = 1;
    panel.page = 2;
    panel.alpha = 0.5f;
    panel.closing = 1;
    panel.Open();
    EXPECT_EQ(panel.active, 0);
    EXPECT_EQ(panel.page, 0);
    EXPECT_EQ(panel.alpha, 0.0f);
    EXPECT_EQ(panel.closing, 0);
    EXPECT_EQ(panel.pageCount, 1) << "no page set: one page";
    // Open leaves the panel inactive and Update then returns without fading. Whoever opens it has
    // to set active, as the tests below do.
    panel.Update();
    EXPECT_EQ(panel.alpha, 0.0f) << "an inactive panel does nothing";
}

TEST_F(TutorialPanel, PagesTurnOnItsPadAndTheLastPageCloses)
{
    RuleTutorialPanel panel(nullptr);
    panel.Open();
    panel.active = 1;
    panel.pad = 1;
    // Set after Open, which puts the count back to 1.
    panel.pageCount = 3;
    namespace pi = plat::input;
    // The first press comes while the panel is still fading in and turns the page all the same.
    // The presses up to the other pad's turn run 0, 1, 2, 2, 1, 0, 0, stopping at both ends.
    Press(panel, pi::kPadDpadRight);
    EXPECT_EQ(panel.page, 1) << "button 10 forward";
    Press(panel, pi::kPadA);
    EXPECT_EQ(panel.page, 2) << "button 3 forward";
    Press(panel, pi::kPadDpadRight);
    EXPECT_EQ(panel.page, 2) << "button 10 stops on the last page";
    Press(panel, pi::kPadDpadLeft);
    EXPECT_EQ(panel.page, 1) << "button 9 back";
    Press(panel, pi::kPadB);
    EXPECT_EQ(panel.page, 0) << "button 4 back";
    Press(panel, pi::kPadB);
    EXPECT_EQ(panel.page, 0);
    // Another pad turns nothing.
    Pad(2, pi::kPadA);
    Frame();
    panel.Update();
    EXPECT_EQ(panel.page, 0);
    // Pad 2 is released before pad 1 goes on, so the turns that follow come from pad 1 alone.
    Pad(2, 0);
    Frame();
    // From page 0, two presses reach page 2, the last, without closing; only a press made while
    // already there closes.
    Press(panel, pi::kPadA);
    Press(panel, pi::kPadA);
    EXPECT_EQ(panel.closing, 0);
    Press(panel, pi::kPadA);
    EXPECT_EQ(panel.closing, 1) << "button 3 on the last page closes";
    // The fade out takes about 30 updates and a Press uses two, so the panel is still active here
    // and it is the closing flag that blocks the turn.
    Press(panel, pi::kPadB);
    EXPECT_EQ(panel.page, 2) << "a closing panel turns no page";
}

TEST_F(TutorialPanel, FadesInOverTwelveFramesAndOutOverThirty)
{
    RuleTutorialPanel panel(nullptr);
    panel.Open();
    panel.active = 1;
    panel.pad = 1;
    for (int32_t f = 1; f <= 11; ++f) {
        panel.Update();
        EXPECT_NEAR(panel.alpha, float(f) / 12.0f, 1e-5f) << f;
    }
    // Adding a twelfth twelve times can land a rounding error away from 1. The extra update shows
    // that alpha stops at exactly 1 and does not run past it.
    panel.Update();
    panel.Update();
    EXPECT_EQ(panel.alpha, 1.0f);
    Pad(1, plat::input::kPadA);
    Frame();
    panel.Update();
    ASSERT_EQ(panel.closing, 1) << "one page: button 3 closes";
    Pad(1, 0);
    Frame();
    // Starts at 1 because the update that set closing is counted with the fade. The limit of 100
    // ends the loop if the panel does not close.
    int32_t frames = 1;
    while (panel.active != 0 && frames < 100) {
        panel.Update();
        ++frames;
    }
    // Thirty steps of a thirtieth may leave a tiny remainder through rounding, which takes one
    // more update, so 30 and 31 both pass. Alpha must still end at exactly 0.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 31);
    EXPECT_EQ(panel.alpha, 0.0f);
    EXPECT_EQ(panel.closing, 0) << "cleared when it closed";
}

} // namespace

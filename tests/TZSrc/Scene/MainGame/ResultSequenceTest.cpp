// The result presentations on the character rig: the rig's real characters, its fake
// sequence (menu state, requests, player order), the race's result stepped by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetworkFlowStatus.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Scene/MainGame/game_GameResultBase.h"
#include "TZSrc/Scene/MainGame/game_GameRuleDidaz.h"
#include "TZSrc/Scene/MainGame/game_GameRuleRun.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/UI/Reward/RewardAcquireSequence.h"
#include "TZSrc/UI/Reward/RewardPopupController.h"
#include "support/CharacterRig.h"

namespace {

using chara_rig::CharacterRig;

// The rows the achievement tests may change. ResultWords stores each under its own row number in a
// 64-entry array, so a row added here must stay below 64, and a test that counts into an unlisted
// row leaves its count behind.
constexpr int32_t kAchievementRows[] = {15, 16, 17, 18, 20, 21, 22, 23, 24, 25};

// Reports a session in progress on every query. Installed together with FakeControl, it makes
// LocalPlayer take the player from the member slot.
class FakeFlow : public INetworkFlowStatus {
public:
    bool IsInProgress() override { return true; }
};

class FakeControl : public GAME_CNetworkCtrl {
public:
    // The slot counts from one: LocalPlayer turns 1 to 4 into players 0 to 3 and gives -1 for 0
    // and for 5 to 7.
    int32_t GetOwnMemberSlot() const override { return member; }
    int32_t member = 0;
};

// Every word the presentations read or write, put back when the test ends.
class ResultWords {
public:
    // Copies the shared words before a test changes them. They live in singletons and globals, so
    // a value left behind would reach the next test in the same process.
    ResultWords()
    {
        GameState* state = GetGameState();
        match_ = state->match;
        event_ = state->currentEvent;
        // Tests here write the rules of event 0 and no other, so one entry is enough. A test that
        // sets another event's rules has to save that entry too.
        rules_ = state->eventRules[0];
        pad_ = GetPausePad();
        gameType_ = game_MainGameCommon::GetInstance()->GetMatchGameType();
        basket_ = BasketPodiumTables();
        for (int32_t n : kAchievementRows)
            achievements_[n] = CSaveDataManager::GetInstance()->GetAchievementProgress(n);
        flag_ = state->GetPlayerChara(0)->flag;
    }
    ~ResultWords()
    {
        GameState* state = GetGameState();
        state->match = match_;
        state->currentEvent = event_;
        state->eventRules[0] = rules_;
        state->GetPlayerChara(0)->flag = flag_;
        SetPausePad(pad_);
        game_MainGameCommon::GetInstance()->SetGameType(gameType_);
        BasketPodiumTables() = basket_;
        for (int32_t n : kAchievementRows)
            CSaveDataManager::GetInstance()->SetAchievementProgress(n, achievements_[n]);
        // The online test installs fakes that are locals of its body. They are gone by the time
        // this runs, so the pointers have to be dropped before another test asks for the network
        // state.
        SetNetworkFlowStatus(nullptr);
        SetNetworkCtrl(nullptr);
    }

private:
    GameMatchWords match_{};
    GameEventRules rules_{};
    int32_t event_ = 0;
    int32_t pad_ = -1;
    int32_t gameType_ = 0;
    ResultPodiumTables basket_{};
    // Indexed by the row number itself, not by the position in kAchievementRows; entries of
    // unlisted rows stay zero and are not written back.
    int32_t achievements_[64] = {};
    uint8_t flag_ = 0;
};

// Gives each test a first event of game type 1 with default rule values, no second event and
// player 0 as sole leader. Tests then change single words and either call one method of the
// presentation or step it with Update.
class ResultSequence : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, which would otherwise
        // dereference characters the rig could not make.
        ASSERT_TRUE(rig_.Ok()) << rig_.Error();
        GameState* state = GetGameState();
        state->match.matchFormat = 0;
        state->match.singlePlayerResult = 0;
        state->match.onlineResult = 0;
        state->currentEvent = 0;
        // The rule values below are the defaults of this same type. CountAchievements counts row
        // 20 under unchanged rules, so type and values have to agree.
        state->eventRules[0].gameTypes[0] = 1;
        for (int32_t n = 0; n < GameState::kRuleCount; ++n)
            state->eventRules[0].rules[0][n] = GameState::GetDefaultMatchRule(1, n);
        // A value of -1 means that no event follows. With a playable type here the result menu
        // would be closed as soon as it opened.
        state->eventRules[0].gameTypes[1] = -1;
        Ranks(0, 1, 2, 3);
    }
    // Ranks count from zero and equal numbers are a tie, so Ranks(0, 2, 0, 3) makes players 0 and
    // 2 joint leaders. The values go straight to the characters and no score is involved.
    void Ranks(int32_t a, int32_t b, int32_t c, int32_t d)
    {
        const int32_t ranks[4] = {a, b, c, d};
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
            rig_.Character(i)->SetRank(ranks[i]);
    }
    // A give-up is two words together: the sequence's menu state and the pad that holds the pause.
    // It stays in force for the rest of the test, so a case that needs a normal finish must come
    // before it.
    void GiveUp(int32_t player)
    {
        rig_.sequence.menuState = 1;
        SetPausePad(player);
    }
    // The action each player has pending (-1 none), taken.
    std::vector<int32_t> Actions()
    {
        // Taking an action clears it. Tests therefore call this once and drop the result before
        // the step they check, so that older requests do not show up in the comparison.
        std::vector<int32_t> out;
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
            out.push_back(rig_.sequence.IsPlayerActionPending(i) ? rig_.sequence.TakePlayerAction(i) : -1);
        return out;
    }
    std::vector<int32_t> Winners(game_GameResultBase& result)
    {
        // The array starts uninitialised, so GetWinners has to write all four flags, zeros
        // included.
        int32_t flags[4];
        result.GetWinners(flags);
        return std::vector<int32_t>(std::begin(flags), std::end(flags));
    }

    // Declared before the rig on purpose: members are built in order and destroyed in reverse, so
    // the words are saved before the rig is set up and restored after it is gone.
    ResultWords words_;
    CharacterRig rig_;
    game_RunResultSequence result_;
};

TEST_F(ResultSequence, AGiveUpMakesTheMenuPlayerTheOnlyWinnerShownAloneWithAction100)
{
    // SetUp left player 0 at rank 0, so a flag on player 2 alone shows that the give-up outweighs
    // the ranks.
    GiveUp(2);
    EXPECT_EQ(Winners(result_), (std::vector<int32_t>{0, 0, 1, 0}));
    EXPECT_EQ(result_.GetWinnerCount(), 1);
    result_.ShowFinishers();
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        EXPECT_EQ(rig_.Character(i)->IsEnabled() != 0, i == 2) << i;
    // Empties the pending actions, so that the 100 below can come from PoseFinishers alone.
    Actions();
    result_.PoseFinishers();
    EXPECT_EQ(Actions(), (std::vector<int32_t>{-1, -1, 100, -1}));
}

TEST_F(ResultSequence, ATieForFirstWithFormatWordTwoFlagsEveryTiedPlayer)
{
    // Format word 2 wins over the single player's result: with that word alone player 0 would be
    // flagged at rank 2, yet here the two players of rank 0 are.
    GetGameState()->match.matchFormat = 2;
    GetGameState()->match.singlePlayerResult = 1;
    Ranks(2, 0, 0, 3);
    EXPECT_EQ(Winners(result_), (std::vector<int32_t>{0, 1, 1, 0}));
    Actions();
    result_.PoseFinishers();
    // The tied leaders get 104 here, where an ordinary finish gives its winners 102; the others
    // get 98 in both.
    EXPECT_EQ(Actions(), (std::vector<int32_t>{98, 104, 104, 98}));
    result_.ShowFinishers();
    EXPECT_FALSE(rig_.Character(0)->IsEnabled());
    EXPECT_TRUE(rig_.Character(1)->IsEnabled());
}

TEST_F(ResultSequence, TheSinglePlayerResultFlagsTheFirstPlayerAndTheTiedLeadersWithIt)
{
    // With this word player 0 is flagged at any rank. A leader is flagged beside it when player 0
    // shares rank 0: ranks 1, 0, 2, 3 flag player 0 alone and not the leader, ranks 0, 2, 0, 3
    // flag players 0 and 2.
    GetGameState()->match.singlePlayerResult = 1;
    Ranks(1, 0, 2, 3);
    EXPECT_EQ(Winners(result_), (std::vector<int32_t>{1, 0, 0, 0}));
    Ranks(0, 2, 0, 3);
    EXPECT_EQ(Winners(result_), (std::vector<int32_t>{1, 0, 1, 0}));
    // Without the word the flags follow rank 0 alone, so players 1 and 3 are flagged and player 0
    // is not.
    GetGameState()->match.singlePlayerResult = 0;
    Ranks(1, 0, 2, 0);
    EXPECT_EQ(Winners(result_), (std::vector<int32_t>{0, 1, 0, 1}));
    Actions();
    result_.PoseFinishers();
    EXPECT_EQ(Actions(), (std::vector<int32_t>{98, 102, 98, 102}));
}

TEST_F(ResultSequence, SkippingTwiceJumpsToThePausePointThenToTheEnd)
{
    // Reset comes before active is set, as in the other stepped tests here; Update does nothing
    // while active is zero.
    result_.ResetResult();
    result_.active = 1;
    for (int32_t f = 0; f < 20; ++f)
        result_.Update();
    EXPECT_EQ(result_.step, 20u);
    // From step 20 the skip lands on 93, not at the end, so the final poses are still to come: two
    // updates later finalPosesShown is 1.
    result_.Skip();
    EXPECT_EQ(result_.step, 93u);
    // Inside the line-up window a skip is ignored.
    result_.Skip();
    EXPECT_EQ(result_.step, 93u);
    result_.Update();
    result_.Update();
    EXPECT_EQ(result_.step, 95u);
    EXPECT_EQ(result_.finalPosesShown, 1);
    result_.Skip();
    EXPECT_EQ(result_.step, 95u);
    // Step 95 still ignores a skip; this update moves to 96, the first step checked here from
    // which the second jump goes through.
    result_.Update();
    result_.Skip();
    EXPECT_EQ(result_.step, 142u);
    EXPECT_EQ(result_.stage, 2);
    // The jump to 142 set stage 2, but the next update takes the stage back to 1 at step 143. Code
    // that watches for stage 2 must expect it to be left again after a skip.
    result_.Update();
    EXPECT_EQ(result_.stage, 1);
    result_.Update();
    result_.Skip();  // step 144: the end
    EXPECT_EQ(result_.step, 172u);
    EXPECT_EQ(result_.stage, 2);
    result_.Skip();
    EXPECT_EQ(result_.step, 172u);
}

TEST_F(ResultSequence, SkipsInsideTheListedWindowsAreIgnored)
{
    result_.ResetResult();
    result_.active = 1;
    // Sample steps at which a skip must not move the presentation. The step is written directly,
    // without updates, so this checks the decision in Skip alone; the stage goes back to 0 each
    // time so that no round depends on the one before.
    for (uint64_t window : {0u, 1u, 2u, 60u, 61u, 69u, 70u}) {
        result_.step = window;
        result_.stage = 0;
        result_.Skip();
        EXPECT_EQ(result_.step, window);
    }
    // Skips from 96 and 144 jump ahead, but 118 and 143 lie in windows of their own and hold. Step
    // 172 is where the last jump lands, so there is nothing left to skip.
    result_.step = 118;
    result_.Skip();
    EXPECT_EQ(result_.step, 118u);
    result_.step = 143;
    result_.Skip();
    EXPECT_EQ(result_.step, 143u);
    result_.step = 172;
    result_.Skip();
    EXPECT_EQ(result_.step, 172u);
}

TEST_F(ResultSequence, TheRaceResultRunsToStageTwoAndPlacesThePodiumByRank)
{
    Ranks(0, 2, 0, 3);
    result_.ResetResult();
    Actions();
    result_.Update();
    EXPECT_EQ(result_.step, 0u) << "nothing while inactive";
    result_.active = 1;
    result_.Update();
    // The first active update asks all four players for the same action, winners and others alike.
    EXPECT_EQ(Actions(), (std::vector<int32_t>{2, 2, 2, 2}));
    // Two winners: -0.25, -2.75, -2.75, -5.25 by rank and earlier players of that rank.
    EXPECT_FLOAT_EQ(result_.podiumSlotX[0], -0.25f);
    EXPECT_FLOAT_EQ(result_.podiumSlotX[2], -2.75f);
    EXPECT_FLOAT_EQ(result_.podiumSlotX[1], -2.75f);
    EXPECT_FLOAT_EQ(result_.podiumSlotX[3], -5.25f);
    // This gives 1.6 - 3.6 = -2.0. Player 3 also has rank 3, so the value alone does not tell
    // which of the two numbers scales it.
    EXPECT_FLOAT_EQ(result_.podiumZ[3], 1.6f - 1.2f * 3.0f);
    // Counting starts at 1 because one active update has already run; after this loop 61 have been
    // made, and the two winners have action 15 pending.
    for (int32_t f = 1; f < 61; ++f)
        result_.Update();
    EXPECT_EQ(Actions(), (std::vector<int32_t>{15, -1, 15, -1}));
    // The bound keeps a presentation that never reaches stage 2 from hanging the test; the stage
    // check after the loop then fails instead.
    for (int32_t f = 0; f < 200 && result_.stage != 2; ++f)
        result_.Update();
    EXPECT_EQ(result_.stage, 2);
    // Played without skips, the last update leaves the step at 173, one past the 172 that Skip
    // jumps to.
    EXPECT_EQ(result_.step, 173u);
    // The line-up: winners at their podium x, the others 3 x (3 - slot).
    EXPECT_FLOAT_EQ(result_.lineUp[0][0], -0.25f);
    EXPECT_FLOAT_EQ(result_.lineUp[1][0], 6.0f);
    EXPECT_FLOAT_EQ(result_.lineUp[3][0], 0.0f);
}

TEST_F(ResultSequence, BasketPodiumTablesKeepTheirContentsWithOneWinnerAndFollowTheOrderWithTwo)
{
    // Values that the update would not produce itself, so any write to the table shows up in the
    // comparison.
    BasketPodiumTables() = ResultPodiumTables{{7.0f, 5.0f, 3.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}};
    Ranks(1, 0, 2, 3);
    UpdatePodiumTables(BasketPodiumTables(), true);
    EXPECT_EQ(std::vector<float>(std::begin(BasketPodiumTables().x), std::end(BasketPodiumTables().x)),
              (std::vector<float>{7.0f, 5.0f, 3.0f, 1.0f}));
    // Two winners in player-order entries 0 and 1: slots 2 and 0.
    Ranks(0, 1, 0, 3);
    MainGameSequenceState* state = rig_.sequence.GetState();
    // The first two entries name the winners' slots in podium order. Player 2 takes the first
    // place and player 0 the second, although player 0 has the lower slot.
    state->playerOrder[0] = 2;
    state->playerOrder[1] = 0;
    UpdatePodiumTables(BasketPodiumTables(), true);
    const ResultPodiumTables& t = BasketPodiumTables();
    // Each place adds 2.5 to x and takes 1.2 from z: slot 2 at -1.0 and 1.6, slot 0 at 1.5 and
    // 0.4, slot 1 at 4.0 and -0.8. Slot 3 ends up with the first place's values again.
    EXPECT_FLOAT_EQ(t.x[2], -1.0f);
    EXPECT_FLOAT_EQ(t.z[2], 1.6f);
    EXPECT_FLOAT_EQ(t.x[0], 1.5f);
    EXPECT_FLOAT_EQ(t.z[0], 0.4f);
    EXPECT_FLOAT_EQ(t.x[1], 4.0f);
    EXPECT_FLOAT_EQ(t.z[1], -0.8f);
    EXPECT_FLOAT_EQ(t.x[3], -1.0f);
    EXPECT_FLOAT_EQ(t.z[3], 1.6f);
    state->playerOrder[0] = state->playerOrder[1] = 0;
    // A give-up keeps them too.
    GiveUp(1);
    // The ranks still hold two leaders, so without the give-up this update would replace the 9.
    BasketPodiumTables().x[0] = 9.0f;
    UpdatePodiumTables(BasketPodiumTables(), true);
    EXPECT_FLOAT_EQ(BasketPodiumTables().x[0], 9.0f);
}

TEST_F(ResultSequence, AWinningLocalPlayerCountsItsAchievements)
{
    CSaveDataManager* save = CSaveDataManager::GetInstance();
    for (int32_t n : kAchievementRows)
        save->SetAchievementProgress(n, 0);
    GetGameState()->GetPlayerChara(GetGameState()->GetMainPlayer())->flag = 1;
    // Everyone is put at rank 1 first and the main player then raised to 0, which makes it the
    // sole winner whichever slot it has.
    Ranks(1, 1, 1, 1);
    rig_.Character(GetGameState()->GetMainPlayer())->SetRank(0);
    result_.CountAchievements(16, 15, 20, 21, 4);
    EXPECT_EQ(save->GetAchievementProgress(16), 1);
    EXPECT_EQ(save->GetAchievementProgress(15), 1);
    // A changed rule value: no score counters.
    save->SetAchievementProgress(16, 0);
    // Rows 16 and 20 go back to zero so that the second call is judged by itself.
    save->SetAchievementProgress(20, 0);
    // SetUp wrote the default values, so adding one to the first makes the rules differ. The win
    // in row 16 is still counted, while row 20 stays at zero.
    GetGameState()->eventRules[0].rules[0][0] += 1;
    result_.CountAchievements(16, 15, 20, 21, 4);
    EXPECT_EQ(save->GetAchievementProgress(16), 1);
    EXPECT_EQ(save->GetAchievementProgress(20), 0);
}

// The closing steps on the HUD: the result word with the achievements, then the winners'
// marks (the first word by the first winner's rank, and the count) and the result board;
// after a give-up the board opens without marks.
TEST_F(ResultSequence, TheClosingStepsMarkTheWinnersAndOpenTheBoard)
{
    chara_test::FakeHud& hud = rig_.hud;
    using Marks = std::vector<std::pair<int32_t, int32_t>>;
    // Plays one presentation from reset to stage 2 and checks what it did to the HUD. The fake HUD
    // is shared by all three cases, so its counters are cleared first; otherwise the second board
    // would be counted on top of the first.
    auto play = [&](game_GameResultBase& result) {
        hud.resultWords = hud.boardsOpened = 0;
        hud.winnerMarks.clear();
        result.ResetResult();
        result.active = 1;
        for (int32_t f = 0; f < 300 && result.stage != 2; ++f)
            result.Update();
        EXPECT_EQ(result.stage, 2);
        EXPECT_EQ(hud.resultWords, 1);
        EXPECT_EQ(hud.boardsOpened, 1);
    };
    {
        SCOPED_TRACE("race, two winners of rank 0");
        Ranks(0, 2, 0, 3);
        play(result_);
        // The pair is the mark word and the number of winners: rank 0 gives 28, and players 0 and
        // 2 make two.
        EXPECT_EQ(hud.winnerMarks, (Marks{{28, 2}}));
    }
    {
        SCOPED_TRACE("basketball, the single player's result at rank 2");
        // Player 0 is the flagged winner at rank 2, so the word is 38 with a count of one,
        // although player 1 leads by rank.
        GetGameState()->match.singlePlayerResult = 1;
        Ranks(2, 0, 1, 3);
        game_BasketResultSequence basket;
        play(basket);
        EXPECT_EQ(hud.winnerMarks, (Marks{{38, 1}}));
        GetGameState()->match.singlePlayerResult = 0;
    }
    {
        SCOPED_TRACE("dodgeball after a give-up");
        // This case has to stay last, because nothing in the test takes the give-up back.
        GiveUp(1);
        game_RedororeResultSequence dodge;
        play(dodge);
        EXPECT_TRUE(hud.winnerMarks.empty());
    }
    // With the cases above, ranks 0 to 3 map to 28, 36, 38 and 40. The steps are uneven, so the
    // word cannot be worked out from the rank by a fixed increment.
    EXPECT_EQ(game_GameResultBase::WinnerMarkWord(1), 36);
    EXPECT_EQ(game_GameResultBase::WinnerMarkWord(3), 40);
    EXPECT_EQ(game_GameResultBase::WinnerMarkWord(7), 28) << "a rank outside 0..3 marks as the first";
}

TEST_F(ResultSequence, OnlineOnlyMembersOneToFourGiveTheLocalPlayer)
{
    FakeFlow flow;
    FakeControl control;
    SetNetworkFlowStatus(&flow);
    SetNetworkCtrl(&control);
    // Indexed by the member slot; -1 means that no local player takes part.
    const int32_t expected[] = {-1, 0, 1, 2, 3, -1, -1, -1};
    for (int32_t member = 0; member < 8; ++member) {
        control.member = member;
        EXPECT_EQ(game_GameResultBase::LocalPlayer(), expected[member]) << member;
    }
    CSaveDataManager* save = CSaveDataManager::GetInstance();
    save->SetAchievementProgress(16, 0);
    Ranks(0, 1, 2, 3);
    // Player 0 has won, but member 0 gives no local player, so there is nobody to count the win
    // for. With member 1 the same ranks count it once.
    control.member = 0;
    result_.CountAchievements(16, 15, 20, 21, 4);
    EXPECT_EQ(save->GetAchievementProgress(16), 0);
    control.member = 1;
    result_.CountAchievements(16, 15, 20, 21, 4);
    EXPECT_EQ(save->GetAchievementProgress(16), 1);
}

// The amounts are the match formula's for the best rank: a one-type Basket match pays its
// row's second place; a match without a match style pays nothing.
TEST_F(ResultSequence, TheRewardAsksForTheFormulasAmountsOfTheBestRankOnce)
{
    GameState* state = GetGameState();
    state->match.seriesKind = 1;
    game_MainGameCommon::GetInstance()->SetGameType(3);
    // The best rank is 1 and belongs to player 1, so the amounts are the second place's although
    // nobody holds rank 0.
    Ranks(2, 1, 3, 3);
    result_.ResetResult();
    result_.StartReward();
    EXPECT_EQ(result_.rewardRunning, 1);
    EXPECT_EQ(result_.rewardMoney, 500);
    EXPECT_EQ(result_.rewardFans, 250);
    ASSERT_EQ(result_.reward->GetRequests().size(), 1u);
    EXPECT_STREQ(result_.reward->GetRequests()[0].title, "Common_CompetitionClear");
    ASSERT_EQ(result_.reward->GetRequests()[0].items.size(), 2u);
    // The fans are the first item and the money the second, the reverse of the order in which the
    // two totals are checked above.
    EXPECT_EQ(result_.reward->GetRequests()[0].items[0].amount, 250);
    EXPECT_EQ(result_.reward->GetRequests()[0].items[1].amount, 500);
    // A reward already running is not asked for again, so calling this repeatedly cannot pay
    // twice. ResetResult is what lets the later cases start a new one.
    result_.StartReward();
    EXPECT_EQ(result_.reward->GetRequests().size(), 1u);

    // The series of all four pays its own row whatever the game type.
    state->match.seriesKind = 2;
    result_.ResetResult();
    result_.StartReward();
    EXPECT_EQ(result_.rewardMoney, 2700);
    EXPECT_EQ(result_.rewardFans, 1350);
    state->match.seriesKind = 0;
    result_.ResetResult();
    result_.StartReward();
    EXPECT_EQ(result_.rewardMoney, 0);
    EXPECT_EQ(result_.rewardFans, 0);
}

// No menu maker is installed, so there is no answer to wait for: a single StepReward marks the
// menu as shown, finishes the result and stops the reward.
TEST_F(ResultSequence, WithoutAMenuTheResultFinishesOnceTheRewardIsIdle)
{
    result_.ResetResult();
    result_.rewardRunning = 1;  // nothing queued: the reward sequence is idle at once
    result_.StepReward();
    EXPECT_EQ(result_.menuShown, 1);
    EXPECT_EQ(result_.finished, 1);
    EXPECT_EQ(result_.rewardRunning, 0);
}

// A result menu the test answers; it records the modes it was set to.
struct ScriptedResultMenu : game_ResultMenu {
    // Static because the presentation gets the menu from the maker as a unique_ptr and the test
    // keeps no pointer to it. All instances share the record, so it has to be cleared between
    // cases.
    static inline std::vector<int32_t> modes;
    // A value of -1 stands for no answer yet; the menu test uses 3 to end the wait.
    static inline int32_t answer = -1;
    void SetMode(int32_t mode) override { modes.push_back(mode); }
    int32_t GetAnswer() const override { return answer; }
};

TEST_F(ResultSequence, TheMenuStaysUpUntilAnsweredUnlessAnotherEventFollows)
{
    SetResultMenuMaker([]() -> std::unique_ptr<game_ResultMenu> { return std::make_unique<ScriptedResultMenu>(); });
    // Types 0 and -1 both count as no further event and leave the menu waiting; type 2 is an event
    // that follows, so the result finishes at once.
    const struct {
        int32_t nextType;
        bool finishedAtOnce;
    } cases[] = {{0, false}, {-1, false}, {2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("next event's game type " + std::to_string(c.nextType));
        GetGameState()->eventRules[0].gameTypes[1] = c.nextType;
        ScriptedResultMenu::modes.clear();
        ScriptedResultMenu::answer = -1;
        result_.ResetResult();
        result_.rewardRunning = 1;  // nothing queued: the reward sequence is idle at once
        result_.StepReward();
        EXPECT_EQ(result_.menuShown, 1);
        EXPECT_EQ(result_.finished, c.finishedAtOnce ? 1 : 0);
        // Mode 1 puts the menu up. When another event follows, mode 0 comes right after it in the
        // same StepReward.
        const std::vector<int32_t> modes = c.finishedAtOnce ? std::vector<int32_t>{1, 0} : std::vector<int32_t>{1};
        EXPECT_EQ(ScriptedResultMenu::modes, modes);
        if (!c.finishedAtOnce) {
            result_.StepMenu();
            EXPECT_EQ(result_.finished, 0) << "no answer yet";
            ScriptedResultMenu::answer = 3;
            result_.StepMenu();
            EXPECT_EQ(result_.finished, 1);
        }
    }
    // The maker is global, so it is removed here; otherwise a later presentation would get a menu
    // that waits for this struct's answer.
    SetResultMenuMaker(nullptr);
}

// Once a presentation is over (stage 2) and its reward runs, the eating race shows the reward
// popup 50 to the left of its place and the other presentations put it back in place; before
// that, no presentation moves it.
TEST_F(ResultSequence, OnlyTheEatingRaceMovesItsRewardPopupAndOnlyOnceThePresentationIsOver)
{
    // A menu that never answers keeps the reward running.
    struct MenuScope {
        MenuScope()
        {
            ScriptedResultMenu::answer = -1;
            SetResultMenuMaker([]() -> std::unique_ptr<game_ResultMenu> { return std::make_unique<ScriptedResultMenu>(); });
        }
        // A failed ASSERT returns from the test body early. Doing the cleanup in a destructor
        // removes the maker on that path too.
        ~MenuScope()
        {
            SetResultMenuMaker(nullptr);
            ScriptedResultMenu::modes.clear();
        }
    } menus;
    // Declared after the menu scope, so the presentations are destroyed while the maker is still
    // installed.
    game_RunResultSequence run;
    game_BasketResultSequence basket;
    game_RedororeResultSequence redorore;
    game_DidazResultSequence didaz;
    const struct {
        const char* name;
        game_GameResultBase* result;
        float x;
    } cases[] = {{"race", &run, 0.0f}, {"basket", &basket, 0.0f}, {"dodgeball", &redorore, 0.0f},
                 {"eating race", &didaz, -50.0f}};
    for (const auto& c : cases) {
        for (int32_t stage : {1, 2}) {
            SCOPED_TRACE(std::string(c.name) + ", stage " + std::to_string(stage));
            game_GameResultBase& result = *c.result;
            result.ResetResult();
            result.active = 1;
            result.step = 40;
            result.stage = stage;
            result.rewardRunning = 1;
            auto* popup = dynamic_cast<Scene::Common::UI::RewardPopupController*>(&result.reward->GetPopup());
            ASSERT_NE(popup, nullptr);
            // An offset of 7 is neither the 0 nor the -50 a presentation may write, so finding it
            // unchanged proves that nothing was written.
            popup->SetPlacementOffset(7.0f, 7.0f);
            result.Update();
            // The offset check below needs the reward to be still running after the update, which
            // the unanswered menu ensures.
            ASSERT_EQ(result.rewardRunning, 1);
            EXPECT_FLOAT_EQ(popup->GetPlacementOffsetX(), stage == 2 ? c.x : 7.0f);
            EXPECT_FLOAT_EQ(popup->GetPlacementOffsetY(), stage == 2 ? 0.0f : 7.0f);
            // Without a reward running nothing is written.
            result.rewardRunning = 0;
            popup->SetPlacementOffset(7.0f, 7.0f);
            result.Update();
            EXPECT_FLOAT_EQ(popup->GetPlacementOffsetX(), 7.0f);
        }
    }
}

}  // namespace

namespace {

// The real sequence and the race's own rule in the match rig: every runner arrives at once,
// A is pressed now and then; the race runs its sections, its last stretch and its result
// presentation to the end, and the result hand-over finishes the match.
struct RigRace {
    bool active = false;
    // The highest stage seen on any frame; -1 if the race's rule was never found.
    int32_t bestStage = -1;
    int32_t finished = 0;
    int32_t rewardRunning = 0;
    std::string where;
};

RigRace RunRigRace(int32_t seriesKind)
{
    RigRace out;
    // Written to the shared match words and not put back here; the caller holds a ResultWords for
    // that.
    GetGameState()->match.seriesKind = seriesKind;
    chara_rig::RigSetup setup;
    setup.gameType = kGameTypeRun;
    setup.matchFrame = true;
    setup.realSequence = true;
    CharacterRig rig(setup);
    EXPECT_TRUE(rig.Ok()) << rig.Error();
    if (!rig.Ok())
        return out;
    // The arrival bit is set again through the hook instead of once, so runners whose bit is
    // cleared between sections arrive in the next one as well.
    rig.AddFrameHook([](CharacterRig& r, int32_t) {
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
            if (gameCharacter* c = r.Character(i))
                c->SetStatus(kStatusRunSpecial);
    });
    std::string input;
    // Two script lines for every 40 frames, a press and its release one frame later: "1 0 a", "2
    // 0", then "41 0 a", "42 0", and so on up to the frame limit of the loop below.
    for (int32_t f = 1; f < 6000; f += 40)
        input += std::to_string(f) + " 0 a\n" + std::to_string(f + 1) + " 0\n";
    EXPECT_TRUE(rig.SetInputScript(input)) << rig.Error();
    const MainGameSequenceState& state = *rig.MatchSequence()->GetState();
    for (int32_t f = 0; f < 6000 && state.finished == 0; ++f) {
        rig.Step();
        // The rule is looked up again after every step, not kept from before. A missing rule or
        // one of another type ends the loop, and the finished check in the test then reports where
        // it stopped.
        const auto* rule = dynamic_cast<const game_GameRuleRun*>(state.rule);
        if (rule == nullptr)
            break;
        // The maximum is kept because the stage can change again before the match finishes, so its
        // value on the last frame might not show that 2 was reached.
        out.bestStage = std::max(out.bestStage, rule->result.stage);
        out.active = out.active || rule->result.active != 0;
        out.rewardRunning = std::max(out.rewardRunning, rule->result.rewardRunning);
    }
    out.finished = state.finished;
    // Copied into text while the rig still exists; the state belongs to the rig, which is
    // destroyed on return.
    out.where = "sub-phase " + std::to_string(state.subPhase) + " hand-over " + std::to_string(state.resultState);
    return out;
}

TEST(ResultSequenceRig, ARaceThatEndsReachesItsResultAndLeaves)
{
    ResultWords words;
    const RigRace race = RunRigRace(0);
    EXPECT_TRUE(race.active);
    EXPECT_EQ(race.bestStage, 2);
    EXPECT_EQ(race.rewardRunning, 0) << "no reward outside a series";
    EXPECT_EQ(race.finished, 1) << race.where;
}

}  // namespace

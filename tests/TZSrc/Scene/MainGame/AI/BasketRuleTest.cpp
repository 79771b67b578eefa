// The basketball's computer players: the two rule files, the points of an entry, the
// candidates, the scoring pass over the situations, reactions and biases, and the modes
// (on the character rig, whose fake sequence holds the ball).
#include <gtest/gtest.h>

#include <set>

#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/AI/AITestSupport.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Basket.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/BasketGimmickKinds.h"
#include "TZSrc/Stage/GimmickPatternManager.h"
#include "TZSrc/Stage/RunStageObjectKinds.h"
#include "TZSrc/Stage/StageGimmickKinds.h"
#include "TZSrc/Stage/StageObjectSet.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Stage/game_StageObjectHyperShout.h"
#include "support/CharacterRig.h"

using ai_test::AIPackageScope;
using ai_test::TestBall;

namespace {

// Builds one JSON object for the mode point file: the given fields first, then the four situation
// keys. The comma is written only when there are fields, so an empty string still gives valid
// JSON. The default names all four keys because an entry that lacks some of them is refused as
// malformed.
std::string Entry(const std::string& fields, const std::string& situations = R"("Situation1": "IsMyBall",
    "Situation2": "", "Situation3": "", "Situation4": "")")
{
    return "{" + fields + (fields.empty() ? "" : ", ") + situations + "}";
}

TEST(BasketRuleFiles, ReadsModePointsAndInterruptsSkippingUnknownModes)
{
    // Four entries go in and two come out: "Dance" names no mode and the third entry has no
    // ListType, so JumpShoot lands at index 0 and Feint at index 1. The text after the closing
    // bracket must not stop the reading.
    const std::string points =
        "[" + Entry(R"("ListType": "JumpShoot", "PremiseListType": "Dance", "IsReaction": "0", "PointMax": "9",
                      "PointType": "Linear")") +
        ", " + Entry(R"("ListType": "Dance", "PointType": "Equal")") + ", " + Entry(R"("PointType": "Equal")") + ", " +
        Entry(R"("ListType": "Feint", "PremiseListType": "Wait", "IsReaction": "", "PointMin": "7",
              "PointLimit": "3", "PointType": "Other")",
              R"("Situation1": "Stamina", "Situation2": "IsGoalArea", "Situation3": "Nothing", "Situation4": "")") +
        "]\r\n\r\nnotes";
    // The third interrupt names None as its mode and is dropped like an unknown one, which leaves
    // two. The ZZZ behind the bracket is ignored in the same way as the notes of the other file.
    AIPackageScope package(
        {{"Basket_ModePoint.json", points},
         {"Basket_Interrupt.json",
          R"([{"ListType": "Skill", "AILevel": "G2", "InterruptType": "Select", "BiasType": "Frame",
               "BiasFrame": "30", "BiasValue": "-5"},
              {"ListType": "Wait", "AILevel": "XX", "InterruptType": "Other", "BiasType": "Other"},
              {"ListType": "None", "AILevel": "G1", "InterruptType": "Select", "BiasType": "Frame"}]ZZZ)"}});
    ASSERT_TRUE(package.ok);
    game_AIRule_Basket rule;
    rule.LoadRuleData();
    const auto& m = rule.GetModePoints();
    ASSERT_EQ(m.size(), 2u) << "an unknown and a missing ListType are skipped";
    EXPECT_EQ(m[0].listType, kBasketJumpShoot);
    EXPECT_EQ(m[0].premiseListType, kBasketModeNone) << "a premise naming no mode is none";
    EXPECT_EQ(m[0].isReaction, 1) << "the text 0 still marks a reaction";
    EXPECT_EQ(m[0].situations[0], kBasketIsMyBall);
    EXPECT_EQ(m[0].situations[1], kBasketNoSituation);
    EXPECT_EQ(m[0].pointMin, 0) << "PointMin absent keeps 0";
    EXPECT_EQ(m[0].pointMax, 9);
    EXPECT_EQ(m[0].pointLimit, -1) << "PointLimit absent gives -1";
    EXPECT_EQ(m[0].pointType, kBasketLinear);
    EXPECT_EQ(m[1].listType, kBasketFeint);
    EXPECT_EQ(m[1].premiseListType, kBasketWait);
    EXPECT_EQ(m[1].isReaction, 0) << "an empty IsReaction is none";
    EXPECT_EQ(m[1].situations[0], kBasketStamina);
    EXPECT_EQ(m[1].situations[1], kBasketIsGoalArea);
    EXPECT_EQ(m[1].situations[2], kBasketNoSituation);
    EXPECT_EQ(m[1].pointLimit, 3);
    EXPECT_EQ(m[1].pointType, kBasketEqual) << "an unknown point type is Equal";
    const auto& i = rule.GetInterrupts();
    ASSERT_EQ(i.size(), 2u);
    EXPECT_EQ(i[0].listType, kBasketSkill);
    // G2 is stored as the number 2, while XX, which names no level, is stored as 0.
    EXPECT_EQ(i[0].aiLevel, 2);
    EXPECT_EQ(i[0].interruptType, 0);
    EXPECT_EQ(i[0].biasType, 0);
    EXPECT_EQ(i[0].biasFrame, 30);
    EXPECT_EQ(i[0].biasValue, -5);
    EXPECT_EQ(i[1].aiLevel, 0);
    EXPECT_EQ(i[1].interruptType, 1) << "names no interrupt: never starts a bias";
    EXPECT_EQ(i[1].biasType, 1);
    // This entry has no BiasValue, and an absent one is read as -1, not 0.
    EXPECT_EQ(i[1].biasValue, -1);
}

TEST(BasketRuleFiles, MalformedFilesRaiseNamingTheFile)
{
    // Each case breaks one rule of the format: missing Situation3 and Situation4, a missing
    // PointType, a number where text is expected (ListType, then PointMin), an array that is never
    // closed, a missing AILevel, a missing InterruptType and an InterruptType given as a number.
    const struct {
        const char* file;
        std::string text;
    } cases[] = {
        {"Basket_ModePoint.json", R"([{"ListType": "Wait", "Situation1": "", "Situation2": "", "PointType": "Equal"}])"},
        {"Basket_ModePoint.json", "[" + Entry(R"("ListType": "Wait")") + "]"},
        {"Basket_ModePoint.json", "[" + Entry(R"("ListType": 3, "PointType": "Equal")") + "]"},
        {"Basket_ModePoint.json", "[" + Entry(R"("ListType": "Wait", "PointType": "Equal", "PointMin": 4)") + "]"},
        {"Basket_ModePoint.json", "[{\"ListType\": \"Wait\""},
        {"Basket_Interrupt.json", R"([{"ListType": "Wait", "InterruptType": "Select", "BiasType": "Frame"}])"},
        {"Basket_Interrupt.json", R"([{"ListType": "Wait", "AILevel": "OP", "BiasType": "Frame"}])"},
        {"Basket_Interrupt.json", R"([{"ListType": "Wait", "AILevel": "OP", "InterruptType": 0, "BiasType": "Frame"}])"},
    };
    // A new package and a new rule are made for each case, so nothing read in one case can carry
    // over into the next. Loading without an exception is itself the failure.
    for (const auto& c : cases) {
        AIPackageScope package({{c.file, c.text}});
        game_AIRule_Basket rule;
        try {
            rule.LoadRuleData();
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const AIDataError& error) {
            EXPECT_EQ(error.file, c.file) << error.what;
        }
    }
}

// Builds an entry with just the point fields set. EntryPoints is handed the situation's value
// directly, so the mode and the situations can keep their defaults. The limit of -1 means that no
// limit applies.
BasketModePoint Points(int32_t type, int32_t min, int32_t max, int32_t limit = -1)
{
    BasketModePoint e;
    e.pointType = type;
    e.pointMin = min;
    e.pointMax = max;
    e.pointLimit = limit;
    return e;
}

TEST(BasketRuleScores, PointsOfEqualAndLinearEntriesWithLimits)
{
    // A linear entry falls from pointMax at value 0 to pointMin at value 100: for 10..50 at 25
    // that is 50 - 40 * 25 / 100 = 40, and a limit of 35 then cuts it to 35. With 50..10 the line
    // rises instead, so value 0 gives 10, which the limit lifts to 35. An Equal entry gives
    // pointMin for a value of 1 and nothing for 0, and the unknown type 7 gives 0.
    const struct {
        BasketModePoint entry;
        int32_t value, points;
    } cases[] = {
        {Points(kBasketEqual, 12, 0), 1, 12},
        {Points(kBasketEqual, 12, 0), 0, 0},
        {Points(kBasketLinear, 10, 50), 25, 40},
        {Points(kBasketLinear, 10, 50, 35), 25, 35},
        {Points(kBasketLinear, 10, 50), 100, 10},
        {Points(kBasketLinear, 10, 50), 0, 50},
        // pointMax not above pointMin: the limit is a floor.
        {Points(kBasketLinear, 50, 10, 35), 100, 50},
        {Points(kBasketLinear, 50, 10, 35), 0, 35},
        {Points(7, 50, 10), 50, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game_AIRule_Basket::EntryPoints(c.entry, c.value), c.points)
            << c.entry.pointType << " " << c.entry.pointMin << ".." << c.entry.pointMax << " at " << c.value;
}

TEST(BasketRuleScores, CandidatesAreTheBestWithinTheThreshold)
{
    BasketPlanBlock block;
    block.Clear();
    block.scores[kBasketAdvanceGmk] = 50;
    block.scores[kBasketLayupShoot] = 45;
    block.scores[kBasketMoveTarget] = 30;
    // The best score is 50 and the threshold 10, so scores down to 40 could still qualify: 45 gets
    // in and 30 does not. The return value is the number of candidates, and the slot after the
    // last one holds kBasketModeNone.
    EXPECT_EQ(game_AIRule_Basket::BuildCandidates(block, 10), 2);
    EXPECT_EQ(block.candidates[0], kBasketAdvanceGmk);
    EXPECT_EQ(block.candidates[1], kBasketLayupShoot);
    EXPECT_EQ(block.candidates[2], kBasketModeNone);
    // Equal scores: the lower mode first; none positive: no candidate.
    block.Clear();
    block.scores[kBasketSkill] = 5;
    block.scores[kBasketFreeBall] = 5;
    block.scores[kBasketWait] = -3;
    // A threshold of 0 leaves only the modes tied with the best score, here the two fives.
    EXPECT_EQ(game_AIRule_Basket::BuildCandidates(block, 0), 2);
    EXPECT_EQ(block.candidates[0], kBasketFreeBall);
    EXPECT_EQ(block.candidates[1], kBasketSkill);
    block.Clear();
    block.scores[kBasketWait] = -1;
    // A threshold of 255 is wide enough to take in -1, so the count of 0 shows that the sign of
    // the score decides and not its distance from the best.
    EXPECT_EQ(game_AIRule_Basket::BuildCandidates(block, 255), 0);
}

TEST(BasketRuleScores, TheJumpShotIsHeldAroundItsTiming)
{
    int32_t low = 0, high = 0;
    // The second argument is the spread on both sides of the timing: 20 - 8 = 12 and 20 + 8 = 28.
    game_AIRule_Basket::JumpShotHoldRange(20, 8, &low, &high);
    EXPECT_EQ(low, 12);
    EXPECT_EQ(high, 28);
    // A spread of 30 would reach below the first frame, so both ends shrink together: from 5 down
    // to 1 is 4 frames, and the top becomes 5 + 4 = 9 instead of 35.
    game_AIRule_Basket::JumpShotHoldRange(5, 30, &low, &high);
    EXPECT_EQ(low, 1) << "never below one frame";
    EXPECT_EQ(high, 9);
}

// Puts the rule on a basketball match with four characters. The tests push mode points and
// interrupts straight into the rule instead of loading files, set up the characters' AI words and
// status bits, and then call a single stage of the rule: Observe, ScoreModes, Think,
// ReactionReplan or ExecuteBasketMode.
class BasketRuleRigTest : public testing::Test {
protected:
    void SetUp() override
    {
        chara_rig::RigSetup setup;
        setup.gameType = kGameTypeBasket;
        for (bool& r : setup.remote)
            r = true;
        rig = std::make_unique<chara_rig::CharacterRig>(setup);
        ASSERT_TRUE(rig->Ok()) << rig->Error();
        // Player p gets grade p, so a test can address one player through the level of an
        // interrupt: aiLevel 1 reaches player 1 and leaves player 2 alone.
        for (int32_t p = 0; p < 4; ++p)
            GetGameState()->matchPlayers[p].computerGrade = p;
        // Play, away from its first frame (which ends every mode).
        rig->sequence.phaseFrame = 10;
        rig->sequence.sideFlag = true;  // toward +x
        // The sequence points at the fixture's own ball, so a test that changes ball.holder
        // changes what the rule sees at once.
        rig->sequence.ball = &ball;
        // Reset empties the mode points and interrupts, so it has to run before a test pushes its
        // own.
        rule.Reset();
        // All levels get the same numbers, so the grade makes no difference unless a test wants it
        // to. The reaction tests count on the 8 frames, and a threshold of 0 leaves only the best
        // mode and its ties to choose from.
        for (auto& level : rule.GetParamTable().levels) {
            level.ReactionFrame = 8;
            level.ChoiceThreshold = 0;
            level.ReturnSelectFrame = 200;
        }
        // The players stand in a row along x at 0, 3, 6 and 9, all at z 0.
        for (int32_t p = 0; p < 4; ++p)
            Place(p, static_cast<float>(p) * 3.0f, 0.0f);
    }
    // The grades live in the game state and not in the rig, so they are put back to -1 to keep
    // them out of later tests.
    void TearDown() override
    {
        for (int32_t p = 0; p < 4; ++p)
            GetGameState()->matchPlayers[p].computerGrade = -1;
    }
    gameCharacter* C(int32_t p) { return rig->Character(p); }
    void Place(int32_t p, float x, float z) { C(p)->SetPosition(CharacterVec3{x, 0.0f, z}); }
    // Sets the frame counter from which the rule works out whose turn it is to plan or to react.
    void SetFrame(int64_t frame) { rig->sequence.GetState()->subPhaseFrames = frame; }
    // Changes only the bits of the mask, so several states can be switched on one after the other
    // without losing the earlier ones.
    void SetStatus(int32_t p, uint32_t mask, bool on)
    {
        CharacterWork* w = C(p)->GetWork();
        w->status = on ? (w->status | mask) : (w->status & ~mask);
    }
    void SetAction(int32_t p, uint16_t action) { C(p)->GetWork()->action = action; }
    // Makes an entry whose whole score is `min` once its situations hold, because the point type
    // stays at its default, which behaves as Equal. Situations fill the slots from the first on
    // and the rest stay unset. The index is not checked, so the list must not be longer than the
    // slots of the entry.
    BasketModePoint Scoring(int32_t mode, std::initializer_list<int32_t> situations, int32_t min)
    {
        BasketModePoint e;
        e.listType = static_cast<uint8_t>(mode);
        size_t i = 0;
        for (int32_t s : situations)
            e.situations[i++] = s;
        e.pointMin = min;
        return e;
    }
    // Built in SetUp because its constructor needs the finished setup.
    std::unique_ptr<chara_rig::CharacterRig> rig;
    TestBall ball;
    game_AIRule_Basket rule;
};

// The status bit for having the ball in hand. It is separate from ball.holder: setting one does
// not set the other, so a test that needs both sets both.
constexpr uint32_t kHolds = 0x800000u;

TEST_F(BasketRuleRigTest, AFalseBooleanSituationDropsTheEntryWhateverFollows)
{
    // None of the four players has the number 8, so IsMyBall is false for player 0 and IsFreeBall
    // is true.
    ball.holder = 8;
    // With 0 frames SkillMaxFrame comes to 100 percent. If a false first situation did not drop
    // its entry, MoveLong would therefore score 40 and not 0.
    C(0)->GetWork()->gaugeFullFrames = 0;
    rule.GetModePoints().push_back(Scoring(kBasketMoveLong, {kBasketIsMyBall, kBasketSkillMaxFrame}, 40));
    rule.GetModePoints().push_back(Scoring(kBasketFreeBall, {kBasketIsFreeBall, kBasketSkillMaxFrame}, 30));
    rule.GetModePoints().push_back(Scoring(kBasketMoveAround, {}, 9));
    // The flag chooses the kind of pass: false scores the ordinary entries into the block that
    // GetPlan returns for false, true scores the reaction entries into the other block.
    rule.ScoreModes(C(0), false);
    const BasketPlanBlock& block = rule.GetPlan(0, false);
    EXPECT_EQ(block.scores[kBasketMoveLong], 0) << "IsMyBall is false";
    EXPECT_EQ(block.scores[kBasketFreeBall], 30) << "a percentage of 100 is the value of the Equal entry";
    EXPECT_EQ(block.scores[kBasketMoveAround], 9) << "an entry without situations always counts";
}

TEST_F(BasketRuleRigTest, OnlyItsPlanningFrameLetsAPlayerChooseAMode)
{
    rule.GetModePoints().push_back(Scoring(kBasketMoveAround, {}, 9));
    // Eight frames cover two rounds of four, and player 2 has its turn on frames 2 and 6.
    for (int64_t frame = 0; frame < 8; ++frame) {
        SetFrame(frame);
        // Word 0 is the state, 0 while choosing and 1 while executing, and word 1 is the mode. The
        // state is put back on each pass because a plan leaves it at 1, which would hide whether
        // the next frame planned.
        C(2)->SetAiWord(0, 0);
        C(2)->SetAiByte(kAIByteLastDirection, 7);
        const uint16_t word = rule.Think(C(2));
        if (frame % 4 == 2) {
            EXPECT_EQ(C(2)->GetAiWord(1), kBasketMoveAround) << frame;
            EXPECT_EQ(C(2)->GetAiWord(0), 1) << frame;
        } else {
            EXPECT_EQ(C(2)->GetAiWord(0), 0) << frame;
            EXPECT_EQ(word, 7) << "between plans the last direction is repeated";
        }
    }
}

TEST_F(BasketRuleRigTest, WithoutAPositiveScoreThePlayerWaits)
{
    rule.GetModePoints().push_back(Scoring(kBasketSkill, {}, -4));
    // Frame 1 is player 1's planning turn (1 % 4 = 1). The only entry scores -4, so the candidate
    // list is empty and the plan falls back to Wait.
    SetFrame(1);
    C(1)->SetAiWord(0, 0);
    rule.Think(C(1));
    EXPECT_EQ(C(1)->GetAiWord(1), kBasketWait);
}

TEST_F(BasketRuleRigTest, AShotReactionNeedsTheTargetToHaveShotForReactionFrameFrames)
{
    BasketModePoint e = Scoring(kBasketShootBlock, {kBasketIsShoot}, 70);
    e.isReaction = 1;
    rule.GetModePoints().push_back(e);
    // Player 3 holds the ball in a shot: player 0 (without it) targets the holder.
    ball.holder = 3;
    SetStatus(3, kHolds, true);
    // Action 121 is one that Observe counts as a shot.
    SetAction(3, 121);
    for (int32_t frame = 1; frame <= 8; ++frame) {
        // Each Observe during the shot adds one to the shooter's counter, and it has to run before
        // the scoring of the same frame. After seven calls the counter is still below
        // ReactionFrame and IsShoot is false; the eighth brings it to 8 and the entry scores 70.
        rule.Observe(C(3));
        rule.ScoreModes(C(0), true);
        EXPECT_EQ(rule.GetPlan(0, true).scores[kBasketShootBlock], frame >= 8 ? 70 : 0) << frame;
    }
    SetAction(3, 0);
    rule.Observe(C(3));
    // The counter is kept in the ordinary plan block of the player being watched, not with the
    // player who reacts.
    EXPECT_EQ(rule.GetPlan(3, false).reactionCounters[0], 0) << "back to 0 once the shot is over";
}

TEST_F(BasketRuleRigTest, AReactionRunsOnlyOnItsFramesAndWithoutChanceOnlyBlocksOrJumps)
{
    BasketModePoint block = Scoring(kBasketFreeBall, {}, 50);
    block.isReaction = 1;
    rule.GetModePoints().push_back(block);
    // With a chance of 0 the reaction roll fails each time, so what still gets through does so
    // because of its mode alone.
    for (auto& level : rule.GetParamTable().levels)
        level.ReactionPer = 0;
    C(1)->SetAiWord(1, kBasketMoveAround);
    // The reaction turn comes once in ReactionFrame frames, at the player's own number: 25 % 8 = 1
    // is player 1's, while 26 % 8 = 2 is not.
    SetFrame(8 * 3 + 1);
    EXPECT_FALSE(rule.ReactionReplan(C(1))) << "ReactionPer 0 refuses a FreeBall reaction";
    SetFrame(8 * 3 + 2);
    EXPECT_FALSE(rule.ReactionReplan(C(1))) << "not player 1's reaction frame";
    // Only the mode of the entry changes and its 50 points stay, so the different outcome on the
    // same frame comes from Jump being let through after a failed roll.
    rule.GetModePoints()[0].listType = kBasketJump;
    SetFrame(8 * 3 + 1);
    EXPECT_TRUE(rule.ReactionReplan(C(1)));
    EXPECT_EQ(C(1)->GetAiWord(1), kBasketJump);
    EXPECT_TRUE(C(1)->GetAiFlag(6)) << "forced on a failed roll";
}

TEST_F(BasketRuleRigTest, AGradeWithoutReactionFrameNeverReactsAndSaysSoOnce)
{
    BasketModePoint e = Scoring(kBasketJump, {}, 50);
    e.isReaction = 1;
    rule.GetModePoints().push_back(e);
    // ReactionFrame is the interval of the reaction turns, so 0 leaves no frame to react on.
    for (auto& level : rule.GetParamTable().levels)
        level.ReactionFrame = 0;
    C(1)->SetAiWord(1, kBasketMoveAround);
    testing::internal::CaptureStderr();
    for (int64_t frame = 0; frame < 4; ++frame) {
        SetFrame(frame);
        EXPECT_FALSE(rule.ReactionReplan(C(1))) << frame;
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(rule.ReactionFrameReported());
    // The first and the last match being the same place means that the text occurs at most once.
    // This would also hold if it were missing altogether, which is why the next check is needed.
    EXPECT_EQ(err.find("ReactionFrame"), err.rfind("ReactionFrame")) << err;
    EXPECT_NE(err.find("ReactionFrame"), std::string::npos) << err;
}

TEST_F(BasketRuleRigTest, AnInterruptBiasesItsModeForItsFramesAtItsGrade)
{
    rule.GetModePoints().push_back(Scoring(kBasketMoveAround, {}, 10));
    BasketInterrupt bias;
    bias.aiLevel = 1;
    bias.listType = kBasketMoveAround;
    // Type 0 is what the loader stores for "Select", and bias type 0 is what it stores for
    // "Frame".
    bias.interruptType = 0;
    bias.biasType = 0;
    bias.biasFrame = 3;
    bias.biasValue = -25;
    rule.GetInterrupts().push_back(bias);
    rule.StartModeBias(C(1), kBasketMoveAround);
    // Player 2 has grade 2 and the interrupt is for level 1, so this call must start nothing.
    rule.StartModeBias(C(2), kBasketMoveAround);
    EXPECT_EQ(rule.GetBiasFrames(1, kBasketMoveAround), 3);
    EXPECT_EQ(rule.GetBiasFrames(2, kBasketMoveAround), 0) << "another grade";
    rule.ScoreModes(C(1), false);
    // The running bias is added to the points: 10 - 25 = -15. The sum is stored as it is, without
    // being raised to 0.
    EXPECT_EQ(rule.GetPlan(1, false).scores[kBasketMoveAround], -15);
    // Think counts it down once a frame.
    C(1)->SetAiWord(0, 1);
    C(1)->SetAiWord(1, kBasketMoveAround);
    // Three calls bring the remaining frames from 3 to 0. From then on the bias no longer counts
    // and the entry is back to its plain 10 points.
    for (int32_t i = 0; i < 3; ++i)
        rule.Think(C(1));
    EXPECT_EQ(rule.GetBiasFrames(1, kBasketMoveAround), 0);
    rule.ScoreModes(C(1), false);
    EXPECT_EQ(rule.GetPlan(1, false).scores[kBasketMoveAround], 10);
}

TEST_F(BasketRuleRigTest, SkillMaxFrameIsFullyChargedPastItsLastFrame)
{
    // The value falls in a straight line over 1800 frames, so 900 gives 50. It is held within
    // 0..100: 2500 gives 0 and -5 gives 100.
    const struct {
        int32_t frames, value;
    } cases[] = {{0, 100}, {900, 50}, {1800, 0}, {2500, 0}, {-5, 100}};
    for (const auto& c : cases) {
        C(0)->GetWork()->gaugeFullFrames = c.frames;
        // The situation looks only at the player itself, so it can be evaluated without a target.
        const BasketSituationResult r = rule.EvaluateSituation(kBasketSkill, C(0), nullptr, kBasketSkillMaxFrame, false);
        EXPECT_TRUE(r.valid && r.isPercent);
        EXPECT_EQ(r.value, c.value) << c.frames;
    }
}

TEST_F(BasketRuleRigTest, AJumpShotRollsItsHoldTimeAroundTheCharactersTiming)
{
    // The second bit stands for being in the goal area; with it cleared at the end of the test the
    // mode refuses the shot.
    SetStatus(0, kHolds | 0x8000000u, true);
    ball.holder = 0;
    int32_t low = 0, high = 0;
    // The expected range is computed from the character's own timing, so the test holds whatever
    // that timing is.
    game_AIRule_Basket::JumpShotHoldRange(C(0)->GetTimingShootFrames(), 8, &low, &high);
    std::set<int32_t> rolled;
    for (int32_t i = 0; i < 50; ++i) {
        C(0)->SetAiWord(1, kBasketJumpShoot);
        // Word 3 counts the frames of the running mode. At 0 the mode is on its first step, where
        // it rolls the hold time into word 4, so without this line the later passes would not roll
        // again.
        C(0)->SetAiWord(3, 0);
        uint16_t word = 0;
        EXPECT_TRUE(rule.ExecuteBasketMode(C(0), &word));
        const int32_t hold = C(0)->GetAiWord(4);
        EXPECT_GE(hold, low);
        EXPECT_LE(hold, high);
        rolled.insert(hold);
    }
    EXPECT_GT(rolled.size(), 1u) << "the hold is rolled";
    // Outside the goal area the shot is not taken: the mode ends.
    SetStatus(0, 0x8000000u, false);
    uint16_t word = 0;
    EXPECT_FALSE(rule.ExecuteBasketMode(C(0), &word));
}

TEST_F(BasketRuleRigTest, WaitEndsWithTheBallInHandOrAfter241Frames)
{
    C(0)->SetAiWord(0, 1);
    C(0)->SetAiWord(1, kBasketWait);
    C(0)->SetAiWord(3, 240);
    EXPECT_FALSE(rule.IsModeOver(C(0)));
    C(0)->SetAiWord(3, 241);
    EXPECT_TRUE(rule.IsModeOver(C(0)));
    // Frame 3 is far from the time limit, so only the ball in hand can end the wait now.
    C(0)->SetAiWord(3, 3);
    SetStatus(0, kHolds, true);
    EXPECT_TRUE(rule.IsModeOver(C(0)));
}

TEST_F(BasketRuleRigTest, MoveAroundAtTheFarEndAlwaysStepsBack)
{
    // The side flag is set toward +x, so x 33 is at the end player 0 attacks.
    Place(0, 33.0f, 0.0f);
    C(0)->SetAiWord(1, kBasketMoveAround);
    std::set<int32_t> seen;
    for (int32_t i = 0; i < 40; ++i) {
        // Starting the mode afresh on each pass makes it pick a new direction, so the set collects
        // the different outcomes.
        C(0)->SetAiWord(3, 0);
        uint16_t word = 0;
        rule.ExecuteBasketMode(C(0), &word);
        // The low four bits of the word are the direction, numbered like a keypad: 6 is +x and 4
        // is -x.
        seen.insert(word & 0xF);
    }
    // On the keypad 1, 4 and 7 form the column toward -x, and each of them leaves 1 when divided
    // by 3.
    for (int32_t d : seen)
        EXPECT_EQ(d % 3, 1) << "direction " << d << " does not step toward -x";
}

// The attacked end is the rule's side flag's: set, a dunk is pressed toward +x (key 6),
// clear toward -x (key 4), with no goal up to tell the end by.
TEST_F(BasketRuleRigTest, ADunkIsPressedTowardTheEndTheSideFlagAttacks)
{
    SetStatus(0, kHolds, true);
    for (const bool side : {true, false}) {
        rig->sequence.sideFlag = side;
        C(0)->SetAiWord(1, kBasketDunkShoot);
        // The side is tried twice with the same player, so the mode has to be put back to its
        // first step.
        C(0)->SetAiWord(3, 0);
        uint16_t word = 0;
        rule.ExecuteBasketMode(C(0), &word);
        EXPECT_EQ(word & 0xF, side ? 6 : 4) << "side flag " << side;
    }
}

TEST_F(BasketRuleRigTest, TargetModesWithoutATargetEnd)
{
    for (int32_t mode : {kBasketShiftAxis, kBasketFeint, kBasketMoveTarget}) {
        C(0)->SetAiWord(1, mode);
        C(0)->SetAiWord(3, 0);
        // 0xFFFF in word 6 means that the player has no target; Reset leaves the same value there.
        C(0)->SetAiWord(6, 0xFFFF);
        ball.holder = 2;
        // Starting from 0xFFFF shows that the mode itself clears the word, which a start value of
        // 0 could not show.
        uint16_t word = 0xFFFF;
        EXPECT_FALSE(rule.ExecuteBasketMode(C(0), &word)) << mode;
        EXPECT_EQ(word, 0) << mode;
    }
}

TEST_F(BasketRuleRigTest, ResetEmptiesTheFilesAndPutsEveryPlayerBackToChoosing)
{
    rule.GetModePoints().push_back(Scoring(kBasketMoveAround, {}, 9));
    rule.GetInterrupts().push_back(BasketInterrupt{});
    // Player 3 is left in the middle of a Jump, so the values checked after Reset cannot simply be
    // left over from SetUp.
    C(3)->SetAiWord(0, 1);
    C(3)->SetAiWord(1, kBasketJump);
    rule.Reset();
    EXPECT_TRUE(rule.GetModePoints().empty());
    EXPECT_TRUE(rule.GetInterrupts().empty());
    EXPECT_EQ(C(3)->GetAiWord(0), 0);
    EXPECT_EQ(C(3)->GetAiWord(1), kBasketModeNone);
    EXPECT_EQ(C(3)->GetAiWord(6), 0xFFFF);
    EXPECT_FLOAT_EQ(C(3)->GetAiFloat(), -100.0f);
    // Emptied, the players choose Wait.
    SetFrame(3);
    // Frame 3 is player 3's planning turn (3 % 4 = 3), and without entries no mode gets a score
    // above 0.
    rule.Think(C(3));
    EXPECT_EQ(C(3)->GetAiWord(1), kBasketWait);
}

// The computer player on a court of real stage objects: the match's background and its
// stage set, with the kinds the court's gimmicks and the skills' shouts are made of.
class BasketRuleStageTest : public BasketRuleRigTest {
protected:
    void SetUp() override
    {
        BasketRuleRigTest::SetUp();
        RegisterRunStageObjectKinds();
        RegisterBasketGimmickKinds();
        RegisterStageGimmickKinds();
        // The object manager and the background in place before the test are remembered here,
        // before the fixture's own background takes over, so that TearDown can put them back.
        savedObjects_ = GetStageObjectManager();
        savedBackground_ = Hub()->GetBGManager();
        Hub()->SetBGManager(&background);
        background.Init();
    }
    void TearDown() override
    {
        // The background is released while the object kinds are still registered. The rig goes
        // last, since the stage was set up on top of it.
        background.Release();
        Hub()->SetBGManager(savedBackground_);
        SetStageObjectManager(savedObjects_);
        UnregisterStageGimmickKinds();
        UnregisterBasketGimmickKinds();
        UnregisterRunStageObjectKinds();
        BasketRuleRigTest::TearDown();
    }
    static game_MainGameCommon* Hub() { return game_MainGameCommon::GetInstance(); }
    StageObjectSet& Set() { return *background.GetStageObjectSet(); }
    game_StageObject* Spawn(int32_t kind, float x)
    {
        const float at[3] = {x, 0.0f, 0.0f}, zero[3] = {}, one[3] = {1.0f, 1.0f, 1.0f};
        return Set().SpawnStageObject(kind, at, zero, one);
    }
    // A trampoline of the court's gimmick pattern at x (the attack side toward +x).
    int32_t SpawnTrampoline(float x)
    {
        // The pattern holds a single entry, so after the pattern with the ID 1 has been spawned
        // its trampoline is the one at index 0.
        GimmickPattern pattern;
        pattern.PatternID = 1;
        GimmickEntry entry;
        entry.objectName = "Trampoline";
        entry.position[0] = x;
        pattern.entries = {entry};
        Set().GetGimmickPatternManager()->SetPatterns({pattern});
        Set().GetGimmickPatternManager()->SpawnPattern(1);
        return Set().GetGimmickPatternManager()->GetStageObjectHandle(0);
    }
    // The hub keeps only a pointer to this member, so TearDown must take it out of the hub before
    // the fixture is destroyed.
    gameBGManager background;

private:
    game_StageObjectManager* savedObjects_ = nullptr;
    gameBGManager* savedBackground_ = nullptr;
};

// The three stage objects a player plans with are the ones the stage set holds: the
// trampoline of the pattern (with the ball), the push hand once under the goal, and a shout
// flying at the player; the modes steer by them.
TEST_F(BasketRuleStageTest, ThePlayerPlansWithTheStagesGimmicksHandsAndShouts)
{
    // Player 0 stands at x 0, with the trampoline ahead at 1.5, the hand behind at -2 and the
    // shout at 5. The shout's launch along -x sends it toward the player.
    const int32_t trampoline = SpawnTrampoline(1.5f);
    game_StageObject* hand = Spawn(kStagePushHand, -2.0f);
    auto* shout = dynamic_cast<game_StageObjectHyperShout*>(Spawn(kStageHyperShout, 5.0f));
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(shout, nullptr);
    const float rotation[3] = {}, launch[3] = {-0.1f, 0.0f, 0.0f};
    shout->Launch(1, rotation, launch, 1.0f, 60, 0, 0, 0);
    rule.GetModePoints().push_back(Scoring(kBasketAdvanceGmk, {kBasketAdvanceGmkDistance}, 30));
    rule.GetModePoints().push_back(Scoring(kBasketDisadvanceGmk, {kBasketDisadvanceGmkDistance}, 20));
    rule.GetModePoints().push_back(Scoring(kBasketJump, {kBasketDamageObjectDistance}, 10));

    rule.ScoreModes(C(0), false);
    // The scoring pass also notes the objects it found: slot 0 the trampoline, slot 1 the push
    // hand and slot 2 the shout, each as a handle, with -1 for none.
    EXPECT_EQ(C(0)->GetAiInt(0), -1) << "a trampoline counts only with the ball";
    EXPECT_EQ(C(0)->GetAiInt(1), -1) << "push hands are looked for only under the goal";
    EXPECT_EQ(C(0)->GetAiInt(2), shout->GetHandle());
    EXPECT_EQ(rule.GetPlan(0, false).scores[kBasketJump], 10);

    SetStatus(0, kHolds, true);
    SetStatus(0, kStatusOuterZone, true);
    // The second pass looks for the objects anew and replaces the noted handles, now that both
    // conditions hold.
    rule.ScoreModes(C(0), false);
    EXPECT_EQ(C(0)->GetAiInt(0), trampoline);
    EXPECT_EQ(C(0)->GetAiInt(1), hand->GetHandle());
    const BasketPlanBlock& block = rule.GetPlan(0, false);
    EXPECT_EQ(block.scores[kBasketAdvanceGmk], 30);
    EXPECT_EQ(block.scores[kBasketDisadvanceGmk], 20);

    // Toward the trampoline, jumping onto it within reach; away from the hand.
    const struct {
        int32_t mode;
        uint16_t direction;
        // Both modes press 6 but for opposite reasons: the trampoline at 1.5 is on the +x side and
        // is approached, the hand at -2 is on the -x side and is fled.
        bool jump;
    } modes[] = {{kBasketAdvanceGmk, 6, true}, {kBasketDisadvanceGmk, 6, false}};
    for (const auto& m : modes) {
        C(0)->SetAiWord(1, m.mode);
        C(0)->SetAiWord(3, 0);
        uint16_t word = 0;
        EXPECT_TRUE(rule.ExecuteBasketMode(C(0), &word)) << m.mode;
        EXPECT_EQ(word & 0xF, m.direction) << m.mode;
        // Bit 0x80 of the word is the jump button.
        EXPECT_EQ((word & 0x80) != 0, m.jump) << m.mode;
    }
}

}  // namespace

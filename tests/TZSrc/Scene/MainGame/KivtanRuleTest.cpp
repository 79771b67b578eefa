// The survival run's rule on the character rig: the rig's real runner (player 0), its fake
// sequence set to play, the rule stepped by hand against fakes of the survival run's
// declared services (a scripted course plan, settings words, the HUD and popups, the
// survival context and equipment data).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_GameRuleKivtan.h"
#include "TZSrc/Stage/game_StageObjectKivtanBG.h"
#include "TZSrc/Stage/game_StageObjectKivtanItem.h"
#include "TZSrc/Stage/game_StageObjectManager.h"
#include "TZSrc/Survival/SurvivalPlayerLevel.h"
#include "support/FixedClock.h"
#include "support/KivtanFakes.h"
#include "support/CharacterRig.h"

namespace {

using chara_rig::CharacterRig;
using kivtan_test::Place;
using kivtan_test::Segment;



// Fixture for the rule stepped by hand. Each test gets its own rig, fakes and rule. SetUp copies
// the shared SystemData record and TearDown writes it back, so what FinishRun adds to the save
// does not reach the next test.
class KivtanRule : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig_.Ok()) << rig_.Error();
        // GetSystemData hands out one record shared by the whole test program, so a full copy is
        // kept. It is taken before the rule runs and may change it.
        saved_ = std::make_unique<SystemData>(*GetSystemData());
        rig_.sequence.subPhase = kSubPlay;
        rule_.Initialize();
    }
    void TearDown() override
    {
        // A failed ASSERT in SetUp returns before the copy is made, and TearDown still runs.
        // Without this check it would then dereference a null pointer.
        if (saved_)
            *GetSystemData() = *saved_;
    }

    gameCharacter& Runner() { return *rig_.Character(0); }
    void SetX(float x) { Runner().GetPosition()->x = x; }
    // Matches a whole recorded line, not a part of one, so "low time on" has to be written exactly
    // that way.
    bool Has(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Walks the full capacity and counts the slots in use, so gaps between objects do not end the
    // count early.
    int32_t CountObjects()
    {
        int32_t n = 0;
        for (uint32_t i = 0; i < scope_.Objects().GetCapacity(); ++i)
            n += scope_.Objects().GetObject(static_cast<int32_t>(i)) != nullptr ? 1 : 0;
        return n;
    }
    // Collects objects by dynamic type in slot order. An empty slot gives a null cast and is
    // skipped, and a class derived from Kind would match too. The course test indexes the result,
    // so it relies on this order.
    template <class Kind>
    std::vector<Kind*> Find()
    {
        std::vector<Kind*> found;
        for (uint32_t i = 0; i < scope_.Objects().GetCapacity(); ++i) {
            if (auto* k = dynamic_cast<Kind*>(scope_.Objects().GetObject(static_cast<int32_t>(i))))
                found.push_back(k);
        }
        return found;
    }
    void Equip(int32_t technique, int32_t value) { kivtan_test::Equip(Runner(), scope_.run, technique, value); }

    // Members are built in this order and destroyed in reverse: the fakes come up after the rig,
    // and the rule goes away before both.
    CharacterRig rig_{kivtan_test::SurvivalRig()};
    kivtan_test::KivtanScope scope_;
    std::unique_ptr<SystemData> saved_;
    game_GameRuleKivtan rule_;
};

TEST_F(KivtanRule, StartsWithThreeMinutesOnStage32)
{
    // Time is counted in frames: 3 minutes x 60 seconds x 60 frames = 10800.
    EXPECT_EQ(rule_.timeLeft, 10800);
    EXPECT_EQ(rule_.stageNo, 1);
    // stageNo counts the stages of the run from 1, while GetStageNo gives the id of the stage
    // being played, the same value the match state holds.
    EXPECT_EQ(rule_.GetStageNo(), 32);
    EXPECT_EQ(GetGameState()->match.stageId, 32);
    EXPECT_EQ(rule_.freshStage, 1);
    EXPECT_EQ(rule_.runState, game_GameRuleKivtan::kRunning);
}

TEST_F(KivtanRule, TheFirstEndTakesTheSettingsStageTimeAndLaterEndsWaitBehindTheLine)
{
    // Two segments are planned because End is called twice below, once for each.
    scope_.run.plan = {Segment{}, Segment{}};
    rule_.End();
    EXPECT_EQ(rule_.timeLeft, 150 * 60);
    EXPECT_TRUE(Has(scope_.run.lines, "six slot 1"));
    EXPECT_TRUE(Has(scope_.run.lines, "footer list"));
    EXPECT_EQ(rule_.freshStage, 0);
    EXPECT_EQ(rule_.pauseAllowed, 1);
    // 77 is a marker that no setting here would produce. If a later End loaded the stage time
    // again, it would be overwritten with 9000.
    rule_.timeLeft = 77;
    rule_.End();
    EXPECT_EQ(rule_.timeLeft, 77);
    EXPECT_EQ(rule_.runState, game_GameRuleKivtan::kWaiting);
}

// The warning follows the crossing, not the level: it goes on when the time moves from above 900
// to 900 or less, and off when it moves back above. 901 to 900 switches it on, while 900 to 899
// says nothing because it was already on the low side.
TEST_F(KivtanRule, AddTimeIsFlooredAtZeroAndTheWarningTogglesOnlyAcross900)
{
    struct Case {
        const char* name;
        int32_t before;
        int32_t add;
        int32_t after;
        const char* line;  // the warning line, or ""
    };
    const Case cases[] = {
        {"falls to 900", 901, -1, 900, "low time on"},
        {"stays below", 900, -1, 899, ""},
        {"rises above", 900, 1, 901, "low time off"},
        {"stays above", 1200, -100, 1100, ""},
        {"floored", 30, -100, 0, ""},
        {"from far above to zero", 5000, -9000, 0, "low time on"},
    };
    for (const Case& c : cases) {
        // Cleared for each row, because the check below compares the whole list and would
        // otherwise see the lines of the rows before.
        scope_.run.lines.clear();
        rule_.timeLeft = c.before;
        rule_.AddTime(c.add);
        EXPECT_EQ(rule_.timeLeft, c.after) << c.name;
        if (c.line[0] != '\0') {
            EXPECT_EQ(scope_.run.lines, std::vector<std::string>{c.line}) << c.name;
        } else {
            EXPECT_TRUE(scope_.run.lines.empty()) << c.name;
        }
    }
}

// A plain segment is 250 long and the count rounds to the nearest segment. 374.99 is just short of
// one and a half lengths and gives 1, 375.5 is just past it and gives 2, and 625.5 is past two and
// a half and gives 3.
TEST_F(KivtanRule, SegmentCountsRoundAtHalfASegment)
{
    struct Case {
        float x;
        int32_t segments;
    };
    for (const Case c : {Case{374.99f, 1}, Case{375.5f, 2}, Case{260.0f, 1}, Case{625.5f, 3}}) {
        // The Update of the row before left the state at kSegmentEnd and raised segmentsDone. Both
        // are put back so that each row counts from zero.
        rule_.runState = game_GameRuleKivtan::kRunning;
        rule_.segmentsDone = 0;
        // Far enough from 0 and from 900 that neither the time-out nor the low-time warning
        // interferes.
        rule_.timeLeft = 5000;
        SetX(c.x);
        rule_.Update();
        EXPECT_EQ(rule_.runState, game_GameRuleKivtan::kSegmentEnd) << c.x;
        EXPECT_EQ(rule_.segmentsDone, c.segments) << c.x;
    }
    // The segment-end bonus (word 43) came with each, shown by the header.
    EXPECT_TRUE(Has(scope_.run.lines, "time bonus 600"));
}

TEST_F(KivtanRule, TheHistoryKeepsTheNewestFifty)
{
    // Sixty values go into a history of fifty, so 1 to 10 drop out and 11 to 60 remain, read back
    // oldest first.
    for (int32_t v = 1; v <= 60; ++v)
        rule_.PushHistory(v);
    uint16_t out[50];
    ASSERT_EQ(rule_.GetHistory(out), 50);
    EXPECT_EQ(out[0], 11);
    EXPECT_EQ(out[49], 60);
}

TEST_F(KivtanRule, TheGoalIsReachedOnlyWithTimeStaminaAndAPlannedGoal)
{
    scope_.run.goal = 500.0f;
    // A distance equal to the goal already counts as reached; 499.9 below does not.
    rule_.distance = 500.0f;
    rule_.timeLeft = 10;
    EXPECT_TRUE(rule_.IsGoalReached());
    rule_.timeLeft = 0;
    EXPECT_FALSE(rule_.IsGoalReached());
    rule_.timeLeft = 10;
    rule_.distance = 499.9f;
    EXPECT_FALSE(rule_.IsGoalReached());
    // A goal of zero means none is planned. Compared as a plain distance, 900 would be past it and
    // the run would count as cleared.
    scope_.run.goal = 0.0f;
    rule_.distance = 900.0f;
    EXPECT_FALSE(rule_.IsGoalReached());
}

// Time and stamina each end the run at zero, unless their own guard bit is set in the runner's
// status: 0x10000000 holds off the time-out and 0x8000000 the loss of stamina. Retiring ends the
// run with time and stamina left.
TEST_F(KivtanRule, QuitOutcomesEndTheRunUnlessTheirGuardHolds)
{
    struct Case {
        const char* name;
        int32_t time;
        int32_t stamina;
        uint32_t status;
        bool retire;
        int32_t over;
    };
    const Case cases[] = {
        {"time out", 0, 50, 0, false, 1},
        {"time out under the time guard", 0, 50, 0x10000000u, false, 0},
        {"no stamina", 100, 0, 0, false, 1},
        {"no stamina under the stamina guard", 100, 0, 0x8000000u, false, 0},
        {"retired", 100, 50, 0, true, 1},
        {"running", 100, 50, 0, false, 0},
    };
    for (const Case& c : cases) {
        // Both words are put back before each row, since an ended run leaves runOver set and
        // pauseAllowed cleared.
        rule_.runOver = 0;
        rule_.pauseAllowed = 1;
        rule_.timeLeft = c.time;
        rule_.runState = game_GameRuleKivtan::kWaiting;
        // The runner waits behind the line, so no segment can end in this Update. The rows also
        // show that a run can end while the rule is still waiting.
        SetX(-5.0f);
        Runner().GetWork()->guts = c.stamina;
        // 0x18000000 is both guard bits together. Clearing them first keeps the guard of one row
        // from protecting the next.
        Runner().ClearStatus(0x18000000u);
        Runner().SetStatus(c.status);
        scope_.run.retired = c.retire;
        rule_.Update();
        EXPECT_EQ(rule_.GetQuitWord(), c.over) << c.name;
        if (c.over != 0) {
            EXPECT_EQ(rule_.pauseAllowed, 0) << c.name;
        }
    }
    Runner().ClearStatus(0x18000000u);
}

TEST_F(KivtanRule, ThePausePopupHoldsTheRun)
{
    // The popup's value comes back as the halt word. The time is set to zero on purpose: without
    // the popup this Update would end the run, but here neither the run-over word nor the frame
    // count moves.
    scope_.run.popup = 3;
    rule_.timeLeft = 0;
    rule_.Update();
    EXPECT_EQ(rule_.GetHaltWord(), 3);
    EXPECT_EQ(rule_.runOver, 0);
    EXPECT_EQ(rule_.playFrames, 0);
}

TEST_F(KivtanRule, ARunnerCrossingTheLineIsReleased)
{
    rule_.runState = game_GameRuleKivtan::kWaiting;
    // Two finished segments make the base of the distance: 2 x 250 + 0.5 = 500.5 once the runner
    // is over the line.
    rule_.segmentsDone = 2;
    // Any position below zero is still behind the line, so the state must not change yet.
    SetX(-1.0f);
    rule_.Update();
    EXPECT_EQ(rule_.runState, game_GameRuleKivtan::kWaiting);
    SetX(0.5f);
    rule_.Update();
    EXPECT_EQ(rule_.runState, game_GameRuleKivtan::kRunning);
    EXPECT_FLOAT_EQ(rule_.distance, 500.5f);
    EXPECT_EQ(Runner().IsEnabled(), 1);
}

TEST_F(KivtanRule, TheFifthSegmentStartsANewStage)
{
    // Eight segments are more than the five used, so the plan does not run out during the loop.
    scope_.run.plan.assign(8, Segment{});
    rule_.End();
    for (int32_t segment = 1; segment <= 5; ++segment) {
        // Each pass puts the rule at the end of a segment and clears the finished word, so that
        // Update has to set it again.
        rule_.runState = game_GameRuleKivtan::kSegmentEnd;
        rule_.finished = 0;
        SetX(260.5f);
        rule_.Update();
        EXPECT_TRUE(rule_.IsFinished()) << segment;
        // Read between Update and CloseFinished: the new stage is announced on the fifth segment,
        // while the fifth one is still being closed.
        EXPECT_EQ(rule_.newStage, segment == 5 ? 1 : 0) << segment;
        rule_.CloseFinished();
    }
    EXPECT_EQ(rule_.stageNo, 2);
    // The count inside the stage starts over at zero when stageNo moves on to 2.
    EXPECT_EQ(rule_.segmentInStage, 0);
    EXPECT_EQ(rule_.GetBannerTrigger(), 1);
}

TEST_F(KivtanRule, RegenerationByTechniqueNine)
{
    Equip(9, 7);
    const int32_t maximum = Runner().GetMaxGuts();
    ASSERT_GE(maximum, 1);
    // One point below the maximum, so a single raise fills the gauge. The ASSERT above keeps this
    // from going negative.
    Runner().GetWork()->guts = maximum - 1;
    rule_.runState = game_GameRuleKivtan::kRunning;
    rule_.timeLeft = 5000;
    SetX(10.0f);
    std::vector<int32_t> raisedAt;
    // Frames 0 to 20 include the later interval frames 15 and 20. Nothing is raised on them
    // because the runner is already full after frame 10.
    for (int32_t frame = 0; frame < 21; ++frame) {
        const int32_t before = Runner().GetStamina();
        rule_.Update();
        if (Runner().GetStamina() > before)
            raisedAt.push_back(frame);
    }
    // Not before the start word (10 frames), then on the interval (5), up to the maximum.
    EXPECT_EQ(raisedAt, std::vector<int32_t>{10});
    EXPECT_EQ(Runner().GetStamina(), maximum);
    EXPECT_TRUE(Has(scope_.run.lines, "stamina gauge"));
    const chara_test::FakeEventItem* text = rig_.events.Find(kEventItemOverheadText, 0);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->texts, std::vector<int32_t>{7 * 1000 + 7});
    scope_.run.equipped[9] = false;
}

TEST_F(KivtanRule, ABossSegmentShowsItsNoticesOnce)
{
    Segment boss;
    boss.boss = 1;
    boss.notice = 1;
    scope_.run.plan = {Segment{}, boss};
    rule_.End();
    // The first End loaded the plain segment. Clearing here makes sure the notice checked next
    // comes from the End that loads the boss segment.
    rig_.hud.lines.clear();
    rule_.End();
    EXPECT_TRUE(Has(rig_.hud.lines, "notice 6"));
    EXPECT_TRUE(Has(scope_.run.lines, "footer mark on"));
    EXPECT_TRUE(rule_.IsBossSegment());
    rig_.hud.lines.clear();
    rule_.runState = game_GameRuleKivtan::kRunning;
    rule_.timeLeft = 5000;
    // The second notice is due between 449 and 451. Comparing the whole list below proves three
    // things: silence at 449, one notice at 451, and no repeat when Update runs again at the same
    // place.
    SetX(449.0f);
    rule_.Update();
    SetX(451.0f);
    rule_.Update();
    rule_.Update();
    EXPECT_EQ(rig_.hud.lines, std::vector<std::string>{"notice 7"});
    // A boss segment is 500 long.
    EXPECT_EQ(rule_.runState, game_GameRuleKivtan::kRunning);
}

// Builds both planned segments in turn and checks what stands on the course, including placements
// that must be passed over.
TEST_F(KivtanRule, TheCourseIsBuiltFromThePlan)
{
    Segment first;
    // One placement can make several objects: the first one gives three coins, 1.5 apart from its
    // own position, at 20, 21.5 and 23.
    first.placements = {Place(20.0f, '-', 1), Place(30.0f, '3', 2), Place(40.0f, 'Z', 1), Place(50.0f, '5', 21),
                        Place(60.0f, 'c', 2, 1)};
    Segment boss;
    boss.boss = 1;
    boss.placements = {Place(100.0f, ';', 1)};
    scope_.run.plan = {first, boss};
    // 750 is the plain segment of 250 plus the boss segment of 500. The first segment therefore
    // ends at an ordinary goal line and only the second at the course goal.
    scope_.run.goal = 750.0f;
    rule_.End();
    // Views 2, bonus, 1, 0, the floor, two lines; three coins, a robot and a carrot ('Z' is
    // no kind, variant 21 has no record).
    EXPECT_EQ(CountObjects(), 7 + 3 + 1 + 1);
    auto lines = Find<game_StageObjectKivtanBGLine>();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->GetLineKind(), game_StageObjectKivtanBGLine::kStart);
    EXPECT_FLOAT_EQ(lines[0]->GetPosition()[0], 0.3f);
    EXPECT_FLOAT_EQ(lines[0]->GetPosition()[1], -1.75f);
    EXPECT_EQ(lines[1]->GetLineKind(), game_StageObjectKivtanBGLine::kGoal);
    EXPECT_FLOAT_EQ(lines[1]->GetPosition()[0], 250.0f);
    auto money = Find<game_StageObjectKivtanMoney>();
    ASSERT_EQ(money.size(), 3u);
    EXPECT_FLOAT_EQ(money[0]->GetPosition()[0], 20.0f);
    EXPECT_FLOAT_EQ(money[1]->GetPosition()[0], 21.5f);
    EXPECT_FLOAT_EQ(money[2]->GetPosition()[0], 23.0f);
    auto robots = Find<game_StageObjectKivtanRobotZako>();
    ASSERT_EQ(robots.size(), 1u);
    EXPECT_EQ(robots[0]->GetVariant(), 2);
    auto carrots = Find<game_StageObjectKivtanCarrot>();
    ASSERT_EQ(carrots.size(), 1u);
    EXPECT_EQ(carrots[0]->GetRewardFlag(), 1);
    EXPECT_EQ(Find<game_StageObjectKivtanBGView>().size(), 3u);
    // The next segment: a boss segment of 500 ending at the course's goal.
    rule_.distance = 250.0f;
    // Together with the distance of 250 this stands for a first segment already run, so that End
    // builds the second entry of the plan.
    rule_.segmentInStage = 1;
    rule_.End();
    // Looked up again because End has rebuilt the course. There are still two lines, so those of
    // the segment before do not pile up.
    lines = Find<game_StageObjectKivtanBGLine>();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0]->GetPosition()[0], 0.0f);
    EXPECT_EQ(lines[1]->GetLineKind(), game_StageObjectKivtanBGLine::kCourseGoal);
    // Positions are relative to the segment: the course goal at 750 less the 250 already run gives
    // 500.
    EXPECT_FLOAT_EQ(lines[1]->GetPosition()[0], 500.0f);
    EXPECT_EQ(Find<game_StageObjectKivtanRobotBossLaser>().size(), 1u);
}

// The save fields the hub reads, at its places in the record.
uint8_t SavedCourse() { return reinterpret_cast<const uint8_t*>(GetSystemData())[0x3377C]; }
uint32_t SavedRank()
{
    uint32_t v = 0;
    // Copying the bytes out reads the field at its fixed place in the record, whatever the struct
    // calls it, and avoids an access through a pointer of the wrong type.
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(GetSystemData()) + 0x337A8, sizeof v);
    return v;
}
uint64_t SavedExperience()
{
    uint64_t v = 0;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(GetSystemData()) + 0x337B0, sizeof v);
    return v;
}

// A cleared run, a game over and a retired run from the same save: the unlocked course and
// its first-clear reward only when cleared, the coins to the points, the rank experience
// (run level x sections passed) to the second amount and the survival experience, the rank
// walked from the experience over the rank rows, the distance totals capped.
TEST_F(KivtanRule, FinishRunWritesTheHubsFieldsForEveryEnd)
{
    // What each ending should leave in the save. The retired row still unlocks the course, because
    // its distance is past the goal and it has time left; only the game over, with no time, does
    // not.
    struct Case {
        const char* name;
        int32_t timeLeft;
        bool retired;
        uint8_t course;
        bool clearReward;
        uint32_t rank;
    };
    const Case cases[] = {
        {"cleared", 60, false, 3, true, 2},
        {"game over", 0, false, 1, false, 2},
        {"retired", 60, true, 3, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SystemData* save = GetSystemData();
        // The save is set afresh for each row, since both FinishRun calls of the row before have
        // changed it.
        save->survivalCourse = 1;
        save->survivalRank = 1;
        save->survivalExperience = 990;
        // Only 9 below the cap, so adding 1200 stops at 999999999. The second total has room and
        // becomes 900 + 1200 = 2100.
        save->survivalDistance[0] = 999999990;
        save->survivalDistance[1] = 900;
        save->pointRecord.points = 100;
        save->pointRecord.secondAmount = 7;
        scope_.run.lines.clear();
        scope_.run.retired = c.retired;
        scope_.context.summaries = 0;
        scope_.run.goal = 1000.0f;
        // Past the goal of 1000, with a fraction to show that the record is cut down to 1200 and
        // not rounded up.
        rule_.distance = 1200.7f;
        rule_.timeLeft = c.timeLeft;
        rule_.segmentsDone = 4;
        rule_.coinsCollected = 25;
        rule_.playFrames = 4321;
        scope_.run.Level().level = 6;
        rule_.FinishRun();
        EXPECT_EQ(rule_.rankExp, 6 * 4);
        EXPECT_EQ(rule_.distanceRecord, 1200);
        EXPECT_EQ(SavedCourse(), c.course);
        EXPECT_EQ(Has(scope_.run.lines, "course clear"), c.clearReward);
        // Coins are paid out whatever the ending: 100 + 25 = 125 after a game over, and 625 with
        // the first-clear reward of 500.
        EXPECT_EQ(save->pointRecord.points, 100u + 25u + (c.clearReward ? 500u : 0u));
        EXPECT_EQ(save->pointRecord.secondAmount, 7u + 24u);
        // 6 x 4 = 24 is added to the 990 already saved, giving 1014.
        EXPECT_EQ(SavedExperience(), 990u + 24u);
        EXPECT_EQ(SavedRank(), c.rank) << "1014 reaches the row of 1000";
        EXPECT_TRUE(Has(scope_.run.lines, "rank up 1 2"));
        EXPECT_EQ(save->survivalDistance[0], 999999999u);
        EXPECT_EQ(save->survivalDistance[1], 2100u);
        EXPECT_TRUE(scope_.context.pending);
        EXPECT_EQ(scope_.context.summaries, c.retired ? 0 : 1);
        // Cleared once: the same course again gives no second reward and no notice.
        scope_.run.lines.clear();
        rule_.FinishRun();
        EXPECT_FALSE(Has(scope_.run.lines, "course clear"));
        EXPECT_FALSE(Has(scope_.run.lines, "rank up 1 2")) << "the rank stays";
    }
    scope_.run.retired = false;
}

// The rank is walked from the experience and never falls: with an empty rank table (or with
// one whose rows the total does not reach beyond the rank held) the saved rank stays and no
// rank-up shows; the experience is still added.
TEST_F(KivtanRule, TheRankStaysWhenTheRankTableGivesLess)
{
    struct Case {
        const char* name;
        const char* ranks;
    };
    const Case cases[] = {
        {"an empty table", "[]"},
        {"a short table", R"([{"rank":1,"req_exp":0,"speed":0,"stamina":0,"power":0,"guts":0}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the rank rows with ones that cannot reach the rank held: none at all, or a
        // single row for rank 1.
        scope_.run.Equipment().Load(nullptr, nullptr, nullptr, nullptr, c.ranks);
        SystemData* save = GetSystemData();
        save->survivalRank = 3;
        save->survivalExperience = 6000;
        scope_.run.lines.clear();
        // 5 x 2 = 10 experience for this run, which brings the saved 6000 to 6010.
        rule_.segmentsDone = 2;
        scope_.run.Level().level = 5;
        rule_.FinishRun();
        EXPECT_EQ(SavedRank(), 3u);
        EXPECT_EQ(SavedExperience(), 6010u);
        // Tests the start of each line, so a rank-up notice is caught whatever ranks it names.
        for (const std::string& line : scope_.run.lines)
            EXPECT_EQ(line.rfind("rank up", 0), std::string::npos) << line;
    }
}

// The summary: the time record from the clock (seconds, then year to second), bytes 32-63 its
// ctime text, then the play frames, the distance and the five equipment words.
TEST_F(KivtanRule, TheSummaryHoldsTheClocksTextAndTheRunsWords)
{
    rule_.distance = 1200.7f;
    rule_.playFrames = 4321;
    rule_.PushHistory(7);
    rule_.PushHistory(9);
    {
        // The clock is fixed only inside this block, around the one call that reads it.
        test_support::FixedClock clock;
        rule_.FinishRun();
    }
    EXPECT_EQ(scope_.run.history, (std::vector<uint16_t>{7, 9}));
    ASSERT_EQ(scope_.context.summaries, 1);
    const uint8_t* b = scope_.context.summary.bytes;
    int64_t seconds = 0;
    std::memcpy(&seconds, b, sizeof seconds);
    EXPECT_EQ(seconds, 1798531200);
    // Zero-filled, because all 32 bytes are compared: after the 25 characters of the text, the
    // rest of the field must be zero.
    char text[32] = {};
    std::snprintf(text, sizeof text, "Tue Dec 29 08:00:00 2026\n");
    EXPECT_EQ(std::memcmp(b + 32, text, 32), 0);
    // The expected words are laid out byte by byte, lowest byte first, so the check does not
    // depend on the machine's byte order. The first two, year and month, belong at offset 8, and
    // the other seven, 28 bytes, at offset 64.
    uint8_t expected[36] = {};
    const int32_t words[9] = {2026, 12, 4321, 1200, 132, 133, 134, 135, 136};
    for (int32_t i = 0; i < 9; ++i) {
        for (int32_t k = 0; k < 4; ++k)
            expected[4 * i + k] = static_cast<uint8_t>(words[i] >> (8 * k));
    }
    EXPECT_EQ(std::memcmp(b + 8, expected, 8), 0);
    EXPECT_EQ(std::memcmp(b + 64, expected + 8, 28), 0);
}

// The rule ends the run once, on the frame its run-over word is set.
TEST_F(KivtanRule, TheRunEndsOnceWhenItsTimeRunsOut)
{
    rule_.timeLeft = 0;
    // Stamina is left and the guard bits are cleared, so running out of time is the one thing that
    // can end this run.
    Runner().GetWork()->guts = 50;
    Runner().ClearStatus(0x18000000u);
    rule_.Update();
    ASSERT_EQ(rule_.runOver, 1);
    EXPECT_EQ(scope_.context.summaries, 1);
    rule_.Update();
    rule_.Update();
    EXPECT_EQ(scope_.context.summaries, 1) << "once";
    // The next run ends again.
    rule_.Start();
    rule_.timeLeft = 0;
    rule_.Update();
    EXPECT_EQ(scope_.context.summaries, 2);
}

TEST_F(KivtanRule, ARetiredRunHandsNoSummary)
{
    scope_.run.retired = true;
    rule_.FinishRun();
    EXPECT_EQ(scope_.context.summaries, 0);
    EXPECT_TRUE(scope_.context.pending);
}

TEST_F(KivtanRule, TheFactoryMakesTheRuleOnlyWithTheSurvivalManager)
{
    std::unique_ptr<game_GameRuleBase> made(CreateGameRule(kGameTypeKivtan));
    EXPECT_NE(dynamic_cast<game_GameRuleKivtan*>(made.get()), nullptr);
    // With no survival manager registered the factory returns null, and the description names the
    // rule that could not be made. A type without its own text gets the general one.
    game_MainGameCommon::GetInstance()->SetKivtanManager(nullptr);
    EXPECT_EQ(CreateGameRule(kGameTypeKivtan), nullptr);
    EXPECT_STREQ(DescribeMissingRule(kGameTypeKivtan), "the survival run");
    EXPECT_STREQ(DescribeMissingRule(kGameTypeBasket), "the rule");
    // Puts the fake manager back into the shared object, which does not belong to this test.
    game_MainGameCommon::GetInstance()->SetKivtanManager(&scope_.run);
}

}  // namespace

namespace {

// The four ways a run ends, through the match's own sequence: the rule's quit word takes the
// sequence to its quit step, which plays its jingle and hands over to the result after its
// end frame.
class KivtanQuit : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig_.Ok()) << rig_.Error();
        saved_ = std::make_unique<SystemData>(*GetSystemData());
        // The real sequence manager takes the place of the rig's fake one, so the quit step under
        // test is the match's own.
        game_MainGameCommon::GetInstance()->SetSequenceManager(&sequence_);
    }
    void TearDown() override
    {
        // The sequence is released first, then the shared object is pointed back at the rig's.
        // sequence_ is destroyed soon after this, and the shared pointer must not outlive it.
        sequence_.Release();
        SetGameRuleMaker(nullptr);
        game_MainGameCommon::GetInstance()->SetSequenceManager(&rig_.sequence);
        if (saved_)
            *GetSystemData() = *saved_;
        scope_.run.retired = false;
        scope_.run.goal = 0.0f;
    }
    MainGameSequenceState& S() { return *sequence_.GetState(); }
    // The cast is unchecked. It holds because the maker set in the test creates only this rule,
    // and the result is valid only until the next Release.
    game_GameRuleKivtan& Rule() { return *static_cast<game_GameRuleKivtan*>(S().rule); }
    // Tests the condition before each step, so one that already holds uses no frame, and once more
    // after the last step. The cap turns a sequence that never gets there into a failure instead
    // of an endless loop.
    bool StepUntil(const std::function<bool()>& done, int32_t cap)
    {
        for (int32_t i = 0; i < cap; ++i) {
            if (done())
                return true;
            sequence_.Update();
        }
        return done();
    }

    CharacterRig rig_{kivtan_test::SurvivalRig()};
    kivtan_test::KivtanScope scope_;
    std::unique_ptr<SystemData> saved_;
    MainGameSequenceManager sequence_;
};

TEST_F(KivtanQuit, EachEndingPlaysItsJingleAndHandsOverAtItsFrame)
{
    struct Case {
        const char* name;
        const char* jingle;
        int64_t jingleFrame;
        int64_t handOverFrame;
    };
    const Case cases[] = {
        {"time out", "se bgm040", 60, 131},
        {"no stamina", "se bgm040", 6, 131},
        {"retired", "se bgm040", 60, 131},
        {"goal", "se bgm051", 6, 361},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scope_.run.retired = false;
        scope_.run.goal = 0.0f;
        SetGameRuleMaker([](int32_t) -> game_GameRuleBase* { return new game_GameRuleKivtan; });
        // Every row begins with a newly built sequence and rule, so nothing of the ending before
        // carries over.
        sequence_.Release();
        sequence_.Init();
        ASSERT_NE(S().rule, nullptr);
        ASSERT_TRUE(StepUntil([&] { return S().subPhase == kSubPlay; }, 3000));
        gameCharacter& runner = *rig_.Character(0);
        const std::string name = c.name;
        if (name == "time out") {
            Rule().timeLeft = 0;
        } else if (name == "no stamina") {
            runner.GetWork()->guts = 0;
        } else if (name == "retired") {
            scope_.run.retired = true;
        } else {
            // A cleared run needs a goal already passed, here 20 against 10, and a rule at the end
            // of a segment with the runner beyond its 250.
            scope_.run.goal = 10.0f;
            Rule().distance = 20.0f;
            Rule().runState = game_GameRuleKivtan::kSegmentEnd;
            runner.GetPosition()->x = 300.0f;
        }
        ASSERT_TRUE(StepUntil([&] { return S().subPhase == kSubQuit; }, 10));
        // Drops the sounds made up to here, so that the jingle found below was played by the quit
        // step.
        rig_.sound.lines.clear();
        int64_t jingleAt = -1, handOverAt = -1;
        for (int32_t frame = 0; frame < 500 && handOverAt < 0; ++frame) {
            // Read before Update, so the number is that of the frame being processed even if the
            // step moves the counter on.
            const int64_t f = S().subPhaseFrames;
            sequence_.Update();
            if (jingleAt < 0 && std::find(rig_.sound.lines.begin(), rig_.sound.lines.end(), c.jingle) !=
                                    rig_.sound.lines.end())
                jingleAt = f;
            // The hand-over is timed when it is requested, not when the next step begins. The
            // pending step means something only while pendingValid is set.
            if (S().pendingValid != 0 && S().pendingSubPhase == kSubResultHandOver)
                handOverAt = f;
        }
        EXPECT_EQ(jingleAt, c.jingleFrame);
        EXPECT_EQ(handOverAt, c.handOverFrame);
        // The runner is shared by all rows. Left at zero by the row without stamina, it would end
        // the next run for the wrong reason.
        runner.GetWork()->guts = runner.GetMaxGuts();
    }
}

}  // namespace

namespace {

// The run level's frame check on the rig's runner (player 0): a level gained hands the left
// level's gains to the character, one level a frame.
TEST_F(KivtanRule, ALevelGainedRaisesPlayerZerosStatsOneLevelAFrame)
{
    SurvivalPlayerLevel& level = scope_.run.Level();
    // Each level needs 10 and every row gives different gains, so the values show which row was
    // handed over: it is the row of the level being left.
    level.Load(R"([{"level":1,"req_exp":10,"speed":3,"stamina":0,"power":0,"guts":5,"intel":0},
                   {"level":2,"req_exp":10,"speed":4,"stamina":0,"power":0,"guts":1,"intel":0},
                   {"level":3,"req_exp":10,"speed":9,"stamina":0,"power":0,"guts":9,"intel":0}])");
    // Points into the runner's live data, so later reads see what Update has added. The checks
    // compare differences because the bonuses need not start at zero.
    int32_t* bonus = Runner().GetData()->GetBlock()->survivalBonus;
    const int32_t speed = bonus[0];
    const int32_t guts = bonus[3];
    const int32_t hp = Runner().GetWork()->guts;
    // 25 is enough for two levels: 10 leave level 1 with 15 over, then 10 leave level 2 with 5
    // over. Each Update takes only one of these steps.
    scope_.run.AddExperience(25);
    level.Update();
    EXPECT_EQ(level.level, 2);
    EXPECT_EQ(bonus[0] - speed, 3);
    EXPECT_EQ(bonus[3] - guts, 5);
    EXPECT_EQ(Runner().GetWork()->guts - hp, 5) << "the maximum's change joins the hit points";
    level.Update();
    EXPECT_EQ(level.level, 3);
    EXPECT_EQ(level.exp, 5u);
    // The gains add up: 3 from level 1 and 4 from level 2.
    EXPECT_EQ(bonus[0] - speed, 7);
    level.Update();
    EXPECT_EQ(level.level, 3) << "5 left is not above the next need";
}

}  // namespace

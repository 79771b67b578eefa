// The match sequence on its own: the hub holds it, a logging live commentary and the
// scripted rule; no characters, so every player counts as absent.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetworkFlowStatus.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Scene/MainGame/MainGameStaging.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_GameRuleBasket.h"
#include "TZSrc/Scene/MainGame/game_LiveManagerRemake.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "ScriptedRule.h"
#include "support/FakeSound.h"

namespace {

using sequence_test::RuleMakerScope;
using sequence_test::RuleScript;

class LoggingLive : public game_LiveManagerRemake {
public:
    void RequestCue(int32_t cue, int32_t player, int32_t, int32_t) override
    {
        cues.push_back(std::to_string(cue) + "/" + std::to_string(player));
    }
    bool IsBusy() const override { return busy; }
    void Stop() override { ++stops; }
    std::vector<std::string> cues;
    bool busy = false;
    int32_t stops = 0;
};

class OnlineFlow : public INetworkFlowStatus {
public:
    bool IsInProgress() override { return true; }
};

class RecordingControl : public GAME_CNetworkCtrl {
public:
    void ReportResult(int32_t code, int32_t flag) override { reports.emplace_back(code, flag); }
    std::vector<std::pair<int32_t, int32_t>> reports;
};

class MatchSequence : public ::testing::Test {
protected:
    void SetUp() override
    {
        game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
        savedType = hub->GetMatchGameType();
        savedMatch = GetGameState()->match;
        savedEvent = GetGameState()->currentEvent;
        hub->SetSequenceManager(&sequence);
        hub->SetLiveManager(&live);
        // The staging draws on stream 1: seeded as a match seeds it.
        QX_CRandom::GetInstance()->Init(2);
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), 20261217u);
    }
    void TearDown() override
    {
        game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
        sequence.Release();
        hub->SetSequenceManager(nullptr);
        hub->SetLiveManager(nullptr);
        hub->SetGameType(savedType);
        GetGameState()->match = savedMatch;
        GetGameState()->currentEvent = savedEvent;
        SetNetworkFlowStatus(nullptr);
        SetNetworkCtrl(nullptr);
        SetRetireRequest(0);
        QX_CRandom::GetInstance()->Init(2);
    }

    void Start(int32_t type)
    {
        game_MainGameCommon::GetInstance()->SetGameType(type);
        sequence.Init();
    }
    MainGameSequenceState& S() { return *sequence.GetState(); }
    // Steps until `done` holds (true) or `cap` frames ran (false).
    template <typename Done> bool StepUntil(Done done, int32_t cap = 3000)
    {
        for (int32_t i = 0; i < cap; ++i) {
            if (done())
                return true;
            sequence.Update();
        }
        return done();
    }

    MainGameSequenceManager sequence;
    LoggingLive live;
    int32_t savedType = 0;
    GameMatchWords savedMatch{};
    int32_t savedEvent = 0;
};

// A whole match without input: the rule decides, the result hand-over waits its 900
// frames out, the end fades and the match finishes.
TEST_F(MatchSequence, RunsFromStageSetUpThroughPlayToTheEnd)
{
    RuleScript script;
    script.decideAfter = 30;
    RuleMakerScope rule(script);
    Start(kGameTypeRedorore);
    ASSERT_EQ(S().mainPhase, kMainStageSetup);
    ASSERT_EQ(S().subPhase, kSubWaitRule);

    std::vector<int32_t> subPhases{S().subPhase};
    std::vector<int32_t> mainPhases{S().mainPhase};
    int64_t longestHandOver = -1;
    for (int32_t frame = 0; frame < 3000 && sequence.GetMatchFinished() == 0; ++frame) {
        sequence.Update();
        if (S().subPhase != subPhases.back())
            subPhases.push_back(S().subPhase);
        if (S().mainPhase != mainPhases.back())
            mainPhases.push_back(S().mainPhase);
        if (S().subPhase == kSubResultHandOver)
            longestHandOver = std::max(longestHandOver, S().subPhaseFrames);
    }
    ASSERT_EQ(sequence.GetMatchFinished(), 1);
    EXPECT_EQ(subPhases, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 10, 11}));
    // The opening: stage set-up, fade-in start, fading in, running.
    ASSERT_GE(mainPhases.size(), 4u);
    EXPECT_EQ((std::vector<int32_t>(mainPhases.begin(), mainPhases.begin() + 4)), (std::vector<int32_t>{5, 0, 1, 2}));
    EXPECT_EQ(mainPhases.back(), kMainStageSetup);
    // Nobody pressed: state 5 waits until the timeout, the hand-over's frame 900.
    EXPECT_EQ(longestHandOver, 900);
    EXPECT_EQ(live.cues.front(), "3000/-1");
    const std::vector<std::string>& log = rule.log;
    EXPECT_NE(std::find(log.begin(), log.end(), "SetResultActive 1"), log.end());
    EXPECT_EQ(log.back(), "SetResultActive 0");
}

// Between dodgeball rounds (the rule stopped playing) a round-end countdown is held at 309
// instead of running on; once the rule plays again it waits there until the rule sets it.
// In the race a stopped rule does not hold it.
TEST_F(MatchSequence, ADodgeballRoundEndCountdownWaitsWhileTheRuleIsNotPlaying)
{
    for (const int32_t type : {kGameTypeRedorore, kGameTypeRun}) {
        SCOPED_TRACE(type == kGameTypeRedorore ? "dodgeball" : "race");
        RuleMakerScope rule;
        Start(type);
        ASSERT_TRUE(StepUntil([&] { return S().subPhase == kSubPlay; }));
        game_GameRuleBase* r = sequence.GetRule();
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(r->IsPlaying());
        S().endCountdown = 250;
        sequence.Update();
        EXPECT_EQ(S().endCountdown, 249) << "counting while the round is played";
        r->StopPlay();
        for (int32_t i = 0; i < 10; ++i)
            sequence.Update();
        if (type == kGameTypeRedorore)
            EXPECT_EQ(S().endCountdown, 309) << "held through the break";
        else
            EXPECT_EQ(S().endCountdown, 239) << "the race's countdown is not held";
        S().endCountdown = 5;
        sequence.Update();
        EXPECT_EQ(S().endCountdown, 4) << "a countdown past its end (8 and below) runs on";
        sequence.Release();
    }
}

// The match's own rule of a game type (no maker installed), with that type's default rules
// for the match's event.
class RealRuleSequence : public MatchSequence {
protected:
    void SetUp() override
    {
        MatchSequence::SetUp();
        saved = GetGameState()->eventRules[0];
    }
    void TearDown() override
    {
        MatchSequence::TearDown();
        GetGameState()->eventRules[0] = saved;
    }
    game_GameRuleBase* StartWithRule(int32_t type)
    {
        GameState* state = GetGameState();
        state->eventRules[0].gameTypes[0] = type;
        state->SetDefaultMatchRules(0, type);
        state->currentEvent = 0;
        Start(type);
        return sequence.GetRule();
    }
    GameEventRules saved{};
};

// The basketball's rule hears what the characters and items tell the sequence: reaching the
// target ends play (with the end display at once), a goal in the extra time beats the buzzer
// and ends the match on its first score, a lost ball is replaced by a throw-in (or, once play
// is over, lets the match end), the wind waits for the rule's state word, and the match clock
// is the time left with the extra time.
TEST_F(RealRuleSequence, TheBasketballRuleHearsTheMatch)
{
    auto* rule = dynamic_cast<game_GameRuleBasket*>(StartWithRule(kGameTypeBasket));
    ASSERT_NE(rule, nullptr) << "the match's own basketball rule";
    ASSERT_GT(rule->targetScore, 0);
    EXPECT_EQ(sequence.GetMatchClock(), rule->timeLimit + int32_t(sequence.GetLimitFrames()));
    S().playFrames = rule->timeLimit - 100;
    EXPECT_EQ(sequence.GetMatchClock(), 100 + int32_t(sequence.GetLimitFrames()));

    EXPECT_FALSE(sequence.IsWindAllowed());
    sequence.MarkBasketRule();
    EXPECT_TRUE(sequence.IsWindAllowed());

    sequence.OnBasketGoal();
    EXPECT_FALSE(sequence.IsBuzzerBeater()) << "a goal in the time";
    EXPECT_FALSE(sequence.EndsOnFirstScore());
    S().playFrames = rule->timeLimit + 10;
    EXPECT_TRUE(sequence.EndsOnFirstScore()) << "the extra time's first score ends the match";
    sequence.OnBasketGoal();
    EXPECT_TRUE(sequence.IsBuzzerBeater());

    rule->resetRequested = 0;
    sequence.OnBasketBallLost();
    EXPECT_EQ(rule->GetBannerTrigger(), 1) << "a throw-in brings a new ball";

    EXPECT_FALSE(rule->IsTimeUp());
    sequence.NotifyScoreReached(0);
    EXPECT_TRUE(rule->IsTimeUp()) << "the target reached: play is over";
    sequence.NotifyScoreReachedEnd(0);
    EXPECT_EQ(S().endCountdown, -60) << "the end display at once";
    rule->resetRequested = 0;
    sequence.OnBasketBallLost();
    EXPECT_EQ(rule->GetBannerTrigger(), 0) << "no throw-in once play is over";
    EXPECT_TRUE(rule->IsMatchDecided()) << "the match ends without its lost ball";
}

// The match clock of each game type: the race has none; the dodgeball round's time and the
// eating race's time left otherwise.
TEST_F(RealRuleSequence, TheMatchClockIsEachRulesTimeLeft)
{
    StartWithRule(kGameTypeRun);
    EXPECT_EQ(sequence.GetMatchClock(), 1);
    sequence.Release();
    game_GameRuleBase* dodge = StartWithRule(kGameTypeRedorore);
    ASSERT_NE(dodge, nullptr);
    EXPECT_EQ(sequence.GetMatchClock(), dodge->GetTimeLimit());
    sequence.Release();
    game_GameRuleBase* eating = StartWithRule(kGameTypeDidaz);
    ASSERT_NE(eating, nullptr);
    S().playFrames = eating->GetTimeLimit() + 5;
    EXPECT_EQ(sequence.GetMatchClock(), -5 + int32_t(sequence.GetLimitFrames())) << "out of time";
}

TEST_F(MatchSequence, KivtanStartsAtTheCountdownAndPlays189FramesLater)
{
    RuleMakerScope rule;
    Start(kGameTypeKivtan);
    EXPECT_EQ(S().subPhase, kSubCountdown);
    ASSERT_TRUE(StepUntil([&] { return S().countdown == 187; }));
    // The frame the countdown's first step ran: 3 is shown, then 2 and 1 a second apart.
    EXPECT_EQ(sequence.GetCountdownNumber(), 3);
    // Frames after that one until play's first frame has run (its frame counter then 1).
    int32_t frames = 0;
    std::vector<int32_t> shown;
    while (!sequence.CheckPhase(kSubPlay, 1) && frames < 400) {
        if (frames % 60 == 0)
            shown.push_back(sequence.GetCountdownNumber());
        const bool playAhead = sequence.CheckPhase(kSubPlay, 0);
        sequence.Update();
        ++frames;
        // CheckPhase (5, 0) holds up to play's first frame, (5, -1) from then on.
        if (playAhead) {
            EXPECT_TRUE(sequence.CheckPhase(kSubPlay, -1));
            EXPECT_FALSE(sequence.CheckPhase(kSubPlay, 0));
        }
    }
    EXPECT_EQ(frames, 189);
    EXPECT_EQ(shown, (std::vector<int32_t>{3, 2, 1, 0}));
    EXPECT_TRUE(sequence.IsInPlay());
    EXPECT_TRUE(sequence.GetRuleFlag());
}

TEST_F(MatchSequence, CountdownNumbersFromTheCountdownValue)
{
    struct Row {
        int16_t countdown;
        int32_t number;
    };
    // 8 is never held: the countdown turns it into -60 at once, which reads 0.
    const Row rows[] = {{187, 3}, {128, 3}, {127, 2}, {68, 2}, {67, 1}, {9, 1}, {-60, 0}, {-68, 0}};
    for (const Row& row : rows) {
        S().countdown = row.countdown;
        EXPECT_EQ(sequence.GetCountdownNumber(), row.number) << "countdown " << row.countdown;
    }
}

TEST_F(MatchSequence, EventPostedAfterAFramesUpdateStaysTheNextFrame)
{
    RuleMakerScope rule;
    Start(kGameTypeRedorore);
    // The sequence only keeps the back object's address: any address names one here.
    int storage = 0;
    game_BackObject* const object = reinterpret_cast<game_BackObject*>(&storage);
    sequence.Update();           // frame N's update
    sequence.PostObjectEvent(7, object);
    sequence.Update();           // frame N + 1
    EXPECT_EQ(S().eventObject, object);
    EXPECT_EQ(S().eventArgument, 7);
    sequence.Update();           // frame N + 2
    EXPECT_EQ(S().eventObject, nullptr);
    EXPECT_EQ(S().eventArgument, 0);
}

TEST_F(MatchSequence, ObjectEventTakenOnlyInPlayOnAnEventStage)
{
    int storage = 0;
    game_BackObject* const object = reinterpret_cast<game_BackObject*>(&storage);
    struct Row {
        uint8_t subPhase;
        int32_t lineUp;
        bool taken;
    };
    const Row rows[] = {{kSubPlay, 2, true}, {kSubQuit, 8, true}, {kSubPlay, 3, false}, {kSubCountdown, 2, false}};
    for (const Row& row : rows) {
        S().subPhase = row.subPhase;
        GetGameState()->match.lineUpEvent = row.lineUp;
        sequence.PostObjectEvent(1, object);
        EXPECT_EQ(sequence.TakeObjectEvent(), row.taken) << int(row.subPhase) << " " << row.lineUp;
        EXPECT_EQ(sequence.GetObjectEvent() != nullptr, row.taken);
        // Taking clears the pending flag either way.
        EXPECT_FALSE(sequence.TakeObjectEvent());
    }
}

TEST_F(MatchSequence, PlayerRequestsRefuseOtherIndicesAndTakeOnce)
{
    for (const int32_t bad : {-1, 4, 100}) {
        const float pose[3] = {1.0f, 2.0f, 90.0f};
        sequence.RequestPlayerAction(bad, 33);
        sequence.SetPlayerPose(bad, pose);
        sequence.RequestPartnerAction(bad, 33);
        EXPECT_FALSE(sequence.IsPlayerActionPending(bad)) << bad;
        EXPECT_FALSE(sequence.IsPlayerPosePending(bad)) << bad;
        EXPECT_EQ(sequence.TakePlayerAction(bad), 0) << bad;
    }
    sequence.RequestPlayerAction(2, 89);
    EXPECT_TRUE(sequence.IsPlayerActionPending(2));
    EXPECT_EQ(sequence.TakePlayerAction(2), 89);
    EXPECT_FALSE(sequence.IsPlayerActionPending(2));
    // A take without a request answers the last action and leaves the flag clear.
    EXPECT_EQ(sequence.TakePlayerAction(2), 89);
    EXPECT_FALSE(sequence.IsPlayerActionPending(2));
    int32_t action = -1;
    EXPECT_FALSE(sequence.TakeActionRequest(2, &action));
    EXPECT_EQ(action, -1);

    // The characters' form: the pose's x and z become the place's x and z.
    const float pose[3] = {-2.0f, 1.5f, 45.0f};
    sequence.SetPlayerPose(1, pose);
    float place[3] = {9.0f, 9.0f, 9.0f}, heading = 0.0f;
    ASSERT_TRUE(sequence.TakePlaceRequest(1, place, &heading));
    EXPECT_FLOAT_EQ(place[0], -2.0f);
    EXPECT_FLOAT_EQ(place[2], 1.5f);
    EXPECT_FLOAT_EQ(heading, 45.0f);
    EXPECT_FALSE(sequence.TakePlaceRequest(1, place, &heading));
}

TEST_F(MatchSequence, OnlineResultCodesPostedAtTheEndOfTheHandOver)
{
    OnlineFlow online;
    RecordingControl control;
    SetNetworkFlowStatus(&online);
    SetNetworkCtrl(&control);
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeBasket);
    struct Row {
        int32_t status;  // low four bits L, next four H
        int32_t matchIndex;
        std::vector<std::pair<int32_t, int32_t>> reports;
    };
    const Row rows[] = {
        {0x10, 3, {{17, 1}}}, {0x11, 3, {{17, 0}}}, {0x10, 1, {{15, 0}}}, {0x11, 2, {{16, 0}}},
        {0x00, 0, {{13, 0}}}, {0x21, 3, {{14, 0}}}, {0x02, 0, {}},       {0x12, 3, {}},
    };
    for (const Row& row : rows) {
        control.reports.clear();
        GetGameState()->match.onlineResult = row.status;
        GetGameState()->currentEvent = row.matchIndex;
        S().mainPhase = kMainRunning;
        S().subPhase = kSubResultHandOver;
        S().resultStateReset = 0;
        S().resultState = 7;
        sequence.Update();
        EXPECT_EQ(control.reports, row.reports) << "status " << row.status << " match " << row.matchIndex;
        EXPECT_EQ(S().subPhase, kSubEnd);
    }
}

// The basketball result takes the court's gimmicks away: the background's pattern goes
// back to none (pattern 0) when the rule's result step runs.
TEST_F(MatchSequence, TheBasketResultClearsTheCourtsGimmickPattern)
{
    class PatternLog : public gameBGManager {
    public:
        void ApplyGimmickPattern(int32_t id) override { applied.push_back(id); }
        std::vector<int32_t> applied;
    } background;
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    gameBGManager* savedBackground = hub->GetBGManager();
    hub->SetBGManager(&background);
    RuleScript script;
    script.decideAfter = 30;
    RuleMakerScope rule(script);
    Start(kGameTypeBasket);
    const bool playing = StepUntil([&] { return S().subPhase == kSubPlay; });
    EXPECT_TRUE(background.applied.empty()) << "nothing cleared before the result";
    // Play over: the result hand-over's set-up.
    staging::SetupResult(sequence, S());
    hub->SetBGManager(savedBackground);
    ASSERT_TRUE(playing);
    const std::vector<std::string>& log = rule.log;
    EXPECT_NE(std::find(log.begin(), log.end(), "ResultStep"), log.end());
    EXPECT_EQ(background.applied, (std::vector<int32_t>{0}));
}

TEST_F(MatchSequence, SeriesResultWaitsForTheDecisionThenTheReward)
{
    RuleScript script;
    script.decideAfter = 5;
    RuleMakerScope rule(script);
    GetGameState()->match.seriesKind = 1;
    S().resultTimeoutStart = 40;
    Start(kGameTypeRedorore);
    ASSERT_TRUE(StepUntil([&] { return S().subPhase == kSubResultHandOver; }));
    ASSERT_TRUE(StepUntil([&] { return S().subPhase == kSubEnd; }));
    const std::vector<std::string>& log = rule.log;
    const auto reward = std::find(log.begin(), log.end(), "StartReward");
    ASSERT_NE(reward, log.end());
    EXPECT_NE(std::find(reward, log.end(), "SetResultActive 0"), log.end());
}

TEST_F(MatchSequence, ATypeWithoutItsRuleEndsTheMatchAndSaysSo)
{
    // A factory that makes no rule, whichever game types have theirs by now.
    SetGameRuleMaker([](int32_t) -> game_GameRuleBase* { return nullptr; });
    testing::internal::CaptureStderr();
    Start(kGameTypeBasket);
    sequence.Init();  // the match initialises its sequence twice; it is said once
    const std::string said = testing::internal::GetCapturedStderr();
    SetGameRuleMaker(nullptr);
    EXPECT_EQ(said, "match: the rule of game type 3 is not built yet; the match ends\n");
    EXPECT_EQ(sequence.GetMatchFinished(), 1);
    EXPECT_EQ(sequence.GetRule(), nullptr);
}

TEST_F(MatchSequence, OtherNamesReachTheSameFields)
{
    sequence.SetGoalCameraState(1);
    EXPECT_EQ(sequence.GetDrawMode(), 2);
    sequence.SetGoalCameraState(0);
    EXPECT_EQ(sequence.GetDrawMode(), 0);
    sequence.SetGoalFactor(0.3f);
    EXPECT_FLOAT_EQ(sequence.GetTimeScale(), 0.3f);
    S().introducedPlayer = 2;
    EXPECT_EQ(sequence.GetDesignatedPlayer(), 2);
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    hub->StartFocus(4, 1);
    EXPECT_TRUE(hub->IsFocusActive());
    EXPECT_TRUE(hub->IsSequenceRunning());
    EXPECT_EQ(hub->GetSequenceRequestCount(), 4);
    EXPECT_EQ(hub->GetSequenceRequestValue(), 1);
}

// What the characters' goal run and result poses ask: the goal is shown while the goal
// camera keeps its state, and the result state is the sequence's result stage.
TEST_F(MatchSequence, TheGoalIsShownWhileTheGoalCameraKeepsItsState)
{
    EXPECT_FALSE(sequence.IsShowingGoal());
    sequence.SetGoalCameraState(1);
    EXPECT_TRUE(sequence.IsShowingGoal());
    sequence.SetDrawModeFollow(1);
    EXPECT_FALSE(sequence.IsShowingGoal()) << "another draw mode is no goal";
    sequence.SetGoalCameraState(1);
    sequence.SetGoalCameraState(0);
    EXPECT_FALSE(sequence.IsShowingGoal());
}

TEST_F(MatchSequence, TheResultStateIsTheRulesResultStageOnceTheResultShows)
{
    RuleScript script;
    script.decideAfter = 30;
    script.resultStage = 2;
    RuleMakerScope rule(script);
    Start(kGameTypeRedorore);
    ASSERT_TRUE(StepUntil([&] { return S().subPhase == kSubPlay; }));
    EXPECT_LT(sequence.GetResultState(), 2) << "in play the result poses may speak";
    ASSERT_TRUE(StepUntil([&] { return sequence.GetResultStage() == 2; }));
    EXPECT_EQ(sequence.GetResultState(), 2);
}

TEST_F(MatchSequence, TheSurvivalRunsResultStateComesAfter30FramesOfItsSubPhase)
{
    RuleMakerScope rule;
    Start(kGameTypeKivtan);
    S().subPhaseFrames = 30;
    EXPECT_EQ(sequence.GetResultState(), -1);
    S().subPhaseFrames = 31;
    EXPECT_EQ(sequence.GetResultState(), 2);
}

TEST_F(MatchSequence, PlayerFocusRunsOutAndCountsTheFramesSince)
{
    RuleMakerScope rule;
    Start(kGameTypeRedorore);
    sequence.StartFocus(3, 2);
    for (int32_t i = 0; i < 2; ++i) {
        sequence.Update();
        EXPECT_EQ(S().focusPlayer, 2);
        EXPECT_EQ(S().framesSinceFocus, 0);
    }
    sequence.Update();
    EXPECT_EQ(S().focusPlayer, -1);
    EXPECT_FALSE(sequence.IsFocusActive());
    sequence.Update();
    EXPECT_EQ(S().framesSinceFocus, 1);
}


// The play monitor's clock words on the HUD, one frame of it per case: the basketball's
// time-up at its limit (only with the ball dead, the buzzer only on a shared lead), the
// end countdown (not over an end display already shown), the one-minute warning, the
// eating race's target and the dodgeball round's remaining-time marks.
class PlayMonitor : public RealRuleSequence {
protected:
    void SetUp() override
    {
        RealRuleSequence::SetUp();
        ClearHudWords();
        game_MainGameCommon::GetInstance()->SetSoundManager(&sound);
    }
    void TearDown() override
    {
        game_MainGameCommon::GetInstance()->SetSoundManager(nullptr);
        ClearHudWords();
        RealRuleSequence::TearDown();
    }
    static void ClearHudWords()
    {
        MainGameHud& hud = MainGameHud::GetInstance();
        hud.ClearRequests();
        hud.lossTimeGuide.request = 0;
    }
    chara_test::FakeSound sound;
};

TEST_F(PlayMonitor, ClockWordsByGameTypeAndMoment)
{
    struct Case {
        const char* name;
        int32_t type;
        int32_t limit;        // the rule's time limit L
        int64_t extra;        // limitFrames X
        int64_t frame;        // playFrames E
        int16_t countdown;    // endCountdown V before the frame
        bool ballInPlay, tieBreak, endDisplayBefore;
        int32_t stateWord;    // Redorore: the remaining-time word T
        bool decided;         // Didaz: the target reached
        // After the frame:
        bool endCountdownShown, endDisplay, timeUp, buzzer, warning, ruleTimeUp;
        int16_t countdownAfter;
    };
    const Case cases[] = {
        {"basket: the limit with the ball dead and one leader", kGameTypeBasket, 3600, 1800, 3600, 360,
         false, false, false, 0, false, false, false, true, false, false, false, 360},
        {"basket: the limit with the ball dead and a shared lead", kGameTypeBasket, 3600, 1800, 3600, 360,
         false, true, false, 0, false, false, false, true, true, false, false, 360},
        {"basket: the limit with a ball in play shows nothing", kGameTypeBasket, 3600, 1800, 3600, 360,
         true, true, false, 0, false, false, false, false, false, false, false, 360},
        {"basket: five seconds of the extra time left", kGameTypeBasket, 3600, 1800, 5100, 360,
         false, false, false, 0, false, true, false, false, false, false, false, 300},
        {"basket: five seconds left after the target ended play", kGameTypeBasket, 3600, 1800, 5100, -60,
         false, false, true, 0, false, false, true, false, false, false, false, -60},
        {"basket: the end display has run past the extra time", kGameTypeBasket, 3600, 1800, 5400, -112,
         false, false, false, 0, false, false, false, false, false, false, true, -112},
        {"basket: the end display has run before the extra time's end", kGameTypeBasket, 3600, 1800, 5000, -112,
         false, false, false, 0, false, false, false, false, false, false, false, -112},
        {"basket: one second into play a left-over countdown goes", kGameTypeBasket, 3600, 1800, 60, 360,
         false, false, false, 0, false, false, false, false, false, false, false, 360},
        {"basket: a minute gone of three", kGameTypeBasket, 10800, 1800, 3600, 360,
         false, false, false, 0, false, false, false, false, false, true, false, 360},
        {"basket: one minute left has its music, no warning", kGameTypeBasket, 7200, 1800, 3600, 360,
         false, false, false, 0, false, false, false, false, false, false, false, 360},
        {"basket: no warning in the extra time", kGameTypeBasket, 3600, 1800, 7200, 360,
         false, false, false, 0, false, false, false, false, false, false, false, 360},
        {"eating race: the target reached", kGameTypeDidaz, 3600, 0, 1000, 360,
         false, false, false, 0, true, false, true, false, false, false, true, -60},
        {"eating race: five seconds left", kGameTypeDidaz, 3600, 0, 3300, 360,
         false, false, false, 0, false, true, false, false, false, false, false, 300},
        {"eating race: a minute gone of three", kGameTypeDidaz, 10800, 0, 3600, 360,
         false, false, false, 0, false, false, false, false, false, true, false, 360},
        {"dodgeball: five seconds of the round left", kGameTypeRedorore, 3600, 0, 1000, 360,
         false, false, false, 300, false, true, false, false, false, false, false, 300},
        {"dodgeball: a minute of the round left", kGameTypeRedorore, 3600, 0, 1000, 360,
         false, false, false, 3600, false, false, false, false, false, true, false, 360},
        {"dodgeball: half a minute left takes a countdown down", kGameTypeRedorore, 3600, 0, 1000, 360,
         false, false, false, 1800, false, false, false, false, false, false, false, 360},
    };
    MainGameHud& hud = MainGameHud::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuleScript script;
        script.decideAfter = -1;
        script.timeLimit = c.limit;
        script.ballInPlay = c.ballInPlay;
        script.tieBreak = c.tieBreak;
        script.stateWord = c.stateWord;
        RuleMakerScope maker(script);
        Start(c.type);
        auto* rule = static_cast<sequence_test::ScriptedRule*>(sequence.GetRule());
        ASSERT_NE(rule, nullptr);
        if (c.decided) {
            rule->script.decideAfter = 1;
            rule->played = 1;
        }
        ClearHudWords();
        // A countdown left on from before: only the frames that take it down clear it.
        const bool leftOver = c.frame == 60 || c.stateWord == 1800;
        hud.SetEndCountdownShown(leftOver);
        if (c.endDisplayBefore)
            hud.StartEndDisplay();
        sound.lines.clear();
        S().subPhase = kSubPlay;
        S().playFrames = c.frame;
        S().limitFrames = c.extra;
        S().endCountdown = c.countdown;
        staging::MonitorPlay(sequence, S());
        EXPECT_EQ(hud.IsEndCountdownShown(), c.endCountdownShown);
        EXPECT_EQ(hud.IsEndDisplayShown(), c.endDisplay);
        EXPECT_EQ(hud.IsTimeUpShown(), c.timeUp);
        EXPECT_EQ(hud.lossTimeGuide.request != 0, c.timeUp) << "the loss-time guide comes with the time-up";
        EXPECT_EQ(hud.buzzer != 0, c.buzzer);
        EXPECT_EQ(hud.timeLeft.request != 0, c.warning);
        if (c.warning) {
            EXPECT_EQ(hud.timeLeftFrames, 180);
            EXPECT_NE(std::find(sound.lines.begin(), sound.lines.end(), "se 5"), sound.lines.end())
                << "the warning's banner sound";
        }
        EXPECT_EQ(rule->IsTimeUp(), c.ruleTimeUp);
        EXPECT_EQ(S().endCountdown, c.countdownAfter);
        sequence.Release();
    }
}

// A target reached in basketball starts the end display at once (the match's own rule),
// which keeps the extra time's countdown from starting over it; the HUD sounds the buzzer
// on its next update, once.
TEST_F(PlayMonitor, TheBasketballsEndDisplayAndTheBuzzerReachTheHud)
{
    game_GameRuleBase* rule = StartWithRule(kGameTypeBasket);
    ASSERT_NE(rule, nullptr);
    MainGameHud& hud = MainGameHud::GetInstance();
    hud.SetEndCountdownShown(true);
    S().subPhase = kSubPlay;
    rule->SetTimeUp();
    sequence.NotifyScoreReachedEnd(0);
    EXPECT_EQ(S().endCountdown, -60);
    EXPECT_TRUE(hud.IsEndDisplayShown());
    EXPECT_FALSE(hud.IsEndCountdownShown()) << "the game set replaces the countdown";
    S().playFrames = rule->GetTimeLimit() + S().limitFrames - 300;
    staging::MonitorPlay(sequence, S());
    EXPECT_FALSE(hud.IsEndCountdownShown());
    EXPECT_EQ(S().endCountdown, -60);

    hud.SoundBuzzer();
    sound.lines.clear();
    hud.Update();
    hud.Update();
    EXPECT_EQ(std::count(sound.lines.begin(), sound.lines.end(), "se 3"), 1);
    EXPECT_EQ(hud.buzzer, 0);
    hud.RemoveAll();
}

}  // namespace

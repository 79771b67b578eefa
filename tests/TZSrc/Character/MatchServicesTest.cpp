// The match services the characters lean on before their subsystems exist: the game-state
// match words, the speed and damage scales they feed, and the hub's view of a sequence
// manager a test installs.
#include <gtest/gtest.h>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/MatchMeasures.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

class MatchOptionsScope {
public:
    MatchOptionsScope() : speed_(GetGameState()->speedOption), damage_(GetGameState()->damageOption) {}
    ~MatchOptionsScope()
    {
        GetGameState()->speedOption = speed_;
        GetGameState()->damageOption = damage_;
    }

private:
    int32_t speed_;
    int32_t damage_;
};

// Puts back the first event-rule block and the current event.
class EventRulesScope {
public:
    EventRulesScope() : rules_(GetGameState()->eventRules[0]), event_(GetGameState()->currentEvent) {}
    ~EventRulesScope()
    {
        GetGameState()->eventRules[0] = rules_;
        GetGameState()->currentEvent = event_;
    }

private:
    GameEventRules rules_;
    int32_t event_;
};

// A game type, a value of one of its rules and the scale the match set-up then gives.
struct RuleCase {
    int32_t type, rule;
    float expected;
};

// The match set-up of a match of the type whose event (event 1) has rule value n set.
void SetUpMatchWithRule(int32_t type, int32_t n, int32_t value)
{
    GameState* state = GetGameState();
    state->currentEvent = 1;
    state->eventRules[0].gameTypes[1] = type;
    state->eventRules[0].rules[1][n] = value;
    state->TakeMatchOptions(type);
}

TEST(MatchGameStateWords, ANewRecordPlaysNormalSpeedAndDamage)
{
    GameState* state = GetGameState();
    const int32_t stage = state->stageNo, speed = state->speedOption, damage = state->damageOption,
                  shadow = state->shadowSetting;
    state->stageNo = 7;
    state->speedOption = GameState::kSpeedFast;
    state->damageOption = 3;
    state->shadowSetting = 4;
    state->Init();
    EXPECT_EQ(state->stageNo, 0);
    EXPECT_EQ(state->speedOption, GameState::kSpeedNormal);
    EXPECT_EQ(state->damageOption, 1);
    EXPECT_EQ(state->shadowSetting, 1);
    state->stageNo = stage;
    state->speedOption = speed;
    state->damageOption = damage;
    state->shadowSetting = shadow;
}

TEST(MatchSpeedOption, ScalesOnlySlowAndFast)
{
    MatchOptionsScope scope;
    const struct {
        int32_t option;
        float expected;
    } cases[] = {
        {GameState::kSpeedSlow, 10.0f * 0.9f},
        {GameState::kSpeedNormal, 10.0f},
        {GameState::kSpeedFast, 10.0f * 1.1f},
        {7, 10.0f},  // a word outside the options counts as normal
    };
    for (const auto& c : cases) {
        GetGameState()->speedOption = c.option;
        EXPECT_EQ(ScaleBySpeedOption(10.0f), c.expected) << "option " << c.option;
    }
}

TEST(ShotDamageScale, OptionTimesBallKind)
{
    MatchOptionsScope scope;
    const struct {
        int32_t option, ballKind, flag;
        float expected;
    } cases[] = {
        {0, 1, 0, 0.5f},  {1, 1, 0, 1.0f},         {2, 1, 0, 1.5f},        {3, 1, 0, 20.0f},
        {9, 1, 0, 1.0f},  {1, 27, 1, 1.5f},        {1, 27, 0, 2.0f},       {1, 28, 0, 0.8f},
        {0, 27, 0, 1.0f}, {2, 28, 1, 1.5f * 0.8f}, {3, 27, 1, 20.0f * 1.5f},
    };
    for (const auto& c : cases) {
        GetGameState()->damageOption = c.option;
        EXPECT_EQ(GetShotDamageScale(c.ballKind, c.flag), c.expected)
            << "option " << c.option << " ball " << c.ballKind << " flag " << c.flag;
    }
}

// The match set-up takes the damage option from the dodgeball's damage rule (rule value 4);
// the basketball's rule value 4 is its hazards switch and leaves the damage normal, and so
// does a race after a dodgeball match of heavy damage.
TEST(ShotDamageScale, TheDodgeballsDamageRuleSetsItAtTheMatchSetUp)
{
    MatchOptionsScope scope;
    EventRulesScope events;
    const RuleCase cases[] = {
        {2, 0, 0.5f}, {2, 1, 1.0f}, {2, 2, 1.5f}, {2, 3, 20.0f}, {3, 3, 1.0f}, {1, 1, 1.0f},
    };
    for (const auto& c : cases) {
        GetGameState()->damageOption = 3;
        SetUpMatchWithRule(c.type, 4, c.rule);
        EXPECT_EQ(GetShotDamageScale(11, 1), c.expected) << "type " << c.type << " rule " << c.rule;
    }
}

// The match set-up takes the speed option from the race's speed rule (rule value 1, its
// values the options' own: 0 slow, 1 normal, 2 fast); rule value 1 of the other game types
// is no speed (rounds, score, plates) and leaves the speed normal, as after a fast race.
TEST(MatchSpeedOption, TheRacesSpeedRuleSetsItAtTheMatchSetUp)
{
    MatchOptionsScope scope;
    EventRulesScope events;
    const RuleCase cases[] = {
        {1, 0, 10.0f * 0.9f}, {1, 1, 10.0f}, {1, 2, 10.0f * 1.1f}, {2, 2, 10.0f},
        {3, 0, 10.0f},        {4, 2, 10.0f}, {5, 0, 10.0f},
    };
    for (const auto& c : cases) {
        GetGameState()->speedOption = GameState::kSpeedFast;
        SetUpMatchWithRule(c.type, 1, c.rule);
        EXPECT_EQ(ScaleBySpeedOption(10.0f), c.expected) << "type " << c.type << " rule " << c.rule;
    }
}

class FakeSequence : public MainGameSequenceManager {
public:
    int32_t running = 0;
    int32_t counter = 0;
    bool CheckPhase(SequenceSubPhase, int32_t) const override { return false; }
    int32_t GetSubPhase() const override { return 0; }
    int32_t GetMenuState() const override { return 0; }
    int32_t GetRunningCounter() const override { return running; }
    int32_t GetSequenceCounter() const override { return counter; }
    int32_t GetRoundNo() const override { return 0; }
    int32_t GetLapCount() const override { return 0; }
    float GetFieldMinX() const override { return 0; }
    float GetFieldMaxX() const override { return 0; }
    float GetFieldMinZ() const override { return 0; }
    float GetFieldMaxZ() const override { return 0; }
    bool TakeActionRequest(int32_t, int32_t*) override { return false; }
    bool TakePlaceRequest(int32_t, float[3], float*) override { return false; }
    void SetResult(int32_t, int32_t) override {}
    int32_t GetResultValue() const override { return 0; }
    void RequestSequenceEvent(int32_t, int32_t) override {}
    void RequestSkillPause(int32_t, int32_t) override {}
    bool GetBallPosition(float[3]) const override { return false; }
};

TEST(MatchHubSequence, FrozenOnlyWhileASequenceRuns)
{
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    ASSERT_EQ(hub->GetSequenceManager(), nullptr);
    EXPECT_FALSE(hub->IsSequenceRunning());
    EXPECT_EQ(hub->GetSequenceCounter(), 0);

    FakeSequence sequence;
    sequence.counter = 42;
    hub->SetSequenceManager(&sequence);
    EXPECT_FALSE(hub->IsSequenceRunning());
    EXPECT_EQ(hub->GetSequenceCounter(), 42);
    sequence.running = 1;
    EXPECT_TRUE(hub->IsSequenceRunning());
    sequence.running = -3;  // a counter run below zero holds nobody
    EXPECT_FALSE(hub->IsSequenceRunning());
    hub->SetSequenceManager(nullptr);
}

}  // namespace

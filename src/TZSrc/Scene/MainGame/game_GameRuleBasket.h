#pragma once
// The basketball rule (game type 3): every player plays for itself on one court and scores
// by putting the ball into the goals of object group 1. After every goal the ball is taken
// away, the ends swap, the active goals are drawn again (a weighted pattern table by the
// match's state), an optional gimmick pattern is drawn, and a new ball (normal, chance or
// crash) is thrown in by a non-player thrower from the other end. The match runs against a
// time limit and a target score; once the sequence says play is over the rule waits for a
// dead ball and hands over to its result presentation (docs/match.md, "The ball games").
#include <cstdint>
#include <memory>

#include "TZSrc/Scene/MainGame/game_GameResultBase.h"
#include "TZSrc/Scene/MainGame/game_GameRuleWithResult.h"

class gameItem;
class gameCharacter;
class game_StageObject;
class game_StageObjectBasketGoal;

// The stage's tuning of throw-ins and special balls ("LevelSettings", its "DBG_" keys);
// all zero unless the stage names them.
struct BasketTuning {
    float throwInSpeed[3] = {};
    float throwInGravityMult = 0.0f;
    float throwInRandomRange = 0.0f;
    int16_t spBallChargeFrame = 0;
    float fourthSpChargeMag = 0.0f;
    float spBallReleaseChargeMax = 0.0f;  // the key's percent / 100
    float dropThrowVec[3] = {};
    float dropUfoThrowVec[3] = {};
    float dropGravityRate = 0.0f;
};

class game_GameRuleBasket : public game_GameRuleWithResult {
public:
    static constexpr int32_t kGoalEntries = 10;
    // Object groups of the stage's group table: goals, back boards, turned props, gimmicks.
    static constexpr int32_t kGroupGoals = 1;
    static constexpr int32_t kGroupBoards = 2;
    static constexpr int32_t kGroupTurned = 3;
    static constexpr int32_t kGroupGimmicks = 4;
    static constexpr int32_t kGimmickFrames = 1800;
    static constexpr int32_t kGimmickFramesLate = 900;
    // Ball spawn and throw-in start, and the thrower, by side (x, y, z).
    static constexpr float kSpawn[2][3] = {{25.75f, 0.95f, 6.5f}, {6.15f, 0.95f, 6.5f}};
    static constexpr float kThrower[2][3] = {{34.5f, 0.0f, 6.5f}, {-2.55f, 0.0f, 6.5f}};
    // Start poses (x, z): four players take all four, fewer start at the second.
    static constexpr float kStartPoses[4][2] = {{1.75f, 2.6f}, {1.75f, 1.0f}, {1.75f, -0.6f}, {1.75f, -2.2f}};
    static constexpr float kLineupMoves[4][2] = {{-1.2f, 1.1f}, {0.3f, 0.0f}, {1.8f, 0.0f}, {3.3f, 1.1f}};
    static constexpr float kLineupPoses[4][2] = {{-0.75f, 4.5f}, {-0.55f, 5.0f}, {-0.35f, 5.5f}, {-0.15f, 6.0f}};
    // The four-letter codes of the two throwers in the stage's definitions
    // ("NPC_Basket_" + code): the normal ball's and the special balls'.
    static constexpr const char* kNormalThrower = "Norm";
    static constexpr const char* kSpecialThrower = "Spcl";

    game_GameRuleBasket();
    ~game_GameRuleBasket() override;

    int32_t Start() override;
    void Update() override;
    void End() override;
    int32_t GetStageNo() override;
    void SetStartPosition() override;
    // `object` is a JSON object (nlohmann::json); a non-number charge frame throws the JSON
    // library's type error.
    void ApplyDebugParam(const void* object) override;
    float GetFieldMinX() override { return -1.3f; }
    float GetFieldMaxX() override { return 33.3f; }
    float GetFieldMinZ() override { return -3.8f; }
    float GetFieldMaxZ() override { return 5.8f; }
    game_GameResultBase& ResultSequence() override { return result; }
    void SetResultActive(int32_t on) override { result.active = on; }
    void Draw() override;
    RuleTutorialPanel* GetTutorialPanel() override { return tutorial.get(); }

    // Rule words and staging hooks the sequence calls.
    int32_t GetRoundIndex() const override { return goalCount; }
    int32_t GetTimeLimit() const override { return timeLimit; }
    int32_t GetRuleStateWord() const override { return stateWord; }
    int32_t GetBannerTrigger() const override { return resetRequested; }
    bool IsMatchDecided() const override { return IsMatchOver(); }
    bool IsBallInPlay() const override { return !IsBallDead(); }
    // Two or more present players share the top score.
    bool IsTieBreak() const override;
    void SetTimeUp() override { playOver = 1; }
    bool IsTimeUp() const override { return playOver != 0; }
    void SetTeamOrder(const int32_t order[4]) override;
    void SetupTeams() override { SendToLineupAll(); }
    void PresentPlayer(int32_t position) override { SendToLineup(position); }
    void PlaceForCountdown() override { SendToStart(); }
    // The countdown's ball: a ball is made when none exists, then its thrower stands with
    // the first-in action (the normal thrower with the flag set).
    void PlaceBall(int32_t normal) override;
    void PlayStep(int32_t frames) override { ThrowIn(frames); }
    void ResultStep() override { ClearBall(); }
    gameItem* GetBall() override;
    void OnGoal() override;
    // The ball left the court (it vanished): the next throw-in brings a new one, unless
    // play is over, when the match may end without it.
    void OnBallLost();
    void SetGoalEntry(int32_t value) override;
    int32_t GetGoalEntry(int32_t index) const override;
    void MarkStateWord() override { stateWord = 1; }
    game_StageObject* GetTopGoal() override;
    const BasketTuning* GetBasketTuning() const override { return tuning.get(); }

    // The rule's own operations.
    bool IsNearEnd(int32_t seconds, int32_t percent) const;
    bool IsMatchOver() const;
    bool IsPlayGoingOn() const { return playOver != 0 && !IsMatchOver(); }
    bool IsBallDead() const;
    void SpawnBall(int32_t force);
    void ThrowIn(int32_t frames);
    void PlaceThrower(int32_t throwSide, int32_t normal, int32_t firstIn);
    int32_t ShowChangeSmoke();
    bool GetBallPosition(float out[3]) const;
    gameCharacter* GetBallHolder() const;
    void ResetGoals();
    void ResetGoalStates();
    void StartGoals();
    void StopGoals();
    void ClearBall();
    void SetLineup(const uint8_t order[4]);
    void SendToLineup(int32_t position);
    void SendToStart();
    void SendToLineupAll();
    void UpdateRanks();
    // The throw-in's velocity: the tuned speed plus a random offset in its disc (stream 1).
    void ThrowInVelocity(float out[3]) const;
    // The goal draw's pattern for a roll in a column (0..4, -1 none).
    static int32_t PickGoalPattern(int32_t column, int32_t roll);
    // A goal's speed by pattern and level (0 stands).
    static float GoalSpeed(int32_t pattern, int32_t level);
    // Fills the tuning from a JSON object (nlohmann::json); keys missing keep their value.
    static void ReadTuning(const void* object, BasketTuning* out);

    uint8_t carry1 = 0, carry2 = 0;
    uint8_t goalCount = 0;
    // A counter byte the goals add to as a ball goes in and the shoot tank clears.
    uint8_t counter = 0;
    int32_t liveFrames = 0;
    int32_t gimmickTimer = kGimmickFrames;
    int32_t resetRequested = 0;
    int32_t side = 1;
    int32_t stateWord = 0;
    int32_t ballId = -1;
    int32_t ballLost = 0;
    int32_t playOver = 0;
    int32_t timeLimit = 0;
    int32_t targetScore = 0;
    int32_t scorers[kGoalEntries];
    int16_t chancePercent = 10;
    int16_t gimmickPattern = 0;
    uint8_t lineup[4] = {0, 1, 2, 3};
    uint8_t goalLevelMask = 0;
    uint8_t activeGoalMask = 0;
    uint8_t closeGoalMask = 0;
    // The sequence's stop flag of the result hand-over (set once when play is over).
    int32_t stopped = 0;
    int32_t throwerId = -1;
    std::unique_ptr<BasketTuning> tuning;
    std::unique_ptr<RuleTutorialPanel> tutorial;
    game_BasketResultSequence result;

private:
    template <class Step>
    void ForEachGoal(Step step);
    // The first entry of the start and line-up lists: 0 with four players, else 1.
    int32_t FirstListIndex() const;
    // Every present player's move target: the list's entries from FirstListIndex on, in slot
    // order (through the line-up order with `byLineup`).
    void SendPresentTo(const float (&points)[4][2], bool byLineup);
    void PrepareThrowIn();
    void UpdateGoalMasks();
    void Launch(gameItem* ball, const float velocity[3], int32_t frames);
    void WriteStageWords();
};

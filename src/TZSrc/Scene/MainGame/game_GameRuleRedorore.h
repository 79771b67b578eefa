#pragma once
// The dodgeball rule (game type 2): rounds on one court, every player for itself. A
// non-player thrower at the court's corner brings the balls in; a player whose stamina
// runs out is out of the round and placed (players out on the same frame share the better
// place); the round ends when one player is left or its time is up (then placed by stamina
// share). Places give points, ranks follow the points, and after the last round the result
// presentation runs (docs/match.md, "The ball games").
#include <climits>
#include <cstdint>
#include <memory>

#include "TZSrc/Scene/MainGame/game_GameResultBase.h"
#include "TZSrc/Scene/MainGame/game_GameRuleWithResult.h"

class gameCharacter;
class game_EventBase;

class game_GameRuleRedorore : public game_GameRuleWithResult {
public:
    // Round states (the steps keep their numbers).
    enum State : int32_t {
        kStateIntro = 0,
        kStateIntroNext = 1,
        kStateSetup = 2,
        kStatePlay = 3,
        kStateRoundEnd = 7,
        kStateRoundResult = 8,
        kStateSkipA = 9,
        kStateSkipB = 10,
        kStateStandings = 11,
        kStateResult = 12,
        kStateFinal = 13,
        kStateClosed = 14,
    };
    static constexpr int32_t kBalls = 9;
    static constexpr int32_t kRounds = 9;
    static constexpr int32_t kNormalBall = 11;
    static constexpr int32_t kSpecialBalls[5] = {27, 28, 29, 30, 31};
    static constexpr int32_t kBallCountdown = 192;
    static constexpr int32_t kIdle = INT_MAX;
    static constexpr float kThrower[3] = {-8.8f, 0.0f, 3.15f};
    static constexpr float kBallStart[3] = {0.0f, 0.95f, 2.3f};
    static constexpr float kThrowerHand[3] = {-8.8f, 0.95f, 3.15f};
    // The thrower's four-letter code in the stage's definitions ("NPC_Dodge_" + code).
    static constexpr const char* kThrowerCode = "Dodg";
    static constexpr int32_t kPlacePoints[4] = {100, 80, 60, 40};

    game_GameRuleRedorore();
    ~game_GameRuleRedorore() override;

    int32_t Start() override;
    void Update() override;
    void End() override;
    int32_t GetStageNo() override;
    void SetStartPosition() override;
    float GetFieldMinX() override { return -9.0f; }
    float GetFieldMaxX() override { return 9.0f; }
    float GetFieldMinZ() override { return -3.0f; }
    float GetFieldMaxZ() override { return 3.0f; }
    game_GameResultBase& ResultSequence() override { return result; }
    void SetResultActive(int32_t on) override;
    void Draw() override;
    RuleTutorialPanel* GetTutorialPanel() override { return tutorial.get(); }

    // Rule words and staging hooks the sequence calls.
    int32_t GetRoundIndex() const override { return roundIndex; }
    int32_t GetRoundCount() const override { return roundCount; }
    int32_t GetPlacedPlayer(int32_t round, int32_t place) const override;
    int32_t GetTimeLimit() const override { return roundTimer; }
    int32_t GetRuleStateWord() const override { return roundTimer; }
    bool IsMatchDecided() const override { return matchOver != 0 && state == kStateClosed; }
    bool IsSpecialPeriod() const override;
    // The frames of play in this round: the extra balls come from 180 on.
    int32_t GetSpecialPeriodFrames() const override { return roundFrames; }
    bool IsFinalRound() const override { return roundIndex >= roundCount - 1; }
    void NextBall() override;
    void ThrowExtraBall() override;
    void FirstBall() override;
    void StartRound(int32_t frames) override { StartBallCountdown(frames); }
    void SetupPositions(const int32_t positions[4]) override { SpreadPlayers(positions); }
    void SetupTeams() override { MoveToIntroCircle(); }
    void PresentPlayer(int32_t position) override { SendToLineup(position); }
    void SetTeamOrder(const int32_t order[4]) override;
    void PlaceForCountdown() override { MoveToIntroCircle(); }
    gameItem* GetBall() override { return GetBallAt(0); }
    gameItem* GetBallAt(int32_t index) override;
    // The ball of entry 0..8 itself (null for an empty entry or one whose item is gone).
    gameItem* GetBallEntry(int32_t index);
    int32_t CountBalls() const override;
    gameItem* FindBall(int32_t id) override;
    void ForgetBall(int32_t id) override;

    // The operations of the rule's Part.
    void DrawBallKind();
    void PlaceThrower(int32_t first);
    // The first free entry's new ball at the ball start, launched still and hidden; its id,
    // or -1 (no ball) when all nine entries hold a ball or no item can be made.
    int32_t SpawnBall();
    void ThrowFirstBall();
    void StartBallCountdown(int32_t frames);
    void SpreadPlayers(const int32_t angles[4]);
    void MoveToIntroCircle();
    void SendToLineup(int32_t position);
    void CheckOuts();
    void TimeUpPlacing();
    void RankRound();
    // The ranking board's rows, round and order.
    void FillStandings(game_EventBase* board);
    // Whether special balls are on in this round.
    bool SpecialBallsOn() const;
    // The special-ball banner on the HUD, with its sound.
    void RaiseSpecialBallBanner();
    // The stamina share in permille (0 for an absent slot or no maximum).
    int32_t StaminaShare(int32_t slot) const;
    // The first-ball velocity for two draws a (in [-19, 19]) and b, without the stream.
    static void FirstBallVelocity(int32_t a, int32_t b, float out[3]);

    int32_t state = kStatePlay;
    int32_t introAngles[4] = {-1, -1, -1, -1};
    int32_t roundTimer = 0;
    int32_t roundFrames = 0;
    int32_t roundCount = 1;
    int32_t roundIndex = 0;
    int32_t matchOver = 0;
    int32_t stateFrames = 0;
    int32_t savedStamina[4] = {};
    uint8_t places[kRounds][4];
    int16_t scores[4] = {};
    int16_t previousScores[4] = {};
    uint8_t outOfRound[4] = {};
    uint8_t placeCounter = 4;
    int32_t balls[kBalls] = {};
    uint8_t lineup[4] = {0, 1, 2, 3};
    int32_t ballCountdown = kIdle;
    int32_t musicChanged = 0;
    int32_t throwerId = -1;
    uint8_t ballKind = kNormalBall;
    std::unique_ptr<RuleTutorialPanel> tutorial;
    game_RedororeResultSequence result;

private:
    void SetState(int32_t next);
    void PlaceEffect(gameCharacter* c, int32_t place);
    void LaunchBall(int32_t id, const float from[3], const float velocity[3]);
    int32_t FirstSlotPlaced(int32_t place) const;
    void ClearRoundWork();
    void LineUpForRound();
    int32_t RoundRow() const { return roundIndex < kRounds ? roundIndex : kRounds - 1; }
};

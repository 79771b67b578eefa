#pragma once
// The dodgeball's computer players. Each runs through phases (wait, go for a ball, charge
// the special, take the ball, throw, special throw, catch, fetch a coin, dodge a special
// shot); most choices are rolls against the per-grade values of "Dodge_Move.json", looked
// up by phase and move type.
#include <array>
#include <cstdint>
#include <vector>

#include "TZSrc/Scene/MainGame/AI/game_AIRule_Base.h"

class gameItem;
class game_EventBase;

enum DodgeAIPhase : int32_t {
    kDodgeBallFree = 0,
    kDodgeGotoBall = 1,
    kDodgeSPCharge = 2,
    kDodgeBallGet = 3,
    kDodgeNormalShoot = 4,
    kDodgeSPShoot = 5,
    kDodgeCatch = 6,
    kDodgeGotoCoin = 7,
    kDodgeSPBallEvasion = 8,
    kDodgeReaction = 9,
    kDodgePhaseNames = 10,
    kDodgeNextPhase = 10,
};

enum DodgeMoveType : int32_t {
    kDodgeWait = 0,
    kDodgeOffence = 1,
    kDodgeDiffence = 2,
    kDodgeSPChargeType = 3,
    kDodgeApproach = 4,
    kDodgeJumpShoot = 5,
    kDodgeTame150 = 6,
    kDodgeTame100 = 7,
    kDodgeTame50 = 8,
    kDodgeShoot = 9,
    kDodgeCoin = 10,
    kDodgeTargetNear = 11,
    kDodgeTargetFar = 12,
    kDodgeTargetHasBall = 13,
    kDodgeTargetHighestScore = 14,
    kDodgeTargetSPChargeLongest = 15,
    kDodgeTargetOtherTarget = 16,
    kDodgeTargetRoulette = 17,
    kDodgeTargetLowestHP = 18,
    kDodgeNoTarget = 19,
};

// One entry of "Dodge_Move.json": a value per CPU level for a phase and move type (frames
// for "Wait", percentages compared with a roll of 0..99 for the others).
struct DodgeMoveEntry {
    uint8_t phase = 0;
    uint8_t type = 0;
    std::array<int32_t, 4> value{};
};

class game_AIRule_Dodge : public game_AIRule_Base {
public:
    game_AIRule_Dodge();
    ~game_AIRule_Dodge() override;

    // Every present player back to phase 0; the loaded entries stay.
    int Reset() override;
    // "Dodge_Move.json" of the AI package, appended; throws AIDataError on a malformed file.
    void LoadRuleData() override;
    uint16_t Think(gameCharacter* character) override;
    char* GetDebugName(char buffer[32]) override { return AIRuleEmptyDebugName(buffer); }

    // ---- The rule's steps, public for tests ----
    void ReadMoveEntry(const void* object);  // a JSON value (nlohmann::json)
    // The value of the first entry of the character's phase and that type at its CPU level
    // (held to 0..3); 0 without one.
    int32_t GetMoveValue(const gameCharacter* character, int32_t type) const;
    static void ResetDodgePlayer(gameCharacter* character);
    static void StartDodgePhase(gameCharacter* character, int32_t phase);
    // Phases 4 and 6.
    uint16_t DodgeNormalShoot(gameCharacter* character);
    void ChooseThrowTarget(gameCharacter* character);
    uint16_t DodgeAimAndThrow(gameCharacter* character);
    int32_t TargetByType(const gameCharacter* character, int32_t type) const;
    bool IsAimDone(const gameCharacter* character) const;
    uint16_t DodgeCatch(gameCharacter* character);
    uint16_t DodgeFaceCarrier(gameCharacter* character, const gameCharacter* carrier);
    uint16_t DodgeCatchTiming(gameCharacter* character, gameItem* ball, float squaredDistance);
    // Phases 5 and 8.
    int32_t EvasionPeriod(const gameCharacter* character);
    bool EvasionTick(gameCharacter* character);
    uint16_t DodgeSPShoot(gameCharacter* character);
    uint16_t DodgeSPEvasion(gameCharacter* character);
    // A re-aim frame's steering of a special-ball holder by its special-shot type (0..9),
    // toward the opponent `nearest`, and an evader's by the holder's type.
    uint16_t SteerSpecialShot(gameCharacter* character, const gameCharacter* nearest, int32_t type);
    uint16_t EvadeSpecialShot(gameCharacter* character, const gameCharacter* holder, int32_t type);

    // The charge frames a roll of 0..99 gives: 90, 60, 30 or 5 by the Tame150, Tame100 and
    // Tame50 chances in turn.
    static int32_t ChargeForRoll(int32_t roll, int32_t tame150, int32_t tame100, int32_t tame50);
    // The special-state shooter's dodge (shot type 6): a diagonal for a roll below half the
    // reaction chance, else none.
    static uint16_t DiagonalForRoll(int32_t roll, int32_t reactionPer);

    std::vector<DodgeMoveEntry>& GetEntries() { return entries; }

private:
    uint16_t BallFree(gameCharacter* c);
    uint16_t GotoBall(gameCharacter* c);
    uint16_t SPCharge(gameCharacter* c);
    uint16_t BallGet(gameCharacter* c, uint16_t last);
    uint16_t GotoCoin(gameCharacter* c);
    bool TryGotoCoin(gameCharacter* c);
    uint16_t ChaseMarker(gameCharacter* c);
    uint16_t EvadeHolderCircle(gameCharacter* c, const gameCharacter* holder);
    uint16_t EvadeCirclesOfOthers(gameCharacter* c, const gameCharacter* holder);
    uint16_t EvadeSquares(gameCharacter* c, const gameCharacter* holder);
    uint16_t EvadeSweep(gameCharacter* c, const gameCharacter* holder);
    uint16_t EvadeBallOfHolder(gameCharacter* c, const gameCharacter* holder);
    uint16_t EvadeRush(gameCharacter* c, const gameCharacter* holder);

    std::vector<DodgeMoveEntry> entries;
};

// ---- The dodgeball computer player's searches (DodgeAIPhases.cpp) ----
// A valid character has stamina and is neither knocked down (actions 62..80) nor out
// (240..242).
bool IsValidDodgePlayer(const gameCharacter* character);
// The valid character other than `self` nearest the point (squared 3D distance below
// 10000), or null.
gameCharacter* NearestOpponent(const float point[3], const gameCharacter* self);
// The nearest of the rule's balls: thrown ones only with includeOthersThrows (and not the
// character's own), held ones only with includeHeld (at their holder, not the character's
// own), free ones always. Null without a ball to consider.
gameItem* NearestBall(const gameCharacter* character, bool includeHeld, bool includeOthersThrows, float* squared);
// The valid character (other than player `except`, -1 none) holding a ball or the special
// ball nearest the point horizontally, or null.
gameCharacter* NearestBallCarrier(const float point[3], int32_t except);
// The first character 0..3 with stamina holding the special ball, or null.
gameCharacter* FindSpecialBallHolder();
// The vector from the character to the nearest coin on the court; false without one.
bool NearestCoin(const gameCharacter* character, float out[3]);
// Away from the court's walls and from another character: the vector, and whether to move.
bool AvoidWalls(const float position[3], const float other[3], float out[3]);

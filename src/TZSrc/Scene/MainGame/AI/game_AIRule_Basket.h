#pragma once
// The basketball's computer players. Each player, when it has no mode, scores the twenty
// play modes from the entries of "Basket_ModePoint.json" against the present situation,
// picks one of the best at random and runs it until it ends or a reaction (a second,
// faster scoring over the entries marked as reactions) replaces it; the entries of
// "Basket_Interrupt.json" bias the scores for a while after a mode starts.
#include <array>
#include <cstdint>
#include <vector>

#include "TZSrc/Scene/MainGame/AI/game_AIRule_Base.h"

class game_StageObject;

enum BasketAIMode : int32_t {
    kBasketWait = 0,
    kBasketFreeBall = 1,
    kBasketPlayer = 2,
    kBasketAdvanceGmk = 3,
    kBasketDisadvanceGmk = 4,
    kBasketJumpShoot = 5,
    kBasketShootFake = 6,
    kBasketLayupShoot = 7,
    kBasketDunkShoot = 8,
    kBasketShootBlock = 9,
    kBasketLandingHunt = 10,
    kBasketFeint = 11,
    kBasketJump = 12,
    kBasketShiftAxis = 13,
    kBasketMoveTarget = 14,
    kBasketMoveLong = 15,
    kBasketMoveMiddle = 16,
    kBasketMoveShort = 17,
    kBasketMoveAround = 18,
    kBasketSkill = 19,
    kBasketModeNone = 20,
    kBasketModeCount = 20,
};

enum BasketSituation : int32_t {
    kBasketDistance = 0,
    kBasketFrontDistance = 1,
    kBasketBackDistance = 2,
    kBasketAdvanceGmkDistance = 3,
    kBasketDisadvanceGmkDistance = 4,
    kBasketDamageObjectDistance = 5,
    kBasketIsMyBall = 6,
    kBasketIsOtherBall = 7,
    kBasketIsFreeBall = 8,
    kBasketIsSpecialBall = 9,
    kBasketIsShoot = 10,
    kBasketIsJumpShoot = 11,
    kBasketIsNotGoalArea = 12,
    kBasketIsGoalArea = 13,
    kBasketIsLongRange = 14,
    kBasketIsMiddleRange = 15,
    kBasketIsShortRange = 16,
    kBasketGoalCount = 17,
    kBasketIsGoalOverLapAll = 18,
    kBasketFrontPlayerCount = 19,
    kBasketStamina = 20,
    kBasketIsTargetAttackAction = 21,
    kBasketIsTargetJumpAction = 22,
    kBasketIsNotTargetJumpAction = 23,
    kBasketIsMoveAndAttackSkill = 24,
    kBasketIsMoveAndJummingSkill = 25,
    kBasketIsFullJummingSkill = 26,
    kBasketIsFrontJummingSkill = 27,
    kBasketIsBackJummingSkill = 28,
    kBasketSkillMaxFrame = 29,
    kBasketNoSituation = 30,
};

enum BasketPointType : int32_t { kBasketEqual = 0, kBasketLinear = 1 };

// One scoring entry of "Basket_ModePoint.json".
struct BasketModePoint {
    uint8_t listType = kBasketWait;
    uint8_t premiseListType = kBasketModeNone;
    int32_t isReaction = 0;
    std::array<int32_t, 4> situations{kBasketNoSituation, kBasketNoSituation, kBasketNoSituation, kBasketNoSituation};
    int32_t pointMin = 0;
    int32_t pointMax = 0;
    int32_t pointLimit = -1;
    int32_t pointType = kBasketEqual;
};

// One bias entry of "Basket_Interrupt.json": the start of mode `listType` at CPU level
// `aiLevel` biases its score by biasValue for biasFrame frames ("Select", "Frame"); the
// defaults (1) name neither, and such an entry never starts a bias.
struct BasketInterrupt {
    uint8_t aiLevel = 0;
    uint8_t listType = kBasketModeNone;
    int32_t interruptType = 1;
    int32_t biasType = 1;
    int32_t biasFrame = 0;
    int32_t biasValue = -1;
};

// One player's planning state of one scoring pass.
struct BasketPlanBlock {
    std::array<int32_t, kBasketModeCount> scores{};
    std::array<int32_t, kBasketModeCount> candidates{};
    // Set A only: frames this player has shown situations 10, 11, 21 and 22 (saturating).
    std::array<uint8_t, 4> reactionCounters{};
    void Clear();
};

struct BasketSituationResult {
    bool valid = false;
    int32_t value = 0;
    bool isPercent = false;
};

class game_AIRule_Basket : public game_AIRule_Base {
public:
    game_AIRule_Basket();
    ~game_AIRule_Basket() override;

    // Empties both entry arrays and puts every present player back to choosing (mode 20).
    int Reset() override;
    // "Basket_ModePoint.json" and "Basket_Interrupt.json" of the AI package; throws
    // AIDataError on a malformed one.
    void LoadRuleData() override;
    uint16_t Think(gameCharacter* character) override;
    // The reaction counters of the character (humans through the manager, computer players
    // from Think).
    void Observe(gameCharacter* character) override;
    char* GetDebugName(char buffer[32]) override { return AIRuleEmptyDebugName(buffer); }

    // ---- The rule's steps, public for tests ----
    void ReadModePoint(const void* object);   // a JSON value (nlohmann::json)
    void ReadInterrupt(const void* object);
    void ScoreModes(gameCharacter* character, bool reactionOnly);
    // Sorts the positive scores into the candidates and drops those more than `threshold`
    // below the best; the number left.
    static int32_t BuildCandidates(BasketPlanBlock& block, int32_t threshold);
    bool ReactionReplan(gameCharacter* character);
    void StartModeBias(gameCharacter* character, int32_t mode);
    int32_t ChooseTarget(const gameCharacter* character, bool front, bool back) const;
    BasketSituationResult EvaluateSituation(int32_t mode, gameCharacter* character, const gameCharacter* target,
                                            int32_t kind, bool reactionOnly);
    // The points of an entry for the value of its last valid situation.
    static int32_t EntryPoints(const BasketModePoint& entry, int32_t value);
    // One frame of the running mode: the output word; false when the mode ends.
    bool ExecuteBasketMode(gameCharacter* character, uint16_t* out);
    bool IsModeOver(gameCharacter* character);
    // The range the jump shot's hold time is rolled in: timing - reactionFrame (at least 1)
    // up to as far past the timing.
    static void JumpShotHoldRange(int32_t timing, int32_t reactionFrame, int32_t* low, int32_t* high);
    // The frames of score bias left for a player's mode.
    int32_t GetBiasFrames(int32_t player, int32_t mode) const;
    void SetBiasFrames(int32_t player, int32_t mode, int32_t frames);

    std::vector<BasketModePoint>& GetModePoints() { return modePoints; }
    std::vector<BasketInterrupt>& GetInterrupts() { return interrupts; }
    BasketPlanBlock& GetPlan(int32_t player, bool reaction)
    {
        return (reaction ? planB : planA)[static_cast<size_t>(player & 3)];
    }
    // Whether the CPU level's ReactionFrame was found below 1 (said once on stderr).
    bool ReactionFrameReported() const { return reactionFrameReported; }

private:
    void StartMode(gameCharacter* c, int32_t mode);
    uint16_t ModeWait(gameCharacter* c, bool* goesOn);
    uint16_t ModeFreeBall(gameCharacter* c, bool* goesOn);
    uint16_t ModePlayer(gameCharacter* c, bool* goesOn);
    uint16_t ModeGimmick(gameCharacter* c, bool advance, bool* goesOn);
    uint16_t ModeShot(gameCharacter* c, int32_t mode, bool* goesOn);
    uint16_t ModeShootBlock(gameCharacter* c, bool* goesOn);
    uint16_t ModeLandingHunt(gameCharacter* c, bool* goesOn);
    uint16_t ModeFeint(gameCharacter* c, bool* goesOn);
    uint16_t ModeJump(gameCharacter* c, bool* goesOn);
    uint16_t ModeShiftAxis(gameCharacter* c, bool* goesOn);
    uint16_t ModeMoveTarget(gameCharacter* c, bool* goesOn);
    uint16_t ModeMoves(gameCharacter* c, int32_t mode, bool* goesOn);
    uint16_t ModeMoveAround(gameCharacter* c);
    uint16_t ShotPress(gameCharacter* c, bool* goesOn);
    uint16_t ApproachBlockPoint(gameCharacter* c, bool* goesOn);
    int32_t TargetDirection(gameCharacter* c);
    int32_t LongMoveDirection(gameCharacter* c);
    bool GoalApproachPoint(gameCharacter* c, bool withOffset, float point[3], bool* onLine, float reference[3]);
    bool ReactionFrameValid(const AILevelParam& level);
    void FindGimmicks(gameCharacter* c);

    std::vector<BasketModePoint> modePoints;
    std::vector<BasketInterrupt> interrupts;
    std::array<BasketPlanBlock, 4> planA{};
    std::array<BasketPlanBlock, 4> planB{};
    // The bias countdown per player and mode (kept by the rule: the character's AI area has
    // fewer counters than modes).
    std::array<std::array<int32_t, kBasketModeCount>, 4> biasFrames{};
    bool reactionFrameReported = false;
};

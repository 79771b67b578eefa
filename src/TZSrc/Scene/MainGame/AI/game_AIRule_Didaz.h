#pragma once
// The eating race's computer players. Each character pursues one of seven activities
// ("modes": take a field dish, put held dishes down, chase a player holding dishes, serve,
// wander), chosen by summing the points of "Ogui_ModePoint.json" over situations of the
// match, and steered with pad words until the mode is done or an event forces a new plan
// (and the nudges of "Ogui_Interrupt.json" push the next choice). Guarding or jumping at
// nearby attackers and the dash thresholds come from "Ogui_GuardParam.json".
#include <array>
#include <cstdint>
#include <vector>

#include "TZSrc/Scene/MainGame/AI/game_AIRule_Base.h"

class DidazDish;

enum DidazAIMode : int32_t {
    kDidazModeDish = 0,
    kDidazModeDrop = 1,
    kDidazModePlayer = 2,
    kDidazModeDisturb = 3,
    kDidazModeServe = 4,
    kDidazModeServeTotal = 5,
    kDidazModeWait = 6,
    kDidazModeNone = 7,
    kDidazModeCount = 7,
};

enum DidazSituation : int32_t {
    kDidazFieldDishCount = 0,
    kDidazMyLaneDishColor = 1,
    kDidazPlayerHaveDishColor = 2,
    kDidazComboCount = 3,
    kDidazDistance = 4,
    kDidazIsHamburg = 5,
    kDidazIsComboColor = 6,
    kDidazIsNotComboColor = 7,
    kDidazIHaveOne = 8,
    kDidazIHaveTwo = 9,
    kDidazBookFullMyHand = 10,
    kDidazFreeMyHand = 11,
    kDidazNoSituation = 12,
};

enum DidazPointType : int32_t { kDidazEqual = 0, kDidazLinear = 1, kDidazXDish = 2, kDidazXCombo = 3 };

enum DidazGuardName : int32_t {
    kDidazReaction = 0,
    kDidazGuardSelectorNot = 1,
    kDidazGuardStart = 2,
    kDidazGuardContinue = 3,
    kDidazGuardFailure = 4,
    kDidazJumpStart = 5,
    kDidazJumpFailure = 6,
    kDidazOffDishStaminaPer = 7,
    kDidazOffDishRecoveryPer = 8,
    kDidazOffServeStaminaPer = 9,
    kDidazOffServeRecoveryPer = 10,
};

struct DidazModePoint {
    uint8_t listType = kDidazModeWait;
    std::array<int32_t, 4> situation{kDidazNoSituation, kDidazNoSituation, kDidazNoSituation, kDidazNoSituation};
    int32_t pointMin = 0;
    int32_t pointMax = 0;
    int32_t pointLimit = -1;
    int32_t pointType = kDidazEqual;
    int32_t aiLevel = -1;
};

struct DidazGuardParam {
    int32_t name = kDidazReaction;
    float value = 0.0f;
};

struct DidazInterrupt {
    uint8_t listType = kDidazModeNone;
    int32_t plus = 0;
};

struct DidazAIParams {
    std::vector<DidazModePoint> modePoints;
    std::vector<DidazGuardParam> guardParams;
    std::vector<DidazInterrupt> interrupts;
};

struct DidazScoreBoard {
    static constexpr int32_t kTargets = 32;
    int32_t points[kDidazModeCount][kTargets] = {};
    int32_t best[kDidazModeCount] = {};
    int32_t dishOrder[kTargets] = {};
    int32_t modeOrder[kDidazModeCount] = {};
    int32_t targetPlayer = 0;
};

class game_AIRule_Didaz : public game_AIRule_Base {
public:
    game_AIRule_Didaz();
    ~game_AIRule_Didaz() override;

    int Reset() override;
    // The three rule files of the AI package; throws AIDataError on a malformed one.
    void LoadRuleData() override;
    uint16_t Think(gameCharacter* character) override;
    char* GetDebugName(char buffer[32]) override { return AIRuleEmptyDebugName(buffer); }

    // The rule's steps, public for tests.
    void Plan(gameCharacter* character);
    int32_t ChooseMode(gameCharacter* character);
    int32_t ChooseDish(gameCharacter* character);
    void CheckReplan(gameCharacter* character);
    void Execute(gameCharacter* character, uint16_t* word);
    int32_t EvaluateSituations(const DidazModePoint& e, const gameCharacter* self, const gameCharacter* player,
                               const DidazDish* dish);
    static int32_t ScoreEntry(const DidazModePoint& e, int32_t v);
    // The value of the first guard parameter of that name; 0 without one.
    float GetGuardParam(int32_t name) const;
    void ClearScores(int32_t player);

    DidazAIParams& GetParams() { return params; }
    DidazScoreBoard& GetBoard(int32_t player) { return boards[static_cast<size_t>(player & 3)]; }

private:
    bool ExecDish(gameCharacter* c, uint16_t* word);
    bool ExecChase(gameCharacter* c, uint16_t* word);
    bool ExecServe(gameCharacter* c, uint16_t* word);
    bool ExecWait(gameCharacter* c, uint16_t* word);
    int32_t CountFieldDishes(const gameCharacter* reference);
    int32_t ContinuesCombo(const DidazModePoint& e, const gameCharacter* w, const DidazDish* dish);
    int32_t MakesCombo(const gameCharacter* w, const DidazDish* dish, const DidazDish* extra);
    DidazDish* GetTargetDish(gameCharacter* c);

    DidazAIParams params;
    std::array<DidazScoreBoard, 4> boards{};
    int32_t lastDishCount = 0;
};

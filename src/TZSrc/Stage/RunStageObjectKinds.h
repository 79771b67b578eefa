#pragma once
// The race's stage-object kinds in the stage-object manager's kind table: goal, item box,
// hurdle, cone, stone, lane guide, check point, the three coins and the spray, slime floor
// and pieces, lane effect, slip area, trampoline, stairs, heal pad and speed floor. The
// game registers them at start-up; tests register and remove them around themselves.
#include <cstdint>

enum RunStageObjectType : int32_t {
    kStageGoal = 0,
    kStageItemBox = 1,
    kStageHurdle = 2,
    kStageCone = 3,
    kStageStone = 4,
    kStageLaneGuide = 5,
    kStageCheckPoint = 7,
    kStageCoinIron = 8,
    kStageCoinGold = 9,
    kStageCoinRainbow = 10,
    kStageCoinScatter = 11,
    kStageSlimeFloor = 12,
    kStageSlimePiece = 13,
    kStageLaneEffect = 27,
    kStageSlipArea = 28,
    kStageTrampoline = 30,
    kStageStairs = 31,
    kStageStaminaHeal = 38,
    kStageSpeedFloor = 39,
};

void RegisterRunStageObjectKinds();
// Removes exactly the makers RegisterRunStageObjectKinds added.
void UnregisterRunStageObjectKinds();

#pragma once
// The ball game's gimmick kinds in the stage-object manager's kind table: shoot tank (32),
// push hand (33), hay roll (35) and its hole (36), UFO (37) and dunk area (40). The game
// registers them at start-up; tests register and remove them around themselves.
#include <cstdint>

enum BasketGimmickType : int32_t {
    kStageGmkTank = 32,
    kStagePushHand = 33,
    kStageHayRoll = 35,
    kStageHayRollHole = 36,
    kStageUfo = 37,
    kStageDunkArea = 40,
};

void RegisterBasketGimmickKinds();
// Removes exactly the makers RegisterBasketGimmickKinds added.
void UnregisterBasketGimmickKinds();

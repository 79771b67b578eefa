#pragma once
// The small stage-object kinds every game type may place: carrot (6), cannon (26), secret
// panel (29), belt conveyor (34), texture show (41), the skills' shout (42) and whirlwind (43) and the title
// airship (71). The game registers them
// at start-up; tests register and remove them around themselves.
#include <cstdint>

enum StageGimmickType : int32_t {
    kStageCarrot = 6,
    kStageCannon = 26,
    kStageGimmickSecret = 29,
    kStageBeltConveyor = 34,
    kStageShowTex = 41,
    kStageHyperShout = 42,
    kStageWhirlWind = 43,
    kStageTitleAirship = 71,
};

void RegisterStageGimmickKinds();
// Removes exactly the makers RegisterStageGimmickKinds added.
void UnregisterStageGimmickKinds();

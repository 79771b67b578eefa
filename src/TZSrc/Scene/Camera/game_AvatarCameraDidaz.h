#pragma once
// The eating race's camera (kind 14): placed as the race camera, with its own steadier
// follow and a steep view of the tables.
#include <cstdint>

#include "TZSrc/Scene/Camera/game_AvatarCameraRun.h"

class game_AvatarCameraDidaz : public game_AvatarCameraRun {
public:
    game_AvatarCameraDidaz() { Init(); }
    void Init() override;
    void Update(AvatarCameraInput* input) override;
    void OnHistoryReset() override;
};

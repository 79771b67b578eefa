#pragma once
// The main camera's own record (game_MainCameraManager.cpp and its tests).
#include <cstdint>
#include <memory>
#include <vector>

#include "TZSrc/Scene/Camera/game_AvatarCamera.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Stage/BGCameraSettings.h"

struct MainCameraRecord {

    std::unique_ptr<game_AvatarCameraManager> avatarCameras;
    gameCharacterManager* characters = nullptr;
    std::unique_ptr<BGCameraSettings> eventSetups[game_MainCameraManager::kEventSetups];
    std::vector<std::vector<CameraPathKey>> keyLists;
    int32_t modeChanged = 0;
    int32_t lastMode = 18;
    float offsetFrom = -2.5f;
    float offsetTarget = -2.5f;
    float offsetBlend = 1.0f;
    float offsetSeconds = 1.0f;
    int32_t focusFrom = 4 /* the group */;
    int32_t focusPlayer = 4 /* the group */;
    float focusBlend = 1.0f;
    float pulse = 0.0f;
    int32_t pulseRising = 0;
    int32_t lastAttack = -1;
    int32_t lastHeldOrDunk = 0;
    int32_t lastNear = 0;
    // The look-at point the last Update handed to the avatar camera.
    float handedPoint[3] = {};
};


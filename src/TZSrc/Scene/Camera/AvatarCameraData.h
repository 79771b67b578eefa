#pragma once
// The avatar camera's own record, shared by the base and its modes. Vectors are world
// units, angles degrees.
#include <array>
#include <cstdint>
#include <vector>

#include "TZSrc/Scene/Camera/game_AvatarCamera.h"

struct AvatarCameraData {
    CameraVec3 eye{0.0f, 0.0f, 1.0f};
    CameraVec3 lookAt;
    CameraVec3 up{0.0f, 1.0f, 0.0f};
    CameraVec3 target;  // the follow point of the current frame
    CameraVec3 shakeEye;
    CameraVec3 shakeLookAt;
    float aspect = 16.0f / 9.0f;
    float fieldOfView = 45.0f;
    float secondFieldOfView = 120.0f;
    CameraVec3 secondEye{0.0f, 0.0f, 1.0f};  // relative: the eye offset from the target
    CameraVec3 secondLookAt;
    CameraVec3 secondUp{0.0f, 1.0f, 0.0f};
    CameraVec3 defaultLow;
    CameraVec3 defaultHigh;
    int32_t stageWord = -1;  // the stage number seen at the last renderer step
    CameraVec3 previousEye;
    std::vector<CameraTrackPoint> track;
    int32_t shakeKind = 0;  // 0 none, 1 horizontal, 2 vertical, 3 both
    int32_t shakeCounter = 0;
    int32_t shakeDuration = 0;
    float shakeX = 0.0f;
    float shakeY = 0.0f;
    int32_t pathPlaying = 0;
    float pathFraction = 0.0f;
    int32_t pathKey = 0;
    int32_t pathNumber = 0;
    std::vector<std::vector<CameraPathKey>> paths;
    std::array<CameraVec3, game_AvatarCamera::kHistorySize> history{};
    int32_t historyIndex = 0;
    CameraLookAtEffect lookAtEffect;

    // Back to the reset values (what a stage change resets: not the field of view, the
    // track, the paths, the shake or the look-at effect).
    void ResetRecord();
};

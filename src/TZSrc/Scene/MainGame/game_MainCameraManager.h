#pragma once
// The match's camera (manager 3, game_MainCameraManager.cpp): it owns the avatar camera
// manager, tells the current avatar camera each frame where to look (from the players, the
// ball and the match state), keeps the renderer's view matrices and projects points. The
// characters use it to put world points onto the screen (1920 x 1080 units). docs/match.md,
// "The main camera". Test fakes derive from it and override what they answer themselves.
#include <cstdint>

#include "TZSrc/Common/gameManager.h"

struct BGCameraSettings;
struct CameraPathKey;
struct MainCameraRecord;
class MainGameSequenceManager;
class game_AvatarCameraManager;
class gameCharacterManager;

class game_MainCameraManager : public gameDeclaredManager {
public:
    static constexpr int32_t kEventSetups = 34;

    game_MainCameraManager();
    ~game_MainCameraManager() override;
    game_MainCameraManager(const game_MainCameraManager&) = delete;
    game_MainCameraManager& operator=(const game_MainCameraManager&) = delete;

    int Init() override;
    int Update() override;
    int Release() override;

    // World point to screen (0..1 with depth) through the current avatar camera; false
    // without one.
    virtual bool WorldToScreen(const float world[3], float screen[3]) const;
    // An offset in view orientation (x right, y up, z into the screen) turned into world
    // orientation through the inverse view rotation of the renderer's camera 0, so that a
    // quad built from it faces the camera. The offset unchanged without that camera.
    virtual void TransformToView(const float in[3], float out[3]) const;

    // Camera effect kind 2 (Shake) and kind 3 (ShakeEx) on the current avatar camera.
    virtual void Shake(int32_t frames, float strength);
    virtual void ShakeEx(int32_t frames, float strength, float speed);
    // A target request of kind 1 (a world point) or kind 2 (a point, the origin for null),
    // marked active; IsAvatarCameraFlag is true while the request is active.
    virtual void SetCameraTargetPoint(const float point[3], float value);
    virtual void SetCameraTarget(const float* point, float value);
    virtual bool IsAvatarCameraFlag() const;
    // The current avatar camera's position; false without one.
    virtual bool GetAvatarCameraPosition(float out[3]) const;
    // The match's camera mode (event set-up, reset and key lists) and the avatar camera
    // manager's mode alone.
    virtual void SetCameraMode(int32_t mode);
    virtual void SetAvatarMode(int32_t mode);
    // Ends the current camera effect.
    virtual void StopEffects();

    // The stage camera settings per event index 0..33 (others refused), and the camera
    // animation paths (keys of 48 bytes) handed to every avatar camera after a mode change.
    virtual bool HasEventSetup(int32_t index) const;
    virtual void RegisterEventSetup(const BGCameraSettings& settings, int32_t index);
    virtual void ApplyEventSetup(int32_t index);
    virtual void ClearKeyLists();
    virtual void AddKeyLists(const CameraPathKey* keys, int32_t count);
    // The point through the renderer's camera 0 (1 with the flag): (x/w x 0.5 + 0.5,
    // 0.5 - y/w x 0.5, z/w, w); nothing written (false) without avatar cameras.
    bool ProjectEx(const float in[3], float out[4], int32_t flag) const;
    void GetScreenEdgeX(const float point[3], float out[3], int32_t leftSide) const;
    // x of the renderer's current camera (0 without one).
    virtual float GetCameraPosX() const;
    void SetCharacterManager(gameCharacterManager* manager);
    game_AvatarCameraManager* GetAvatarCameras() const;
    MainCameraRecord* GetRecord() { return record; }
    // The renderer's view matrices as the last Update copied them (camera 0, its inverse,
    // camera 1, its inverse).
    const float* GetViewMatrix(int32_t which) const { return matrices[which & 3]; }

protected:
    MainCameraRecord* record = nullptr;
    float matrices[4][16] = {};

private:
    void ComputeFocus(float point[3], float spread[3], float second[3], float* brightness);
    float BasketPlayX(float current, float sumX, int32_t count);
    static float KeepNearBall(float x, float ballX, const MainGameSequenceManager* sequence);
    void UpdateBlends(int32_t fromIndex, float offset);
    void FocusPoint(float out[3]);
    void PositionOf(int32_t index, float out[3], bool* found);
};

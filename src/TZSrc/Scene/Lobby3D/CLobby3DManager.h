#pragma once
// The 3D lobby's manager (one for the program): it owns the lobby camera, the keyboard debug
// mode, and between a visit's set-up and its end the stage and the avatars. Each frame the
// debug mode reads the keyboard, the camera follows avatar 0 (or, while the free camera is
// on, lets it move), and the stage and avatars update and draw.
#include <cstdint>
#include <memory>

#include "TZSrc/Scene/Lobby3D/Lobby3DObjects.h"

class CLobby3DCamera {
public:
    virtual ~CLobby3DCamera() = default;

    // Writes eye, target and up into engine camera 0 with the aspect, near plane 3 and the
    // field of view in radians.
    void Apply() const;
    // The view from (0, 350, -4500) along +z.
    void SetupStartView();
    // 350 above and 1500 behind avatar 0, looking along +z.
    void UpdateFollow();
    // Debug state 2: R/F up and down, W/S forward and back, A/D sideways (10 a frame, 100
    // with Space), the arrows turn by a degree, I/K widen and narrow the view.
    void UpdateFreeCamera();

    float eye[3] = {0, 0, 0};
    float target[3] = {0, 0, 0};
    float up[3] = {0, 0, 0};
    float aspect = 1.7777778f;
    float fieldOfView = 45.0f;   // degrees
};

class CLobby3DDebug {
public:
    enum State : int32_t { kOff = 0, kMenu, kFreeCamera, kObjectEditor };
    static constexpr int32_t kKeyCount = 116;
    // Keyboard key indices.
    static constexpr int32_t kKeyA = 0, kKeyD = 3, kKeyF = 5, kKeyI = 8, kKeyK = 10, kKeyR = 17, kKeyS = 18,
                             kKeyW = 22, kKeyEnter = 36, kKeyEscape = 37, kKeySpace = 66, kKeyUp = 95,
                             kKeyRight = 96, kKeyDown = 97, kKeyLeft = 98;

    virtual ~CLobby3DDebug() = default;

    void Reset();
    // Counts the keys' held frames from the keyboard, then runs the current state.
    void Update();
    // The key counters from explicit current and previous key bits (the keyboard's, or a
    // test's); Update passes the keyboard's.
    void CountKeys(const uint32_t current[4], const uint32_t previous[4]);
    // Runs the state on the counters as they stand.
    void RunState();
    void UpdateObjectEditor();

    bool IsActive() const { return state != kOff; }
    bool IsKeyHeld(int32_t key) const { return key >= 0 && key < kKeyCount && keyFrames[key] > 0; }
    bool IsKeyPressed(int32_t key) const { return key >= 0 && key < kKeyCount && keyFrames[key] == 1; }
    // Pressed, then every fifth frame after the first thirty of a hold.
    bool IsKeyFiring(int32_t key) const;

    int32_t keyFrames[kKeyCount] = {};
    int32_t state = kOff;
    int32_t menuIndex = 0;
    int32_t objectIndex = 0;
    int32_t attribute = 0;   // 0 position, 1 rotation, 2 scale
};

class CLobby3DManager {
public:
    static CLobby3DManager* GetInstance();

    CLobby3DManager() = default;
    virtual ~CLobby3DManager() = default;
    CLobby3DManager(const CLobby3DManager&) = delete;
    CLobby3DManager& operator=(const CLobby3DManager&) = delete;

    // Makes the stage from file buffers 2517 and 2518 and the avatars from the packs of
    // buffers 2519 to 2582 with their images 65 slots on (a missing buffer is skipped), places
    // the avatars, keeps the geometry and resets the debug mode and the view.
    virtual void Setup();
    virtual void Release();
    virtual void Update();
    virtual void Draw();

    CLobby3DCamera camera;
    CLobby3DDebug debug;
    std::unique_ptr<CLobby3DStage> stage;
    std::unique_ptr<CLobby3DAvatarManager> avatars;
};

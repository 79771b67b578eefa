#pragma once
// Holds the one current avatar camera and replaces it when the mode changes; the new
// camera starts from the old one's eye. Kinds (SetMode): 0 normal; 1, 7, 8, 10, 11, 13
// intro; 2 race; 3 and 4 the race's finish; 5 race result; 9 dodgeball; 12 basketball; 14
// eating race; 15 survival run; 16 title; 17 result. Kind 6 and kinds outside the table
// leave no camera (updates then do nothing).
#include <cstdint>
#include <memory>

class game_AvatarCamera;
struct AvatarCameraInput;
struct CameraVec3;

class game_AvatarCameraManager {
public:
    enum Kind : int32_t {
        kNormal = 0,
        kIntro = 1,
        kRun = 2,
        kRunInGoal1 = 3,
        kRunInGoal2 = 4,
        kRunResult = 5,
        kNone = 6,
        kIntroRedorore = 7,
        kIntroRedorore2 = 8,
        kDodge = 9,
        kIntroBasket = 10,
        kIntroBasket2 = 11,
        kBasket = 12,
        kIntroDidaz = 13,
        kDidaz = 14,
        kKivtan = 15,
        kTitle = 16,
        kResult = 17,
    };

    game_AvatarCameraManager();
    ~game_AvatarCameraManager();
    game_AvatarCameraManager(const game_AvatarCameraManager&) = delete;
    game_AvatarCameraManager& operator=(const game_AvatarCameraManager&) = delete;

    void SetMode(int32_t kind);
    // A normal camera, activated, when there is none.
    void EnsureCamera();
    // One frame of the current camera (nothing without one).
    void Update(const CameraVec3* point, AvatarCameraInput* input);
    game_AvatarCamera* GetCamera() const;
    int32_t GetMode() const;
    // Deletes the camera.
    void Release();

private:
    std::unique_ptr<game_AvatarCamera> m_camera;
    int32_t m_kind = 0;
};

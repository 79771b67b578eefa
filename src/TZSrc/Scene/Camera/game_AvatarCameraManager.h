#pragma once
// Holds the one current avatar camera and replaces it when the mode changes; the new
// camera starts from the old one's eye. Kinds (SetMode): 0 normal; 1, 7, 8, 10, 11, 13
// intro; 2 race; 3 and 4 the race's finish; 5 race result; 9 dodgeball; 12 basketball; 14
// eating race; 15 survival run; 16 title; 17 result. Kind 6 and kinds outside the table
// leave no camera (updates then do nothing).
#include <cstdint>
#include <memory>

// The avatar camera's kinds (SetMode, GetMode), named once.
enum AvatarCameraMode : int32_t {
    kCameraNormal = 0,         // the normal camera
    kCameraIntro = 1,          // the opening (the match's first mode)
    kCameraRace = 2,           // the race after its introduction
    kCameraRaceFinish = 3,     // the race's finish: the result is shown
    kCameraRaceFinishPose = 4, // the race's finish: the winners pose
    kCameraCloseUp = 5,        // the result's close-up
    kCameraDodgeEntry = 7,     // the dodgeball's entry
    kCameraDodgeIntro = 8,     // the dodgeball's introduction
    kCameraDodge = 9,          // the dodgeball from its countdown
    kCameraBasketEntry = 10,   // basketball's entry
    kCameraBasketIntro = 11,   // basketball's introduction
    kCameraBasket = 12,        // basketball from its countdown
    kCameraDidazIntro = 13,    // the eating race's introduction
    kCameraDidaz = 14,         // the eating race from its countdown
    kCameraSurvival = 15,      // the survival run
    kCameraTitle = 16,         // the title
    kCameraResult = 17,        // the result screens
};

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

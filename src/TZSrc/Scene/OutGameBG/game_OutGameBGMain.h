#pragma once
// The out-game stage's background: a game_BG3D that keeps the stage's bloom parameters (the
// model's, overridden by the stage file's "LightBloom") and reads the stage file's camera
// part into the screen's camera manager: the fixed settings of the stage number (stored
// once per stage number, applied every time) and up to 100 camera paths
// ("CameraAnimeSettings0", "1", ... up to the first missing one), which the manager keeps.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "TZSrc/Scene/Object3D/game_BG3D.h"
#include "TZSrc/Stage/LightBloomSettings.h"

class game_MainCameraManager;

// The bloom parameters of a background are the stage's glow settings.
using BGBloomParam = LightBloomSettings;

class game_OutGameBGMain : public game_BG3D {
public:
    static constexpr int32_t kMaxCameraPaths = 100;

    game_OutGameBGMain() = default;
    ~game_OutGameBGMain() override;

    // The stage file of the current stage variant (slot 168 + 10 x variant) into the camera
    // manager; nothing when the slot is empty.
    void LoadStageSettings(game_MainCameraManager* camera);
    // Null before the model's set-up and after the release.
    const BGBloomParam* GetBloomParam() const { return m_bloom.get(); }
    BGBloomParam* GetBloomParam() { return m_bloom.get(); }
    // Frees the bloom parameters.
    void ReleaseBloomParam() { m_bloom.reset(); }

protected:
    // The bloom parameters from the model's draw parameters.
    void OnLoad() override;
    void OnRelease() override { ReleaseBloomParam(); }

private:
    std::unique_ptr<BGBloomParam> m_bloom;
};

// Reads a stage file of `size` bytes (never as a C string): "CameraSettings" (when an
// object) for the stage number of the game state, the camera paths, "LightBloom" into
// `bloom` (may be null). A root that is no object, a missing required key, a value of the
// wrong type, a number outside its target type, or a "TotalSecond" that is not above 0 is
// thrown (the JSON library's error or StageDataError, naming the key).
void ReadStageSettings(const char* text, size_t size, game_MainCameraManager* camera, BGBloomParam* bloom);

#pragma once
// The match's 3D background: game_BGMain reads the camera and level sections of the stage
// file when its model is loaded (the stage camera settings and animation paths go to the
// main camera, the level settings to the game rule), and keeps the stage's light-bloom
// settings (the model's, overridden by the stage file's "LightBloom"); game_BGDebug is the
// class the stage manager makes.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "TZSrc/Scene/Object3D/game_BG3D.h"
#include "TZSrc/Stage/LightBloomSettings.h"

class game_BGMain : public game_BG3D {
public:
    // The stage file slots: 168 + 10 x the stage index (Basket 218 + ...).
    static constexpr uint32_t kStageJsonSlot = 168;
    static constexpr uint32_t kBasketStageJsonSlot = 218;

    game_BGMain() = default;
    ~game_BGMain() override;

    // Makes the bloom settings from the model's draw parameters, then reads the stage file
    // of the current stage index (its slot's bytes; nothing more when the slot is empty).
    void Setup();
    // Frees the bloom settings.
    void ReleaseSettings();
    // Parses the text of `size` bytes (never as a C string). A null text does nothing.
    // The JSON library's errors are thrown.
    void LoadStageSettings(const char* text, size_t size);
    // The stage file slot of a stage index in the current game type; 0 for an index no stage
    // list holds (0..5).
    static uint32_t StageJsonSlot(int32_t stageIndex);
    // Null before the set-up and after the release.
    const LightBloomSettings* GetLightBloomSettings() const { return m_bloom.get(); }

protected:
    void OnLoad() override { Setup(); }
    void OnRelease() override { ReleaseSettings(); }

private:
    std::unique_ptr<LightBloomSettings> m_bloom;
};

class game_BGDebug : public game_BGMain {
public:
    ~game_BGDebug() override = default;
    // Nothing in the match calls these; they keep the class's operations in their order.
    void DebugOperation1(int32_t) {}
    int32_t DebugOperation2() { return 1; }
    int32_t DebugOperation3(int32_t) { return 0; }
    int32_t DebugOperation4(int32_t) { return 0; }
};

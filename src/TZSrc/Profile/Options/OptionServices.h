#pragma once
// What the options screen asks of the rest of the game beyond input and drawing (those are
// the key configuration's: KeyConfigInput and IKeyConfigCanvas): the renderer's display
// mode, the background save, the voice samples of the volume sliders and the main pad.
// The engine's answers until a test installs its own. Volumes go through the sound front
// end's setters (GetSoundVolumeControl), which tests replace the same way.
#include <cstdint>

struct DisplaySettings;

namespace Scene::Options {

struct OptionServices {
    void (*applyDisplay)(const DisplaySettings& settings);
    void (*startSave)();
    bool (*isSaving)();
    void (*playSample)(int32_t channel, const char* name);
    void (*stopSample)(int32_t channel);
    int32_t (*mainPad)();
};

// Null restores the engine's.
void SetOptionServices(const OptionServices* services);
const OptionServices& GetOptionServices();

} // namespace Scene::Options

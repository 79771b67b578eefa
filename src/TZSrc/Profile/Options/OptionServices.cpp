/*
 * Routes the options rows' requests to the renderer, the save sequence, the sound and the main pad
 * through one table of function pointers that can be swapped as a whole.
 */
#include "TZSrc/Profile/Options/OptionServices.h"

#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Consumer/SaveSequenceState.h"
#include "TZSrc/Sound/SoundFrontEnd.h"

namespace Scene::Options {

namespace {

// The voice samples play on the sound type of the scene's own banks.
constexpr int32_t kSampleType = 4;

const OptionServices kEngine = {
    [](const DisplaySettings& settings) {
        // Without a renderer instance the settings are dropped silently.
        if (QXDX_CRenderer* renderer = QXDX_CRenderer::GetInstance())
            renderer->ApplyDisplaySettings(settings, 0);
    },
    [] { SaveSequenceState::GetInstance().Start(); },
    [] { return SaveSequenceState::GetInstance().IsRunning(); },
    [](int32_t channel, const char* name) { PlaySound(kSampleType, channel, name, nullptr, nullptr, 0); },
    [](int32_t channel) { StopSound(kSampleType, channel); },
    [] { return GetGameState()->GetMainPlayerPad(); },
};

const OptionServices* g_services = &kEngine;

} // namespace

// Keeps the caller's pointer, not a copy, so the table must outlive its use and have every entry
// filled.
void SetOptionServices(const OptionServices* services) { g_services = services ? services : &kEngine; }
const OptionServices& GetOptionServices() { return *g_services; }

} // namespace Scene::Options

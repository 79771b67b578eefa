/*
 * Hands out the installed volume control, or a silent one whose setters do nothing, so callers
 * need no null check.
 */
#include "QXLib/Sound/SoundVolumeControl.h"

namespace {

class SilentVolumeControl final : public ISoundVolumeControl {
public:
    void SetMasterVolume(int32_t) override {}
    void SetMusicVolume(int32_t) override {}
    void SetBgSeVolume(int32_t) override {}
    void SetSeVolume(int32_t) override {}
    void SetSVoiceVolume(int32_t) override {}
    void SetVoiceVolume(int32_t) override {}
};

SilentVolumeControl g_silent;
ISoundVolumeControl* g_control = nullptr;

} // namespace

ISoundVolumeControl& GetSoundVolumeControl()
{
    return g_control != nullptr ? *g_control : g_silent;
}

void SetSoundVolumeControl(ISoundVolumeControl* control)
{
    // Only the pointer is kept, so the control must outlive its installation.
    g_control = control;
}

#pragma once
// The sound front end's category-volume setters behind the volume interface the save
// record applies its stored percents through. Install with SetSoundVolumeControl.
#include "QXLib/Sound/SoundVolumeControl.h"

class SoundFrontEndVolumeControl final : public ISoundVolumeControl {
public:
    void SetMasterVolume(int32_t percent) override;
    void SetMusicVolume(int32_t percent) override;
    void SetBgSeVolume(int32_t percent) override;
    void SetSeVolume(int32_t percent) override;
    void SetSVoiceVolume(int32_t percent) override;
    void SetVoiceVolume(int32_t percent) override;
};

#pragma once
// The six category-volume setters of the sound front end, as seen by code that only sets
// volumes (the save record applies its stored percents through them). The sound front end
// installs its implementation when it starts; until then a silent one takes the calls.
#include <cstdint>

class ISoundVolumeControl {
public:
    virtual ~ISoundVolumeControl() = default;
    // Percents 0..100.
    virtual void SetMasterVolume(int32_t percent) = 0;
    virtual void SetMusicVolume(int32_t percent) = 0;
    virtual void SetBgSeVolume(int32_t percent) = 0;
    virtual void SetSeVolume(int32_t percent) = 0;
    virtual void SetSVoiceVolume(int32_t percent) = 0;
    virtual void SetVoiceVolume(int32_t percent) = 0;
};

// The installed setters (a silent implementation when none is installed).
ISoundVolumeControl& GetSoundVolumeControl();
// Installs the setters; nullptr restores the silent ones. The caller keeps ownership.
void SetSoundVolumeControl(ISoundVolumeControl* control);

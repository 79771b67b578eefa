/*
 * Forwards each category volume of the volume interface to the sound front end's free function of
 * the same name; the leading :: matters, since without it each method would call itself forever.
 */
#include "TZSrc/Sound/SoundFrontEndVolumeControl.h"

#include "TZSrc/Sound/SoundFrontEnd.h"

void SoundFrontEndVolumeControl::SetMasterVolume(int32_t percent) { ::SetMasterVolume(percent); }
void SoundFrontEndVolumeControl::SetMusicVolume(int32_t percent) { ::SetMusicVolume(percent); }
void SoundFrontEndVolumeControl::SetBgSeVolume(int32_t percent) { ::SetBgSeVolume(percent); }
void SoundFrontEndVolumeControl::SetSeVolume(int32_t percent) { ::SetSeVolume(percent); }
void SoundFrontEndVolumeControl::SetSVoiceVolume(int32_t percent) { ::SetSVoiceVolume(percent); }
void SoundFrontEndVolumeControl::SetVoiceVolume(int32_t percent) { ::SetVoiceVolume(percent); }

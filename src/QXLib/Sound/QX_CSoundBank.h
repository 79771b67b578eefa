#pragma once
// A sound bank object: up to 16 sound banks and the wave banks they play from, and a fixed
// array of cue slots. Playing a cue takes a slot; the slot number is what callers keep to
// fade, pan, stop or ask about that sound.
#include <cstdint>

#include "QXLib/Sound/QX_CSoundCue_XACT.h"

class QX_CSoundBank {
public:
    virtual ~QX_CSoundBank() = default;
    // Releases what the object holds (when it has slots), then makes n cue slots. 1.
    virtual int CreateCueSlots(int32_t n) = 0;
    // Stops everything at once, destroys the slots and banks and lets go of the wave banks.
    virtual void Release() = 0;
    // The images stay owned by the caller for the object's life. 0 without cue slots.
    virtual int AddSoundBank(const void* data, uint32_t size) = 0;
    virtual int AddWaveBank(const void* data, uint32_t size) = 0;
    // The cue slot the cue plays in (also written to *outSlot when given), or -1 when
    // nothing plays.
    virtual int32_t PlayCueByName(int32_t* outSlot, const char* name, const QX_SoundPlayParams& params) = 0;
    virtual int32_t PlayCueByNumber(int32_t* outSlot, int32_t number, const QX_SoundPlayParams& params) = 0;
    // Stops the slot's cue as authored.
    virtual void StopCue(int32_t slot) = 0;
    // Every cue not marked to keep playing: released at once, or stopped as authored.
    virtual void StopAll(int immediately) = 0;
    // The same for every cue.
    virtual void StopAllForce(int immediately) = 0;
    virtual bool IsAnyPlaying() = 0;
    // Copies the slot's 64-byte name to `outName` when given.
    virtual bool IsCuePlaying(int32_t slot, char* outName) = 0;
    virtual int32_t GetCueLength(int32_t slot) = 0;
    virtual int32_t GetCueAge(int32_t slot) = 0;
    virtual void SetBankVolume(float volume, int32_t frames) = 0;
    virtual void SetCueVolume(int32_t slot, float volume, int32_t frames) = 0;
    virtual void SetCuePan(int32_t slot, float pan, int32_t frames) = 0;
    virtual void SetMuteFlag(int32_t flag) = 0;
    virtual float GetCueVolume(int32_t slot) = 0;
    virtual uint32_t GetCueSlotCount() = 0;
    virtual int32_t GetTotalCueCount() = 0;
    virtual bool HasCue(const char* name) = 0;
    // One frame: the master fade, then every cue slot.
    virtual void Update() = 0;
};

class QX_CSoundBankFactory {
public:
    virtual ~QX_CSoundBankFactory() = default;
    virtual QX_CSoundBank* Create() = 0;
};

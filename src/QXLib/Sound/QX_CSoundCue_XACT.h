#pragma once
// One cue slot of a sound bank object: the cue playing in it and everything the bank does
// to it each frame (volume and pan fades, restarts of looping cues, release when done).
#include <cstdint>

namespace plat::audio {
class Cue;
class SoundBank;
} // namespace plat::audio

// Play-parameter flags.
constexpr int32_t QX_SOUNDFLAG_PROTECTED = 0x01;    // the slot is never taken over by another cue
constexpr int32_t QX_SOUNDFLAG_LOOP = 0x04;         // restart the cue whenever it has stopped
constexpr int32_t QX_SOUNDFLAG_FULL_VOLUME = 0x08;  // ignore the volume fade and the bank's master volume
constexpr int32_t QX_SOUNDFLAG_IGNORE_MUTE = 0x10;  // play through the mute flag
constexpr int32_t QX_SOUNDFLAG_KEEP_ON_STOPALL = 0x20; // keep playing through StopAll

// The parameters of a play request, kept in the slot.
struct QX_SoundPlayParams {
    int32_t flags = 0;
    int32_t instanceLimit = -1; // above 0: at most this many of the same cue in the object
    int32_t startLimit = -1;    // above 0: at most this many of the same cue started this frame
    int32_t requestedSlot = -1; // 0 or more: play in this cue slot
    int32_t priority = 100;
};

// A fade of a volume or pan: current value, target and step per frame.
struct QX_SoundFade {
    float current;
    float target;
    float step;

    // Towards `value` over `frames` frames; at once when frames <= 0 or already there.
    void Start(float value, int32_t frames);
    // One frame: the value that reaches or passes the target stops on it.
    void Step();
};

class QX_CSoundCue_XACT final {
public:
    static constexpr uint32_t kNoVariable = 0xFFFF;

    QX_CSoundCue_XACT();
    ~QX_CSoundCue_XACT();
    QX_CSoundCue_XACT(const QX_CSoundCue_XACT&) = delete;
    QX_CSoundCue_XACT& operator=(const QX_CSoundCue_XACT&) = delete;

    // Frames the cue plays (from its first track), 0 when unknown or endless.
    virtual int32_t GetLength();

    // Stops and destroys the cue at once; every field returns to its free value except
    // the length, the muted flag, the parameters and the name.
    void Release();

    // The slot's frame: restarts or releases a stopped cue, steps the fades and sends
    // volume and pan to the cue when they changed. False when the slot is (now) free.
    bool Update(float masterVolume);

    bool InUse() const { return cue != nullptr; }

    plat::audio::Cue* cue;
    plat::audio::SoundBank* soundBank;
    uint32_t volumeVariable; // index of the cue variable "Volume"
    int32_t length;
    int32_t age;
    int32_t bankNumber;
    int32_t cueIndex;
    float appliedVolume;
    float appliedPan;
    QX_SoundFade volumeFade;
    QX_SoundFade panFade;
    int32_t muted;
    QX_SoundPlayParams params;
    char name[64];

private:
    void SendPan(float pan);
};

// The value of the cue variable "Volume" for a linear volume: -85 below 0.01, else
// 42.5 * log10(v * 0.99 + 0.01).
float QX_SoundVolumeVariable(float volume);

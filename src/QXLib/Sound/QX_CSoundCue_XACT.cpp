/*
 * Runs a single cue slot: its fades, its restarts and what is sent to the engine's cue. Update
 * first deals with a cue that has stopped, then steps the fades, and sends volume or pan only when
 * they differ from the values last applied. A null cue pointer marks the slot free, and Release
 * brings it back to that state. SendPan relies on the engine singleton for the channel count and
 * the 3D data.
 */
#include "QXLib/Sound/QX_CSoundCue_XACT.h"

#include <algorithm>
#include <cmath>

#include "QXLib/Sound/QX_CSoundEngine_XACT.h"
#include "platform/Audio.h"

namespace {

// Radians to degrees, as the engine has always rounded it.
constexpr float kDegreesPerRadian = 57.2957763671875f;

// A cue that lacks the variable is left as it is.
void SetCueVariable(plat::audio::Cue* cue, const char* name, float value)
{
    const uint16_t index = cue->GetVariableIndex(name);
    if (index != plat::audio::kInvalidIndex)
        cue->SetVariable(index, value);
}

} // namespace

void QX_SoundFade::Start(float value, int32_t frames)
{
    if (frames <= 0 || value == current) {
        current = value;
        target = value;
        step = 0.0f;
        return;
    }
    target = value;
    // Counted from the current value, so a new fade during a running one does not jump. From 1.0
    // to 0.0 over 4 frames the step is -0.25.
    step = (target - current) / float(frames);
}

void QX_SoundFade::Step()
{
    if (step == 0.0f)
        return;
    current += step;
    // The step's sign tells which side counts as past the target. Snapping to the target removes
    // rounding error and ends the fade.
    if ((step > 0.0f && current >= target) || (step < 0.0f && current <= target)) {
        current = target;
        step = 0.0f;
    }
}

float QX_SoundVolumeVariable(float volume)
{
    // The formula gives 0 at volume 1.0, about -12.6 at 0.5 and about -72.3 at 0.01. At volume 0
    // it would reach -85, the value used for everything below 0.01.
    if (volume < 0.01f)
        return -85.0f;
    return 42.5f * std::log10(volume * 0.99f + 0.01f);
}

QX_CSoundCue_XACT::QX_CSoundCue_XACT()
    : cue(nullptr), soundBank(nullptr), volumeVariable(kNoVariable), length(0), age(0), bankNumber(0), cueIndex(0),
      appliedVolume(1.0f), appliedPan(0.0f), volumeFade{1.0f, 1.0f, 0.0f}, panFade{0.0f, 0.0f, 0.0f}, muted(0),
      name{}
{
}

QX_CSoundCue_XACT::~QX_CSoundCue_XACT() { Release(); }

int32_t QX_CSoundCue_XACT::GetLength() { return length; }

void QX_CSoundCue_XACT::Release()
{
    if (cue) {
        cue->Stop(plat::audio::kStopImmediate);
        cue->Destroy();
    }
    // InUse reads this pointer, and clearing it makes a second Release harmless.
    cue = nullptr;
    soundBank = nullptr;
    volumeVariable = kNoVariable;
    age = 0;
    bankNumber = 0;
    cueIndex = 0;
    appliedVolume = 1.0f;
    appliedPan = 0.0f;
    volumeFade = {1.0f, 1.0f, 0.0f};
    panFade = {0.0f, 0.0f, 0.0f};
}

bool QX_CSoundCue_XACT::Update(float masterVolume)
{
    if (!cue)
        return false;
    bool force = false;
    // Stays 0 if GetState fails without writing it, and the cue then counts as still running.
    uint32_t state = 0;
    cue->GetState(&state);
    if (state & plat::audio::kStateStopped) {
        if (!(params.flags & QX_SOUNDFLAG_LOOP) || !soundBank) {
            Release();
            return false;
        }
        // A looping cue starts again from the top.
        cue->Stop(plat::audio::kStopImmediate);
        cue->Destroy();
        // Cleared before Prepare so that the Release on failure does not stop and destroy the old
        // cue twice.
        cue = nullptr;
        plat::audio::Cue* again = nullptr;
        if (!plat::audio::Succeeded(soundBank->Prepare(uint16_t(cueIndex), 0, 0, &again)) || again == nullptr) {
            Release();
            return false;
        }
        cue = again;
        cue->Play();
        age = 0;
        // The new cue has received none of the values sent to the old one, so volume and pan go
        // out again even when unchanged.
        force = true;
    }

    volumeFade.Step();
    // A fade at 0.5 under a master volume of 0.5 gives 0.25. The fade keeps stepping even when the
    // full-volume flag ignores it, and mute still silences such a cue unless it has the
    // ignore-mute flag.
    float volume = (params.flags & QX_SOUNDFLAG_FULL_VOLUME) ? 1.0f : volumeFade.current * masterVolume;
    if (muted && !(params.flags & QX_SOUNDFLAG_IGNORE_MUTE))
        volume = 0.0f;
    if (volumeVariable != kNoVariable && (volume != appliedVolume || force)) {
        cue->SetVariable(uint16_t(volumeVariable), QX_SoundVolumeVariable(volume));
        appliedVolume = volume;
    }

    panFade.Step();
    const float pan = panFade.current;
    if (pan != appliedPan || force) {
        SendPan(pan);
        appliedPan = pan;
    }
    ++age;
    return true;
}

void QX_CSoundCue_XACT::SendPan(float pan)
{
    const QX_CSoundEngine_XACT& engine = QX_CSoundEngine_XACT::GetInstance();
    // Kept within the 8 places of the matrix below.
    const uint32_t channels = std::clamp<uint32_t>(engine.GetFinalMixFormat().channels, 1, 8);

    // A listener at the origin facing +Z and a one-channel emitter on the X axis.
    plat::audio::Listener listener;
    plat::audio::Emitter emitter;
    emitter.position = {pan, 0.0f, 0.0f};
    emitter.volumeCurve = &QX_CSoundEngine_XACT::FlatCurve();
    emitter.lfeCurve = &QX_CSoundEngine_XACT::FlatCurve();
    float matrix[8] = {};
    plat::audio::DspSettings dsp;
    dsp.matrixCoefficients = matrix;
    dsp.srcChannelCount = 1;
    dsp.dstChannelCount = channels;
    plat::audio::Calculate3D(engine.Get3DInstance(), listener, emitter,
                             plat::audio::kCalculateMatrix | plat::audio::kCalculateDoppler |
                                 plat::audio::kCalculateEmitterAngle,
                             &dsp);

    // The pan itself is a straight left/right balance.
    matrix[0] = 1.0f - pan;
    if (channels >= 2)
        matrix[1] = 1.0f + pan;
    cue->SetMatrixCoefficients(1, channels, matrix);
    SetCueVariable(cue, "Distance", dsp.emitterToListenerDistance);
    SetCueVariable(cue, "DopplerPitchScalar", dsp.dopplerFactor);
    SetCueVariable(cue, "OrientationAngle", dsp.emitterToListenerAngle * kDegreesPerRadian);
}

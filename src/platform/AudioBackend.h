#pragma once
// Inside the sound layer: what a back end does below the shared bank model. The model
// (AudioEngine.cpp) checks every image and argument, keeps names, indices and lifetimes,
// and calls a back end only with objects and arguments that are valid for it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/AudioBankReader.h"

namespace plat::audio::detail {

// How long a prepared cue plays, for back ends that simulate it.
struct CueTiming {
    uint64_t microseconds = 0;
    bool forever = false;
};

// One wave a cue may pick, with the native wave bank it plays from.
struct WaveChoice {
    void* waveBank = nullptr;
    uint16_t wave = 0;
    uint32_t weight = 0;
};

// A voice that plays PCM queued from outside the banks (AudioPcm.h). Every call may come
// from any thread; the voice guards itself.
class PcmVoice {
public:
    virtual ~PcmVoice() = default;
    virtual bool Submit(const int16_t* samples, uint32_t frames) = 0;
    virtual void Start() = 0;
    virtual void Pause() = 0;
    virtual void Flush() = 0;
    virtual void SetVolume(float left, float right) = 0;
    virtual uint64_t PlayedFrames() = 0;
    virtual uint64_t QueuedFrames() = 0;
};

class OutputBackend {
public:
    virtual ~OutputBackend() = default;

    virtual Result Initialize(const RuntimeParameters& parameters, std::string* error) = 0;
    // Called once every native object has been destroyed.
    virtual void ShutDown() = 0;
    virtual void DoWork() = 0;
    virtual MixFormat GetFinalMixFormat() = 0;

    // `label` names the object in logs ("<bank name>" or "<bank name> <cue index>").
    virtual Result CreateSoundBank(const void* data, uint32_t size, const std::string& label, void** native) = 0;
    virtual void DestroySoundBank(void* native) = 0;
    virtual Result CreateWaveBank(const void* data, uint32_t size, const std::string& label, void** native) = 0;
    virtual void DestroyWaveBank(void* native) = 0;

    // `waves` is empty for cues that play sounds; for a cue that picks straight from a
    // table of waves it lists them (all loaded and playable).
    virtual Result PrepareCue(void* bank, uint16_t index, const std::vector<WaveChoice>& waves,
                              const CueTiming& timing, const std::string& label, void** cue) = 0;
    virtual Result PlayCue(void* cue) = 0;
    virtual Result StopCue(void* cue, uint32_t flags) = 0;
    virtual uint32_t GetCueState(void* cue) = 0;
    virtual void DestroyCue(void* cue) = 0;
    virtual Result SetCueVariable(void* cue, uint16_t index, const std::string& name, float value) = 0;
    virtual Result SetCueMatrix(void* cue, uint32_t src, uint32_t dst, const float* coefficients) = 0;
    virtual Result SetCategoryVolume(uint16_t category, const std::string& name, float volume) = 0;

    // A PCM voice into the output mix; null when the output cannot make one. Voices are
    // destroyed before ShutDown.
    virtual std::unique_ptr<PcmVoice> CreatePcmVoice(uint32_t channels, uint32_t sampleRate) = 0;

    virtual HeadlessControl* Headless() { return nullptr; }
};

// Null when the runtime cannot make an engine.
std::unique_ptr<OutputBackend> MakeFaudioBackend();
std::unique_ptr<OutputBackend> MakeHeadlessBackend();

} // namespace plat::audio::detail

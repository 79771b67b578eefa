// The real sound output: FAudio's FACT engine plays the banks through SDL2 audio, and
// F3DAudio does the 3D arithmetic. The model in AudioEngine.cpp has checked every image
// and argument before anything reaches FACT, whose parsers trust their input.
#include <FACT.h>
#include <F3DAudio.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <deque>
#include <mutex>
#include <random>
#include <vector>

#include "platform/AudioBackend.h"

// Present only in sanitizer builds: allocations made between them are not leak-checked.
extern "C" {
__attribute__((weak)) void __lsan_disable();
__attribute__((weak)) void __lsan_enable();
}

namespace plat::audio {
namespace detail {
namespace {

// PCM from outside the banks, played by a source voice of the FAudio instance that FACT
// mixes its cues on, so it reaches the same output. FAudio reads the submitted bytes in
// place: each buffer is kept until the voice no longer has it queued.
class FaudioPcm final : public PcmVoice {
public:
    FaudioPcm(FAudioSourceVoice* voice, uint32_t channels, uint32_t outputChannels)
        : voice_(voice), channels_(channels), outputChannels_(outputChannels)
    {
    }
    ~FaudioPcm() override
    {
        FAudioSourceVoice_Stop(voice_, 0, 0);
        FAudioVoice_DestroyVoice(voice_);
    }

    bool Submit(const int16_t* samples, uint32_t frames) override
    {
        std::lock_guard<std::mutex> hold(lock_);
        Reclaim();
        buffers_.emplace_back(samples, samples + size_t(frames) * channels_);
        const std::vector<int16_t>& data = buffers_.back();
        FAudioBuffer buffer;
        std::memset(&buffer, 0, sizeof buffer);
        buffer.AudioBytes = uint32_t(data.size() * sizeof(int16_t));
        buffer.pAudioData = reinterpret_cast<const uint8_t*>(data.data());
        if (FAudioSourceVoice_SubmitSourceBuffer(voice_, &buffer, nullptr) != 0) {
            buffers_.pop_back();
            return false;
        }
        return true;
    }
    void Start() override { FAudioSourceVoice_Start(voice_, 0, 0); }
    void Pause() override { FAudioSourceVoice_Stop(voice_, 0, 0); }
    void Flush() override
    {
        std::lock_guard<std::mutex> hold(lock_);
        FAudioSourceVoice_FlushSourceBuffers(voice_);
    }
    void SetVolume(float left, float right) override
    {
        // Source channel c (mono: both) feeds output channel 0 (left) or 1 (right).
        std::vector<float> matrix(size_t(channels_) * outputChannels_, 0.0f);
        for (uint32_t out = 0; out < outputChannels_ && out < 2; ++out)
            for (uint32_t in = 0; in < channels_; ++in)
                if (channels_ == 1 || in == out)
                    matrix[size_t(out) * channels_ + in] = out == 0 ? left : right;
        FAudioVoice_SetOutputMatrix(voice_, nullptr, channels_, outputChannels_, matrix.data(), 0);
    }
    uint64_t PlayedFrames() override
    {
        FAudioVoiceState state;
        FAudioSourceVoice_GetState(voice_, &state, 0);
        return state.SamplesPlayed;
    }
    uint64_t QueuedFrames() override
    {
        std::lock_guard<std::mutex> hold(lock_);
        Reclaim();
        uint64_t frames = 0;
        for (const auto& b : buffers_)
            frames += b.size() / channels_;
        return frames;
    }

private:
    void Reclaim()
    {
        FAudioVoiceState state;
        FAudioSourceVoice_GetState(voice_, &state, FAUDIO_VOICE_NOSAMPLESPLAYED);
        while (buffers_.size() > state.BuffersQueued)
            buffers_.pop_front();
    }

    FAudioSourceVoice* voice_;
    uint32_t channels_;
    uint32_t outputChannels_;
    std::mutex lock_;
    std::deque<std::vector<int16_t>> buffers_;
};

class FaudioBackend final : public OutputBackend {
public:
    explicit FaudioBackend(FACTAudioEngine* engine) : engine_(engine) {}
    ~FaudioBackend() override
    {
        // After a failed Initialize FACT may be left half set up, and releasing it would
        // touch what it already freed; that one engine is left behind instead.
        if (engine_ != nullptr && !broken_)
            FACTAudioEngine_Release(engine_);
        if (audio_ != nullptr)
            FAudio_Release(audio_);
    }

    Result Initialize(const RuntimeParameters& parameters, std::string* error) override
    {
        FACTRuntimeParameters params;
        std::memset(&params, 0, sizeof params);
        params.lookAheadTime = parameters.lookAheadMs;
        params.pGlobalSettingsBuffer = const_cast<void*>(parameters.globalSettings);
        params.globalSettingsBufferSize = parameters.globalSettingsSize;
        // FACT mixes on an FAudio instance made here, so that PCM voices (movie sound) can
        // join the same mix. FACT releases the instance at its shut-down; the backend holds
        // a reference of its own for as long as it lives.
        FAudio* audio = nullptr;
        if (FAudioCreate(&audio, 0, FAUDIO_DEFAULT_PROCESSOR) == 0)
            params.pXAudio2 = audio;
        const uint32_t r = FACTAudioEngine_Initialize(engine_, &params);
        if (r == 0 && audio != nullptr) {
            FAudio_AddRef(audio);
            audio_ = audio;
        }
        if (r != 0) {
            broken_ = true;
            if (error)
                *error = "the sound output could not be opened (FACT result " + std::to_string(r) + ")";
            return kErrDevice;
        }
        return kOk;
    }
    void ShutDown() override { FACTAudioEngine_ShutDown(engine_); }
    void DoWork() override { FACTAudioEngine_DoWork(engine_); }
    MixFormat GetFinalMixFormat() override
    {
        FAudioWaveFormatExtensible format;
        std::memset(&format, 0, sizeof format);
        FACTAudioEngine_GetFinalMixFormat(engine_, &format);
        return MixFormat{format.Format.nChannels, format.dwChannelMask, format.Format.nSamplesPerSec};
    }

    Result CreateSoundBank(const void* data, uint32_t size, const std::string&, void** native) override
    {
        FACTSoundBank* bank = nullptr;
        if (FACTAudioEngine_CreateSoundBank(engine_, data, size, 0, 0, &bank) != 0 || bank == nullptr)
            return kErrInvalidData;
        *native = bank;
        return kOk;
    }
    void DestroySoundBank(void* native) override { FACTSoundBank_Destroy(static_cast<FACTSoundBank*>(native)); }
    Result CreateWaveBank(const void* data, uint32_t size, const std::string&, void** native) override
    {
        FACTWaveBank* bank = nullptr;
        if (FACTAudioEngine_CreateInMemoryWaveBank(engine_, data, size, 0, 0, &bank) != 0 || bank == nullptr)
            return kErrInvalidData;
        *native = bank;
        return kOk;
    }
    void DestroyWaveBank(void* native) override { FACTWaveBank_Destroy(static_cast<FACTWaveBank*>(native)); }

    Result PrepareCue(void* bank, uint16_t index, const std::vector<WaveChoice>& waves, const CueTiming&,
                      const std::string&, void** cue) override
    {
        auto made = std::make_unique<NativeCue>();
        if (waves.empty()) {
            if (FACTSoundBank_Prepare(static_cast<FACTSoundBank*>(bank), index, 0, 0, &made->cue) != 0 ||
                made->cue == nullptr)
                return kErrInvalidCall;
        } else {
            // FACT keeps the wave of a table cue that ended by itself after the cue is
            // destroyed, and then trips over it when its wave bank goes. Such cues are
            // played here as plain waves, picked the way the table says.
            const WaveChoice& pick = Pick(waves);
            if (FACTWaveBank_Prepare(static_cast<FACTWaveBank*>(pick.waveBank), pick.wave, 0, 0, 0, &made->wave) != 0 ||
                made->wave == nullptr)
                return kErrInvalidCall;
        }
        *cue = made.release();
        return kOk;
    }
    Result PlayCue(void* native) override
    {
        NativeCue* c = static_cast<NativeCue*>(native);
        // FACT refuses a cue over its authored instance limit; the cue is then stopped.
        const uint32_t r = c->cue ? FACTCue_Play(c->cue) : FACTWave_Play(c->wave);
        return r == 0 ? kOk : kErrInvalidCall;
    }
    Result StopCue(void* native, uint32_t flags) override
    {
        NativeCue* c = static_cast<NativeCue*>(native);
        if (c->cue)
            FACTCue_Stop(c->cue, (flags & kStopImmediate) ? FACT_FLAG_STOP_IMMEDIATE : 0);
        else // a cue without a sound has nothing authored to fade: it stops at once
            FACTWave_Stop(c->wave, FACT_FLAG_STOP_IMMEDIATE);
        return kOk;
    }
    uint32_t GetCueState(void* native) override
    {
        NativeCue* c = static_cast<NativeCue*>(native);
        uint32_t state = 0;
        if (c->cue)
            FACTCue_GetState(c->cue, &state);
        else
            FACTWave_GetState(c->wave, &state);
        return state;
    }
    void DestroyCue(void* native) override
    {
        NativeCue* c = static_cast<NativeCue*>(native);
        if (c->cue)
            FACTCue_Destroy(c->cue);
        else
            FACTWave_Destroy(c->wave);
        delete c;
    }
    Result SetCueVariable(void* native, uint16_t index, const std::string&, float value) override
    {
        NativeCue* c = static_cast<NativeCue*>(native);
        // A wave picked from a table has no sound, so no curve reads its variables.
        if (c->cue == nullptr)
            return kOk;
        return FACTCue_SetVariable(c->cue, index, value) == 0 ? kOk : kErrInvalidCall;
    }
    Result SetCueMatrix(void* native, uint32_t src, uint32_t dst, const float* coefficients) override
    {
        NativeCue* c = static_cast<NativeCue*>(native);
        float copy[16];
        std::memcpy(copy, coefficients, sizeof(float) * src * dst);
        if (c->cue)
            FACTCue_SetMatrixCoefficients(c->cue, src, dst, copy);
        else
            FACTWave_SetMatrixCoefficients(c->wave, src, dst, copy);
        return kOk;
    }
    Result SetCategoryVolume(uint16_t category, const std::string&, float volume) override
    {
        FACTAudioEngine_SetVolume(engine_, category, volume);
        return kOk;
    }

    std::unique_ptr<PcmVoice> CreatePcmVoice(uint32_t channels, uint32_t sampleRate) override
    {
        if (audio_ == nullptr)
            return nullptr;
        FAudioWaveFormatEx format;
        std::memset(&format, 0, sizeof format);
        format.wFormatTag = FAUDIO_FORMAT_PCM;
        format.nChannels = uint16_t(channels);
        format.nSamplesPerSec = sampleRate;
        format.wBitsPerSample = 16;
        format.nBlockAlign = uint16_t(channels * 2);
        format.nAvgBytesPerSec = sampleRate * format.nBlockAlign;
        FAudioSourceVoice* voice = nullptr;
        if (FAudio_CreateSourceVoice(audio_, &voice, &format, 0, FAUDIO_DEFAULT_FREQ_RATIO, nullptr, nullptr,
                                     nullptr) != 0 ||
            voice == nullptr)
            return nullptr;
        const uint32_t outputs = GetFinalMixFormat().channels;
        return std::make_unique<FaudioPcm>(voice, channels, outputs == 0 ? 2 : outputs);
    }

private:
    struct NativeCue {
        FACTCue* cue = nullptr;   // a cue that plays sounds
        FACTWave* wave = nullptr; // or the wave picked from a table
    };

    const WaveChoice& Pick(const std::vector<WaveChoice>& waves)
    {
        uint64_t total = 0;
        for (const WaveChoice& w : waves)
            total += w.weight;
        if (total == 0)
            return waves.front();
        uint64_t roll = std::uniform_int_distribution<uint64_t>(0, total - 1)(random_);
        for (const WaveChoice& w : waves) {
            if (roll < w.weight)
                return w;
            roll -= w.weight;
        }
        return waves.back();
    }

    FACTAudioEngine* engine_;
    FAudio* audio_ = nullptr;   // our reference to the instance FACT mixes on
    bool broken_ = false;
    std::minstd_rand random_{std::random_device{}()};
};

} // namespace

std::unique_ptr<OutputBackend> MakeFaudioBackend()
{
    FACTAudioEngine* engine = nullptr;
    // FAudio 23.02 clears its engine record on shut-down before it frees the record's two
    // list locks, so every engine leaves those two small blocks behind. Nothing outside can
    // free them; leak checks are told not to count what engine creation allocates.
    if (__lsan_disable)
        __lsan_disable();
    const uint32_t created = FACTCreateEngine(0, &engine);
    if (__lsan_enable)
        __lsan_enable();
    if (created != 0 || engine == nullptr)
        return nullptr;
    return std::make_unique<FaudioBackend>(engine);
}

} // namespace detail

Result Initialize3D(uint32_t speakerChannelMask, float speedOfSound, Instance3D* instance)
{
    if (instance == nullptr)
        return kErrInvalidCall;
    *instance = Instance3D{};
    const int speakers = std::popcount(speakerChannelMask);
    if (speakers < 1 || speakers > 8 || !(speedOfSound > 0.0f))
        return kErrInvalidCall;
    static_assert(sizeof instance->bytes == F3DAUDIO_HANDLE_BYTESIZE, "3D instance size");
    if (F3DAudioInitialize8(speakerChannelMask, speedOfSound, instance->bytes) != 0)
        return kErrInvalidCall;
    instance->channelMask = speakerChannelMask;
    instance->initialized = true;
    return kOk;
}

Result Calculate3D(const Instance3D& instance, const Listener& listener, const Emitter& emitter, uint32_t flags,
                   DspSettings* dsp)
{
    if (!instance.initialized || dsp == nullptr || emitter.channelCount != 1 || dsp->srcChannelCount != 1 ||
        int(dsp->dstChannelCount) != std::popcount(instance.channelMask) ||
        ((flags & kCalculateMatrix) && dsp->matrixCoefficients == nullptr))
        return kErrInvalidCall;
    auto vec = [](const Vector3& v) { return F3DAUDIO_VECTOR{v.x, v.y, v.z}; };
    F3DAUDIO_DISTANCE_CURVE_POINT volumePoints[8], lfePoints[8];
    F3DAUDIO_DISTANCE_CURVE volumeCurve{}, lfeCurve{};
    auto curve = [](const DistanceCurve* in, F3DAUDIO_DISTANCE_CURVE_POINT* points, F3DAUDIO_DISTANCE_CURVE& out) {
        if (in == nullptr || in->points == nullptr || in->pointCount < 2 || in->pointCount > 8)
            return false;
        for (uint32_t i = 0; i < in->pointCount; ++i)
            points[i] = F3DAUDIO_DISTANCE_CURVE_POINT{in->points[i].distance, in->points[i].dspSetting};
        out.pPoints = points;
        out.PointCount = in->pointCount;
        return true;
    };

    F3DAUDIO_LISTENER l;
    std::memset(&l, 0, sizeof l);
    l.OrientFront = vec(listener.orientFront);
    l.OrientTop = vec(listener.orientTop);
    l.Position = vec(listener.position);
    l.Velocity = vec(listener.velocity);
    F3DAUDIO_EMITTER e;
    std::memset(&e, 0, sizeof e);
    e.OrientFront = vec(emitter.orientFront);
    e.OrientTop = vec(emitter.orientTop);
    e.Position = vec(emitter.position);
    e.Velocity = vec(emitter.velocity);
    e.ChannelCount = 1;
    e.pVolumeCurve = curve(emitter.volumeCurve, volumePoints, volumeCurve) ? &volumeCurve : nullptr;
    e.pLFECurve = curve(emitter.lfeCurve, lfePoints, lfeCurve) ? &lfeCurve : nullptr;
    e.CurveDistanceScaler = emitter.curveDistanceScaler;
    e.DopplerScaler = emitter.dopplerScaler;

    float matrix[8] = {};
    F3DAUDIO_DSP_SETTINGS d;
    std::memset(&d, 0, sizeof d);
    d.pMatrixCoefficients = matrix;
    d.SrcChannelCount = 1;
    d.DstChannelCount = dsp->dstChannelCount;
    const uint32_t supported = kCalculateMatrix | kCalculateDoppler | kCalculateEmitterAngle;
    F3DAudioCalculate(instance.bytes, &l, &e, (flags & supported) | F3DAUDIO_CALCULATE_MATRIX, &d);

    auto clean = [](float v, float fallback) { return std::isfinite(v) ? v : fallback; };
    if (flags & kCalculateMatrix)
        for (uint32_t i = 0; i < dsp->dstChannelCount; ++i)
            dsp->matrixCoefficients[i] = clean(matrix[i], 0.0f);
    dsp->dopplerFactor = (flags & kCalculateDoppler) ? clean(d.DopplerFactor, 1.0f) : 1.0f;
    dsp->emitterToListenerAngle = (flags & kCalculateEmitterAngle) ? clean(d.EmitterToListenerAngle, 0.0f) : 0.0f;
    dsp->emitterToListenerDistance = clean(d.EmitterToListenerDistance, 0.0f);
    return kOk;
}

} // namespace plat::audio

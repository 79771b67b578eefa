// The sound layer's shared model: engine, banks and cues as the callers see them. Images
// are read and checked here before a back end gets them; names and indices are answered
// from the model; objects that outlive what they belong to turn dead instead of dangling.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "platform/AudioBackend.h"
#include "platform/AudioPcm.h"
#include "platform/Runtime.h"

namespace plat::audio {
namespace {

using detail::CueTiming;
using detail::OutputBackend;

// Core below holds raw pointers to these classes, and ModelCue and ModelSoundBank call into each
// other. Member functions that need another class complete are therefore defined further down,
// outside their class.
class ModelCue;
class ModelSoundBank;
class ModelWaveBank;
class ModelPcm;

// State shared by an engine and everything made from it. It outlives the engine while
// objects still hold it, so late calls on them find the engine gone instead of freed.
struct Core {
    // Reset when the engine is destroyed, while Core itself may live on. Objects that outlive the
    // engine must test their native handle or voice before they touch this pointer.
    std::unique_ptr<OutputBackend> out;
    bool initialized = false;
    SettingsModel settings;
    std::string lastError;
    std::vector<ModelSoundBank*> soundBanks; // live ones
    std::vector<ModelWaveBank*> waveBanks;   // live ones, in creation order
    std::mutex pcmLock;                      // guards pcmStreams
    std::vector<ModelPcm*> pcmStreams;       // live ones

    // Stores the message and hands the code back, so a failing check can record and return in one
    // statement. Success does not clear the text: it stays until the next failure replaces it.
    Result Error(Result code, std::string text)
    {
        lastError = std::move(text);
        return code;
    }
    const ModelWaveBank* FindWaveBank(const std::string& name) const;
    void KillCuesPlayingFrom(const std::string& waveBankName);
};

// One playable instance of a cue. The caller owns it and ends it with Destroy, while the sound
// bank keeps a plain pointer to it. A null native_ marks it dead: calls that need the output then
// fail or do nothing, and names, variables and properties are still answered from the copies held
// here.
class ModelCue final : public Cue {
public:
    ModelCue(std::shared_ptr<Core> core, ModelSoundBank* bank, void* native, const CueModel& model,
             uint32_t firstTrackMs)
        : core_(std::move(core)), bank_(bank), native_(native), model_(model), firstTrackMs_(firstTrackMs)
    {
        // One slot for each variable in the settings, global ones included, so a variable's index
        // in the settings is also its index in values_ and no mapping is needed.
        for (const auto& v : core_->settings.variables)
            values_.push_back(v.initial);
    }

    Result Play() override
    {
        if (!native_)
            return core_->Error(kErrDead, "the cue's sound bank, wave bank or engine is gone");
        if (played_)
            return core_->Error(kErrInvalidCall, "a cue plays only once");
        // Set before the output is asked, so a Play that the output refuses still uses up the cue.
        // Another try needs a newly prepared cue.
        played_ = true;
        return core_->out->PlayCue(native_);
    }
    Result Stop(uint32_t flags) override
    {
        if (!native_)
            return kOk; // already stopped for good
        // The mask lets through just the immediate bit; other flag bits from the caller never
        // reach the output.
        return core_->out->StopCue(native_, flags & kStopImmediate);
    }
    Result GetState(uint32_t* state) override
    {
        if (state == nullptr)
            return core_->Error(kErrInvalidCall, "no state to fill");
        *state = native_ ? core_->out->GetCueState(native_) : kStateStopped;
        return kOk;
    }
    // Defined after ModelSoundBank, because it calls Forget on the bank.
    Result Destroy() override;
    uint16_t GetVariableIndex(const char* name) override
    {
        if (name == nullptr)
            return kInvalidIndex;
        const auto& vars = core_->settings.variables;
        // The result is the position in the whole settings table, not among cue variables alone.
        // With a global variable at 0 and a cue variable at 1, the cue variable's index is 1, and
        // asking here for the global one gives kInvalidIndex.
        for (size_t i = 0; i < vars.size(); ++i)
            if ((vars[i].accessibility & kVariableCueInstance) && vars[i].name == name)
                return uint16_t(i);
        return kInvalidIndex;
    }
    Result SetVariable(uint16_t index, float value) override
    {
        const auto& vars = core_->settings.variables;
        // The range test must come first, since the other conditions read vars[index]. The
        // variable has to belong to cue instances, be public and not be read-only.
        if (index >= vars.size() || !(vars[index].accessibility & kVariableCueInstance) ||
            !(vars[index].accessibility & kVariablePublic) || (vars[index].accessibility & kVariableReadOnly))
            return core_->Error(kErrInvalidCall, "not a writable cue variable");
        if (!native_)
            return core_->Error(kErrDead, "the cue's sound bank, wave bank or engine is gone");
        // NaN has to be turned away before the clamp: its comparisons are all false, so std::clamp
        // would hand it back unchanged and it would be stored.
        if (std::isnan(value))
            return core_->Error(kErrInvalidCall, "a variable cannot be set to NaN");
        // The remembered value is held within the authored range. With limits 0 and 100, setting
        // 150 makes GetVariable answer 100.
        values_[index] = std::clamp(value, vars[index].minimum, vars[index].maximum);
        return core_->out->SetCueVariable(native_, index, vars[index].name, value);
    }
    Result GetVariable(uint16_t index, float* value) override
    {
        const auto& vars = core_->settings.variables;
        // Looser than SetVariable: private and read-only cue variables can be read too. There is
        // no test for a dead cue, because the answer comes from values_.
        if (value == nullptr || index >= vars.size() || !(vars[index].accessibility & kVariableCueInstance))
            return core_->Error(kErrInvalidCall, "not a cue variable");
        *value = values_[index];
        return kOk;
    }
    Result SetMatrixCoefficients(uint32_t src, uint32_t dst, const float* coefficients) override
    {
        // These limits also bound the coefficient count: 2 sources by 8 outputs is 16 floats,
        // exactly the size of the array the FAudio back end copies them into. Raising them here
        // means enlarging that array as well.
        if (src < 1 || src > 2 || dst < 1 || dst > 8 || coefficients == nullptr)
            return core_->Error(kErrInvalidCall, "matrix of 1 or 2 source and 1 to 8 output channels expected");
        if (!native_)
            return core_->Error(kErrDead, "the cue's sound bank, wave bank or engine is gone");
        return core_->out->SetCueMatrix(native_, src, dst, coefficients);
    }
    Result GetProperties(CueInstanceProperties* properties) override
    {
        if (properties == nullptr)
            return core_->Error(kErrInvalidCall, "no properties to fill");
        *properties = CueInstanceProperties{};
        // Copies at most one byte less than the field holds. The struct was zeroed just before, so
        // a name that is cut short still ends in a null byte.
        std::strncpy(properties->friendlyName, model_.name.c_str(), sizeof properties->friendlyName - 1);
        properties->numVariations = model_.numVariations;
        properties->numTracks = model_.numTracks;
        properties->firstTrackDurationMs = firstTrackMs_;
        return kOk;
    }

    // The engine, its sound bank or a wave bank it plays from goes away.
    void Kill()
    {
        // The native cue is destroyed at most once, because the handle is cleared right after. The
        // object itself stays until the caller's Destroy, so the caller's pointer remains valid.
        if (native_)
            core_->out->DestroyCue(native_);
        native_ = nullptr;
        bank_ = nullptr;
    }
    // The cue stores wave banks as indices into its sound bank's name list, so the bank passes
    // that list in. The cue counts as reaching a wave bank if any wave it might play lies there,
    // even if another one was picked.
    bool Reaches(const std::vector<std::string>& bankNames, const std::string& waveBankName) const
    {
        for (const WaveUse& use : model_.reach)
            if (bankNames[use.waveBank] == waveBankName)
                return true;
        return false;
    }
    void Detach() { bank_ = nullptr; }

private:
    ~ModelCue() override = default;

    std::shared_ptr<Core> core_;
    ModelSoundBank* bank_;
    void* native_;
    // A copy, not a reference into the sound bank: GetProperties must still work after that bank
    // has been deleted.
    CueModel model_;
    uint32_t firstTrackMs_;
    bool played_ = false;
    std::vector<float> values_;
};

// Answers names and counts from model_ and creates cues through Prepare. It does not own the cues
// in cues_; it tracks them so that they can be killed when this bank, a wave bank or the engine
// goes.
class ModelSoundBank final : public SoundBank {
public:
    ModelSoundBank(std::shared_ptr<Core> core, void* native, SoundBankModel model)
        : core_(std::move(core)), native_(native), model_(std::move(model))
    {
    }

    uint16_t GetCueIndex(const char* name) override
    {
        if (name == nullptr)
            return kInvalidIndex;
        // The first cue with the name wins if a name occurs twice. The index found here is what
        // Prepare expects.
        for (size_t i = 0; i < model_.cues.size(); ++i)
            if (model_.cues[i].name == name)
                return uint16_t(i);
        return kInvalidIndex;
    }
    Result GetNumCues(uint16_t* count) override
    {
        if (count == nullptr)
            return core_->Error(kErrInvalidCall, "no count to fill");
        *count = uint16_t(model_.cues.size());
        return kOk;
    }
    Result Prepare(uint16_t cueIndex, uint32_t flags, int32_t timeOffset, Cue** cue) override;
    Result Destroy() override
    {
        // Cues and native bank go before the object is deleted, since cues still held by callers
        // would otherwise keep a bank_ pointer to freed memory.
        KillEverything();
        auto& banks = core_->soundBanks;
        banks.erase(std::remove(banks.begin(), banks.end(), this), banks.end());
        delete this;
        return kOk;
    }

    // Kills the cues and the native bank; the object itself stays until Destroy.
    void KillEverything()
    {
        // Cues are killed before the native bank they were prepared from. Kill does not call
        // Forget, so the list does not change during this loop.
        for (ModelCue* cue : cues_)
            cue->Kill();
        // Killed cues have lost their bank_ and will not call Forget when destroyed. Left in the
        // list, their pointers would dangle once the callers destroy them.
        cues_.clear();
        if (native_)
            core_->out->DestroySoundBank(native_);
        native_ = nullptr;
    }
    void KillCuesPlayingFrom(const std::string& waveBankName)
    {
        for (auto it = cues_.begin(); it != cues_.end();) {
            if ((*it)->Reaches(model_.waveBankNames, waveBankName)) {
                (*it)->Kill();
                // The dead cue must leave the list here, because its own Destroy can no longer
                // find the bank. erase returns the next element, so the iterator is not advanced
                // in this branch.
                it = cues_.erase(it);
            } else {
                ++it;
            }
        }
    }
    void Forget(ModelCue* cue) { cues_.erase(std::remove(cues_.begin(), cues_.end(), cue), cues_.end()); }

private:
    ~ModelSoundBank() override = default;

    std::shared_ptr<Core> core_;
    void* native_;
    SoundBankModel model_;
    std::vector<ModelCue*> cues_;
};

// Holds the wave list that Prepare checks cues against, and the native handle that table cues play
// from. Sound banks refer to it by name, not by pointer, so it can be loaded after them but must
// be there when a cue is prepared.
class ModelWaveBank final : public WaveBank {
public:
    ModelWaveBank(std::shared_ptr<Core> core, void* native, WaveBankModel model)
        : core_(std::move(core)), native_(native), model_(std::move(model))
    {
    }

    Result GetNumWaves(uint16_t* count) override
    {
        if (count == nullptr)
            return core_->Error(kErrInvalidCall, "no count to fill");
        *count = uint16_t(model_.waves.size());
        return kOk;
    }
    Result Destroy() override
    {
        auto& banks = core_->waveBanks;
        // Taken off the list first, so FindWaveBank no longer returns this bank while its cues are
        // being killed.
        banks.erase(std::remove(banks.begin(), banks.end(), this), banks.end());
        if (native_) {
            // The output stops whatever plays from a wave bank that goes; the model
            // stops those cues first, so none is left pointing at it.
            core_->KillCuesPlayingFrom(model_.name);
            core_->out->DestroyWaveBank(native_);
        }
        delete this;
        return kOk;
    }

    void KillNative()
    {
        // Kills no cues itself. The caller must have done that already, as ShutDown does by
        // clearing the sound banks first.
        if (native_)
            core_->out->DestroyWaveBank(native_);
        native_ = nullptr;
    }
    bool Live() const { return native_ != nullptr; }
    void* Native() const { return native_; }
    const WaveBankModel& Model() const { return model_; }

private:
    ~ModelWaveBank() override = default;

    std::shared_ptr<Core> core_;
    void* native_;
    WaveBankModel model_;
};

const ModelWaveBank* Core::FindWaveBank(const std::string& name) const
{
    // Runs in creation order, so of two live banks with the same name the older one is used. The
    // pointer returned is borrowed and ends with that bank's Destroy.
    for (const ModelWaveBank* bank : waveBanks)
        if (bank->Live() && bank->Model().name == name)
            return bank;
    return nullptr;
}

void Core::KillCuesPlayingFrom(const std::string& waveBankName)
{
    // Goes through all sound banks, because cues from several of them may play from the same wave
    // bank.
    for (ModelSoundBank* bank : soundBanks)
        bank->KillCuesPlayingFrom(waveBankName);
}

Result ModelCue::Destroy()
{
    // Forget has to come before Kill, which clears bank_. A cue that was killed earlier has no
    // bank left and is simply deleted.
    if (bank_)
        bank_->Forget(this);
    Kill();
    delete this;
    return kOk;
}

// Checks the arguments, then each wave the cue can reach, works out the timing and the table
// choices, and only then asks the output for a native cue. The caller's pointer is cleared early,
// so after any later failure it is null.
Result ModelSoundBank::Prepare(uint16_t cueIndex, uint32_t flags, int32_t timeOffset, Cue** cue)
{
    if (cue == nullptr)
        return core_->Error(kErrInvalidCall, "no cue to fill");
    *cue = nullptr;
    if (flags != 0 || timeOffset != 0)
        return core_->Error(kErrInvalidCall, "cues are prepared without flags or time offset");
    if (!native_)
        return core_->Error(kErrDead, "the sound bank's engine is gone");
    if (cueIndex >= model_.cues.size())
        return core_->Error(kErrInvalidCall, "sound bank \"" + model_.name + "\" has no cue " + std::to_string(cueIndex));
    const CueModel& m = model_.cues[cueIndex];
    const std::string which = "cue \"" + m.name + "\" of sound bank \"" + model_.name + "\": ";

    // Every wave the cue may play must be there and playable before the output sees it.
    for (const WaveUse& use : m.reach) {
        const std::string& bankName = model_.waveBankNames[use.waveBank];
        const ModelWaveBank* waves = core_->FindWaveBank(bankName);
        if (waves == nullptr)
            return core_->Error(kErrNoWaveBank, which + "wave bank \"" + bankName + "\" is not loaded");
        if (use.wave >= waves->Model().waves.size())
            return core_->Error(kErrNoWaveBank, which + "wave bank \"" + bankName + "\" has no wave " +
                                                    std::to_string(use.wave));
        std::string why;
        if (!IsPlayableWave(waves->Model().waves[use.wave], &why))
            return core_->Error(kErrUnsupported, which + "wave " + std::to_string(use.wave) + " of \"" + bankName +
                                                     "\": " + why);
    }

    CueTiming timing;
    uint32_t firstTrackMs = 0;
    if (m.hasFirstWave) {
        // The lookup is not tested for null: it counts on the first wave being among those in
        // m.reach.
        const WaveModel& wave =
            core_->FindWaveBank(model_.waveBankNames[m.firstWave.waveBank])->Model().waves[m.firstWave.wave];
        // The length follows from the sample count and the rate: 22050 played samples at 44100 Hz
        // give 500000 microseconds and 500 ms. A loop count of 255 marks the cue as endless.
        const uint64_t samples = PlayedSamples(wave, m.firstWave.loopCount);
        timing.forever = m.firstWave.loopCount == 255;
        timing.microseconds = samples * 1000000u / wave.sampleRate;
        const uint64_t ms = samples * 1000u / wave.sampleRate;
        // The reported duration is 32 bits wide, so longer times are held at the largest value
        // instead of wrapping round to a short one.
        firstTrackMs = ms > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(ms);
    }

    // Pairs each table wave with the weight at the same position. An empty list makes the FAudio
    // back end prepare the cue by its index; otherwise it picks a wave by weight. Weights 1 and 3
    // choose the second wave in three cases out of four.
    std::vector<detail::WaveChoice> choices;
    for (size_t i = 0; i < m.tableWaves.size(); ++i) {
        const WaveUse& use = m.tableWaves[i];
        const ModelWaveBank* waves = core_->FindWaveBank(model_.waveBankNames[use.waveBank]);
        choices.push_back({waves->Native(), use.wave, m.tableWeights[i]});
    }
    void* native = nullptr;
    const Result r = core_->out->PrepareCue(native_, cueIndex, choices, timing,
                                            model_.name + " " + std::to_string(cueIndex), &native);
    if (!Succeeded(r))
        return core_->Error(r, which + "the output could not prepare it");
    // The caller receives ownership and must call Destroy. The bank keeps just a plain pointer,
    // which Destroy or a kill removes again.
    ModelCue* made = new ModelCue(core_, this, native, m, firstTrackMs);
    cues_.push_back(made);
    *cue = made;
    return kOk;
}

// A PCM stream into the mix. Its voice goes with the engine's shut-down; the stream then
// answers as dead.
class ModelPcm final : public PcmStream {
public:
    ModelPcm(std::shared_ptr<Core> core, std::unique_ptr<detail::PcmVoice> voice)
        : core_(std::move(core)), voice_(std::move(voice))
    {
        // Registering in the shared list is what lets the engine's ShutDown reach this stream and
        // take its voice. The list has its own lock because streams may come and go on other
        // threads.
        std::lock_guard<std::mutex> hold(core_->pcmLock);
        core_->pcmStreams.push_back(this);
    }
    ~ModelPcm() override
    {
        {
            // Once off the list, the stream can no longer be reached by ShutDown. The inner block
            // releases pcmLock before Kill takes lock_.
            std::lock_guard<std::mutex> hold(core_->pcmLock);
            auto& list = core_->pcmStreams;
            list.erase(std::remove(list.begin(), list.end(), this), list.end());
        }
        Kill();
    }

    bool Submit(const int16_t* samples, uint32_t frames) override
    {
        std::lock_guard<std::mutex> hold(lock_);
        // A null pointer is accepted when there are no frames. Zero frames succeed on a live
        // stream without reaching the voice, while a dead stream refuses even those.
        if (!voice_ || (samples == nullptr && frames != 0))
            return false;
        return frames == 0 || voice_->Submit(samples, frames);
    }
    void Start() override { Call([](detail::PcmVoice& v) { v.Start(); }); }
    void Pause() override { Call([](detail::PcmVoice& v) { v.Pause(); }); }
    void Flush() override { Call([](detail::PcmVoice& v) { v.Flush(); }); }
    void SetVolume(float left, float right) override
    {
        // Each gain is held to 0 through 1: 1.5 becomes 1 and -0.2 becomes 0. NaN and infinities
        // become silence, as clamping alone would let NaN through.
        auto gain = [](float g) { return std::isfinite(g) ? std::clamp(g, 0.0f, 1.0f) : 0.0f; };
        Call([&](detail::PcmVoice& v) { v.SetVolume(gain(left), gain(right)); });
    }
    uint64_t PlayedFrames() override
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Refreshes the stored count while the voice exists. Afterwards the last known count is
        // returned, so a caller timing itself by it does not see it fall back to zero.
        if (voice_)
            played_ = voice_->PlayedFrames();
        return played_;
    }
    uint64_t QueuedFrames() override
    {
        std::lock_guard<std::mutex> hold(lock_);
        return voice_ ? voice_->QueuedFrames() : 0;
    }
    bool IsDead() override
    {
        std::lock_guard<std::mutex> hold(lock_);
        return !voice_;
    }

    // The engine is shutting down: the voice goes now, the played count stays.
    void Kill()
    {
        std::lock_guard<std::mutex> hold(lock_);
        // The count must be read before the voice is released. On a second Kill there is no voice,
        // and the stored count is left alone.
        if (voice_)
            played_ = voice_->PlayedFrames();
        voice_.reset();
    }

private:
    // Runs f on the voice with lock_ held, or does nothing on a dead stream. f must not call back
    // into this stream, because the mutex is not recursive.
    template <typename F> void Call(F&& f)
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (voice_)
            f(*voice_);
    }

    std::shared_ptr<Core> core_;
    // Guards voice_ and played_. ShutDown takes it while holding the core's pcmLock, so code
    // holding lock_ must not then take pcmLock, or the two could deadlock.
    std::mutex lock_;
    std::unique_ptr<detail::PcmVoice> voice_;
    uint64_t played_ = 0;
};

// Owns the back end through Core and hands a share of Core to each bank, cue and stream. Its life
// runs one way: Initialize once with success, use, ShutDown; it cannot be initialized again after
// that.
class ModelEngine final : public Engine {
public:
    explicit ModelEngine(std::unique_ptr<OutputBackend> out) : core_(std::make_shared<Core>())
    {
        core_->out = std::move(out);
    }
    ~ModelEngine() override
    {
        // Must run before the back end is reset, since it is what kills the banks, cues and
        // streams that hold native handles.
        ShutDown();
        // Objects still alive keep the core; they are all dead now and never reach the
        // output again, so it can go.
        core_->out.reset();
    }

    Result Initialize(const RuntimeParameters& parameters) override
    {
        if (core_->initialized)
            return core_->Error(kErrInvalidCall, "the engine is already initialized");
        if (shutDown_)
            return core_->Error(kErrInvalidCall, "the engine was shut down");
        // Read into a local and moved into the core after the output has opened, so a failed
        // Initialize leaves the core's settings untouched.
        SettingsModel settings;
        std::string error;
        if (!ReadGlobalSettings(parameters.globalSettings, parameters.globalSettingsSize, &settings, &error))
            return core_->Error(kErrInvalidData, error);
        const Result r = core_->out->Initialize(parameters, &error);
        if (!Succeeded(r))
            return core_->Error(r, error);
        core_->settings = std::move(settings);
        core_->initialized = true;
        return kOk;
    }
    Result ShutDown() override
    {
        if (!core_->initialized)
            return kOk;
        // The order matters: sound banks go first and take their cues with them, then the wave
        // banks those cues played from, then the PCM voices, and the output last. The bank objects
        // stay on their lists until their callers destroy them.
        for (ModelSoundBank* bank : core_->soundBanks)
            bank->KillEverything();
        for (ModelWaveBank* bank : core_->waveBanks)
            bank->KillNative();
        {
            // Held through the loop so that no stream can leave the list and be deleted while it
            // is being killed.
            std::lock_guard<std::mutex> hold(core_->pcmLock);
            for (ModelPcm* pcm : core_->pcmStreams)
                pcm->Kill();
        }
        core_->out->ShutDown();
        core_->initialized = false;
        shutDown_ = true;
        return kOk;
    }
    Result DoWork() override
    {
        if (!core_->initialized)
            return core_->Error(kErrNotInitialized, "the engine is not initialized");
        core_->out->DoWork();
        return kOk;
    }
    Result GetFinalMixFormat(MixFormat* format) override
    {
        if (format == nullptr)
            return core_->Error(kErrInvalidCall, "no format to fill");
        if (!core_->initialized)
            return core_->Error(kErrNotInitialized, "the engine is not initialized");
        *format = core_->out->GetFinalMixFormat();
        return kOk;
    }

    Result CreateSoundBank(const void* data, uint32_t size, uint32_t flags, uint32_t allocAttributes,
                           SoundBank** bank) override
    {
        if (bank == nullptr)
            return core_->Error(kErrInvalidCall, "no bank to fill");
        *bank = nullptr;
        if (!core_->initialized)
            return core_->Error(kErrNotInitialized, "the engine is not initialized");
        if (flags != 0 || allocAttributes != 0)
            return core_->Error(kErrInvalidCall, "sound banks are created without flags");
        SoundBankModel model;
        std::string error;
        // The image must parse and also agree with the loaded settings before its bytes go to the
        // back end. This is one reason a sound bank needs an initialized engine.
        if (!ReadSoundBank(data, size, &model, &error) ||
            !CheckSoundBankAgainstSettings(model, core_->settings, &error))
            return core_->Error(kErrInvalidData, error);
        void* native = nullptr;
        const Result r = core_->out->CreateSoundBank(data, size, model.name, &native);
        if (!Succeeded(r))
            return core_->Error(r, "sound bank \"" + model.name + "\": the output refused it");
        ModelSoundBank* made = new ModelSoundBank(core_, native, std::move(model));
        // The list does not own the bank: the caller ends it with Destroy, which also takes it off
        // the list.
        core_->soundBanks.push_back(made);
        *bank = made;
        return kOk;
    }
    Result CreateInMemoryWaveBank(const void* data, uint32_t size, uint32_t flags, uint32_t allocAttributes,
                                  WaveBank** bank) override
    {
        if (bank == nullptr)
            return core_->Error(kErrInvalidCall, "no bank to fill");
        *bank = nullptr;
        if (!core_->initialized)
            return core_->Error(kErrNotInitialized, "the engine is not initialized");
        if (flags != 0 || allocAttributes != 0)
            return core_->Error(kErrInvalidCall, "wave banks are created without flags");
        WaveBankModel model;
        std::string error;
        // Unlike a sound bank, a wave bank is not compared with the settings. Whether its waves
        // can be played is tested later, in Prepare, for the waves a cue reaches.
        if (!ReadWaveBank(data, size, &model, &error))
            return core_->Error(kErrInvalidData, error);
        void* native = nullptr;
        const Result r = core_->out->CreateWaveBank(data, size, model.name, &native);
        if (!Succeeded(r))
            return core_->Error(r, "wave bank \"" + model.name + "\": the output refused it");
        ModelWaveBank* made = new ModelWaveBank(core_, native, std::move(model));
        core_->waveBanks.push_back(made);
        *bank = made;
        return kOk;
    }

    uint16_t GetCategory(const char* name) override
    {
        if (name == nullptr)
            return kInvalidIndex;
        const auto& cats = core_->settings.categories;
        // Before Initialize the category list is empty, so any name gives kInvalidIndex. The index
        // is the position in the settings, which the back end also receives.
        for (size_t i = 0; i < cats.size(); ++i)
            if (cats[i].name == name)
                return uint16_t(i);
        return kInvalidIndex;
    }
    Result SetVolume(uint16_t category, float volume) override
    {
        if (!core_->initialized)
            return core_->Error(kErrNotInitialized, "the engine is not initialized");
        // NaN is refused together with a bad index, under the same message. Other volumes pass
        // through without clamping.
        if (category >= core_->settings.categories.size() || std::isnan(volume))
            return core_->Error(kErrInvalidCall, "no such category");
        return core_->out->SetCategoryVolume(category, core_->settings.categories[category].name, volume);
    }
    uint16_t GetGlobalVariableIndex(const char* name) override
    {
        if (name == nullptr)
            return kInvalidIndex;
        const auto& vars = core_->settings.variables;
        // Numbered by position in the table shared with cue variables, so global indices may have
        // gaps.
        for (size_t i = 0; i < vars.size(); ++i)
            if (!(vars[i].accessibility & kVariableCueInstance) && vars[i].name == name)
                return uint16_t(i);
        return kInvalidIndex;
    }
    Result GetGlobalVariable(uint16_t index, float* value) override
    {
        const auto& vars = core_->settings.variables;
        if (value == nullptr || index >= vars.size() || (vars[index].accessibility & kVariableCueInstance))
            return core_->Error(kErrInvalidCall, "not a global variable");
        *value = vars[index].initial;
        return kOk;
    }

    // The reference stays tied to the core's one message string, so the next failure on the
    // engine, a bank or a cue changes what it reads. Copy it to keep a message.
    const std::string& GetLastError() const override { return core_->lastError; }

    HeadlessControl* Headless() { return core_->out ? core_->out->Headless() : nullptr; }

    std::unique_ptr<PcmStream> CreatePcm(uint32_t channels, uint32_t sampleRate)
    {
        // Accepts mono or stereo at 8000 to 192000 Hz on a running engine. A refusal is a null
        // result and leaves the last error text as it was.
        if (!core_->initialized || channels < 1 || channels > 2 || sampleRate < 8000 || sampleRate > 192000)
            return nullptr;
        std::unique_ptr<detail::PcmVoice> voice = core_->out->CreatePcmVoice(channels, sampleRate);
        if (!voice)
            return nullptr;
        // Unlike banks and cues, a stream is owned by a unique_ptr and ends by plain deletion,
        // before or after the engine.
        return std::make_unique<ModelPcm>(core_, std::move(voice));
    }

private:
    std::shared_ptr<Core> core_;
    bool shutDown_ = false;
};

// Used when CreateEngine is asked for Default. While this is Default too, the choice falls to
// IsHeadless.
Backend g_defaultBackend = Backend::Default;

} // namespace

void SetDefaultBackend(Backend backend) { g_defaultBackend = backend; }

std::unique_ptr<Engine> CreateEngine(Backend backend)
{
    // Resolved in two steps: an explicit argument wins, then the process-wide setting, then
    // IsHeadless. With both left at Default, a headless run gets the headless back end and any
    // other run gets FAudio.
    if (backend == Backend::Default)
        backend = g_defaultBackend;
    if (backend == Backend::Default)
        backend = IsHeadless() ? Backend::Headless : Backend::FAudio;
    std::unique_ptr<OutputBackend> out;
    switch (backend) {
    case Backend::FAudio:
        out = detail::MakeFaudioBackend();
        break;
    case Backend::Headless:
        out = detail::MakeHeadlessBackend();
        break;
    default:
        break;
    }
    // Also covers a back end that could not be made, such as FAudio failing to create its engine.
    // Callers must test for null.
    if (!out)
        return nullptr;
    return std::make_unique<ModelEngine>(std::move(out));
}

std::unique_ptr<PcmStream> CreatePcmStream(Engine* engine, uint32_t channels, uint32_t sampleRate)
{
    // The cast yields null for a null engine and for an Engine of another class, so both end in a
    // null result.
    auto* model = dynamic_cast<ModelEngine*>(engine);
    return model ? model->CreatePcm(channels, sampleRate) : nullptr;
}

HeadlessControl* GetHeadlessControl(Engine* engine)
{
    auto* model = dynamic_cast<ModelEngine*>(engine);
    return model ? model->Headless() : nullptr;
}

} // namespace plat::audio

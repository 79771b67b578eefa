// The headless sound output: nothing is heard. Calls are recorded as text lines, and cues
// run on simulated time: a playing cue stops once its length (its first track's wave) has
// passed, unless it loops for ever. Each DoWork moves the time on by one frame by default.
// PCM voices play what is queued at their rate on the same simulated time.
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "platform/AudioBackend.h"

namespace plat::audio::detail {
namespace {

// `%g` keeps at most six significant digits and drops trailing zeros, so 0.5 is logged as "0.5"
// and 1.0 as "1". Tests that compare log lines depend on this form.
std::string Number(float v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

// Stands for a sound bank as well as a wave bank. The label is kept so that the line logged on
// destruction can still name the bank.
struct SimBank {
    std::string label;
};

struct SimCue {
    std::string label;
    CueTiming timing;
    uint32_t state = kStatePrepared;
    // Microseconds still to play. PlayCue sets it and Advance counts it down; it has no effect on
    // a cue whose timing is `forever`.
    uint64_t left = 0;
};

class HeadlessBackend;

// Plays queued frames at its rate whenever simulated time moves while it is started.
class SimPcm final : public PcmVoice {
public:
    // The owner is kept as a plain pointer and is called again from the destructor, so the back
    // end must outlive its voices.
    SimPcm(HeadlessBackend* owner, uint32_t rate) : owner_(owner), rate_(rate) {}
    ~SimPcm() override;

    // Only the frame count matters here: the samples are neither read nor kept, so the caller may
    // reuse its buffer at once.
    bool Submit(const int16_t*, uint32_t frames) override
    {
        std::lock_guard<std::mutex> hold(lock_);
        queued_ += frames;
        return true;
    }
    void Start() override;
    void Pause() override;
    void Flush() override
    {
        std::lock_guard<std::mutex> hold(lock_);
        // The played count and the carried remainder stay as they are, so a clock that follows
        // PlayedFrames does not jump back on a flush.
        queued_ = 0;
    }
    void SetVolume(float left, float right) override;
    uint64_t PlayedFrames() override
    {
        std::lock_guard<std::mutex> hold(lock_);
        return played_;
    }
    uint64_t QueuedFrames() override
    {
        std::lock_guard<std::mutex> hold(lock_);
        return queued_;
    }

    void Advance(uint64_t microseconds)
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Time that passes while paused is dropped altogether; it doesn't reach the carry, so
        // resuming causes no catch-up.
        if (!started_)
            return;
        // Whole frames only; the remainder carries over so that many small steps add up.
        const uint64_t units = microseconds * rate_ + carry_;
        // At 44,100 frames a second, a step of 16,667 microseconds gives 735,014,700 units: 735
        // whole frames, with 14,700 units carried into the next step.
        const uint64_t frames = units / 1000000u;
        carry_ = units % 1000000u;
        // When the queue runs short, only what is there counts as played. The rest of the step is
        // lost, and frames submitted later do not make up for it.
        const uint64_t take = std::min(frames, queued_);
        queued_ -= take;
        played_ += take;
    }

private:
    HeadlessBackend* owner_;
    uint32_t rate_;
    std::mutex lock_;
    bool started_ = false;
    uint64_t queued_ = 0;
    uint64_t played_ = 0;
    uint64_t carry_ = 0;
};

class HeadlessBackend final : public OutputBackend, public HeadlessControl {
public:
    ~HeadlessBackend() override
    {
        // Cues that were never passed to DestroyCue are still in the list and are freed here.
        for (SimCue* cue : cues_)
            delete cue;
    }

    std::unique_ptr<PcmVoice> CreatePcmVoice(uint32_t channels, uint32_t sampleRate) override
    {
        Log("CreatePcm " + std::to_string(channels) + " " + std::to_string(sampleRate));
        auto voice = std::make_unique<SimPcm>(this, sampleRate);
        std::lock_guard<std::mutex> hold(pcmLock_);
        // The list only borrows the voice, which belongs to the caller. The voice takes itself off
        // the list through ForgetPcm when it is destroyed.
        pcms_.push_back(voice.get());
        return voice;
    }
    void ForgetPcm(SimPcm* voice)
    {
        // Advance holds the same lock while it walks the voices, so a voice being destroyed on
        // another thread waits here until that walk is over and is not freed in the middle of it.
        std::lock_guard<std::mutex> hold(pcmLock_);
        pcms_.erase(std::remove(pcms_.begin(), pcms_.end(), voice), pcms_.end());
    }

    Result Initialize(const RuntimeParameters& parameters, std::string*) override
    {
        Log("Initialize " + std::to_string(parameters.globalSettingsSize));
        return kOk;
    }
    void ShutDown() override { Log("ShutDown"); }
    void DoWork() override { Advance(step_); }
    MixFormat GetFinalMixFormat() override { return MixFormat{2, 0x3, 48000}; }

    Result CreateSoundBank(const void*, uint32_t, const std::string& label, void** native) override
    {
        Log("CreateSoundBank " + label);
        *native = new SimBank{label};
        return kOk;
    }
    void DestroySoundBank(void* native) override
    {
        SimBank* bank = static_cast<SimBank*>(native);
        Log("DestroySoundBank " + bank->label);
        delete bank;
    }
    Result CreateWaveBank(const void*, uint32_t, const std::string& label, void** native) override
    {
        Log("CreateWaveBank " + label);
        *native = new SimBank{label};
        return kOk;
    }
    void DestroyWaveBank(void* native) override
    {
        SimBank* bank = static_cast<SimBank*>(native);
        Log("DestroyWaveBank " + bank->label);
        delete bank;
    }

    Result PrepareCue(void*, uint16_t, const std::vector<WaveChoice>&, const CueTiming& timing, const std::string& label,
                      void** cue) override
    {
        // A new cue starts out prepared with no time left, and Advance passes over it until
        // PlayCue is called.
        SimCue* made = new SimCue{label, timing};
        cues_.push_back(made);
        Log("Prepare " + label);
        *cue = made;
        return kOk;
    }
    Result PlayCue(void* native) override
    {
        SimCue* cue = static_cast<SimCue*>(native);
        Log("Play " + cue->label);
        cue->state = kStatePlaying;
        // The minimum of 1 keeps a cue of zero length playing until time really moves: Advance(0)
        // leaves it alone, and Advance(1) stops it. Playing a cue again restarts its full length.
        cue->left = std::max<uint64_t>(cue->timing.microseconds, 1);
        return kOk;
    }
    Result StopCue(void* native, uint32_t flags) override
    {
        SimCue* cue = static_cast<SimCue*>(native);
        Log("Stop " + cue->label + " " + std::to_string(flags));
        // Nothing is authored to fade out here, so both kinds of stop end the cue at once.
        cue->state = kStateStopped;
        return kOk;
    }
    uint32_t GetCueState(void* native) override { return static_cast<SimCue*>(native)->state; }
    void DestroyCue(void* native) override
    {
        SimCue* cue = static_cast<SimCue*>(native);
        Log("Destroy " + cue->label);
        // The cue must leave the list before it is freed, since both Advance and the destructor
        // follow every pointer in it.
        cues_.erase(std::remove(cues_.begin(), cues_.end(), cue), cues_.end());
        delete cue;
    }
    Result SetCueVariable(void* native, uint16_t, const std::string& name, float value) override
    {
        Log("SetVariable " + static_cast<SimCue*>(native)->label + " " + name + " " + Number(value));
        return kOk;
    }
    Result SetCueMatrix(void* native, uint32_t src, uint32_t dst, const float* coefficients) override
    {
        std::string line = "SetMatrixCoefficients " + static_cast<SimCue*>(native)->label + " " +
                           std::to_string(src) + " " + std::to_string(dst);
        // The coefficients are logged in the order given, and the array must hold src x dst of
        // them: 2 sources and 2 destinations read four values.
        for (uint32_t i = 0; i < src * dst; ++i)
            line += " " + Number(coefficients[i]);
        Log(line);
        return kOk;
    }
    Result SetCategoryVolume(uint16_t, const std::string& name, float volume) override
    {
        Log("SetVolume " + name + " " + Number(volume));
        return kOk;
    }

    HeadlessControl* Headless() override { return this; }

    // HeadlessControl
    const std::vector<std::string>& Calls() const override { return calls_; }
    void ClearCalls() override { calls_.clear(); }
    void SetWorkStepMicroseconds(uint64_t step) override { step_ = step; }
    void Advance(uint64_t microseconds) override
    {
        {
            // Lock order is the list first, then each voice's own lock inside its Advance. Code
            // that holds a voice's lock must therefore not call anything that takes this one.
            std::lock_guard<std::mutex> hold(pcmLock_);
            for (SimPcm* pcm : pcms_)
                pcm->Advance(microseconds);
        }
        for (SimCue* cue : cues_) {
            // A cue that loops for ever leaves the playing state only through StopCue.
            if (cue->state != kStatePlaying || cue->timing.forever)
                continue;
            // With the default step, a cue of 20,000 microseconds has 3,333 left after the first
            // DoWork and stops in the second. Time beyond its end is discarded.
            if (cue->left <= microseconds) {
                cue->left = 0;
                cue->state = kStateStopped;
            } else {
                cue->left -= microseconds;
            }
        }
    }

    // Calls that reach the output from the main thread only are logged.
    void Log(std::string line) { calls_.push_back(std::move(line)); }

private:
    std::vector<std::string> calls_;
    std::vector<SimCue*> cues_;
    std::mutex pcmLock_;
    std::vector<SimPcm*> pcms_;
    // Microseconds that one DoWork adds, about a sixtieth of a second.
    uint64_t step_ = 16667;
};

// Defined down here because it needs the complete back end class, which is only declared ahead of
// the voice.
SimPcm::~SimPcm() { owner_->ForgetPcm(this); }

void SimPcm::Start()
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        // The flag changes under the voice's lock, which is released before the owner is called to
        // log.
        started_ = true;
    }
    owner_->Log("PcmStart");
}

void SimPcm::Pause()
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        started_ = false;
    }
    owner_->Log("PcmPause");
}

void SimPcm::SetVolume(float left, float right)
{
    owner_->Log("PcmVolume " + Number(left) + " " + Number(right));
}

} // namespace

std::unique_ptr<OutputBackend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

} // namespace plat::audio::detail

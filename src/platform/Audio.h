#pragma once
// Sound output in the shape of a cue-based audio engine: an engine made from global
// settings data, in-memory sound banks and wave banks, cues prepared from a sound bank and
// played, stopped as authored or at once, cue variables, categories with their volume,
// output matrix coefficients, and the 3D calculation that turns a position into a pan.
//
// Two back ends share one model of the banks:
//   FAudio    the real one: FAudio's FACT engine reads the banks and plays through SDL2;
//   headless  no output: it records the calls and simulates cue states and lengths from
//             the banks' waves, for tests and runs without a sound device.
// Every bank image is checked field by field before a back end sees it; a malformed
// image is refused with a result code and a message (GetLastError), never read out of
// bounds. A cue whose waves cannot be played (wave bank not loaded, wave missing, format
// this build cannot decode) fails to prepare.
//
// Objects are freed only by their own Destroy. When the engine, a sound bank or a wave
// bank goes away first, the objects that depend on it stay valid as "dead" objects: a dead
// cue reports the stopped state and refuses everything else, until it is destroyed.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat::audio {

// Result codes: 0 success, negative failure (the engine prints them in hex).
using Result = int32_t;
constexpr Result kOk = 0;
constexpr Result kErrInvalidCall = int32_t(0x8A310001u);   // bad argument or wrong state
constexpr Result kErrInvalidData = int32_t(0x8A310002u);   // malformed settings or bank image
constexpr Result kErrNotInitialized = int32_t(0x8A310003u); // engine not initialized or shut down
constexpr Result kErrNoWaveBank = int32_t(0x8A310004u);    // a wave the cue plays is not loaded
constexpr Result kErrUnsupported = int32_t(0x8A310005u);   // a wave format this build cannot play
constexpr Result kErrDevice = int32_t(0x8A310006u);        // the sound output could not be opened
constexpr Result kErrDead = int32_t(0x8A310007u);          // what the object belonged to is gone

inline bool Succeeded(Result r) { return r >= 0; }

constexpr uint16_t kInvalidIndex = 0xFFFF;

// Cue states (bits; a cue reports one main state).
constexpr uint32_t kStateCreated = 0x01;
constexpr uint32_t kStatePreparing = 0x02;
constexpr uint32_t kStatePrepared = 0x04;
constexpr uint32_t kStatePlaying = 0x08;
constexpr uint32_t kStateStopping = 0x10;
constexpr uint32_t kStateStopped = 0x20;
constexpr uint32_t kStatePaused = 0x40;

// Stop flags: 0 stops as authored (with the cue's fade or release), this stops at once.
constexpr uint32_t kStopImmediate = 0x01;

// The engine's output mix.
struct MixFormat {
    uint32_t channels = 0;
    uint32_t channelMask = 0;
    uint32_t sampleRate = 0;
};

struct RuntimeParameters {
    uint32_t lookAheadMs = 250;
    const void* globalSettings = nullptr; // kept by the caller while the engine lives
    uint32_t globalSettingsSize = 0;
};

// What a prepared or playing cue tells about itself.
struct CueInstanceProperties {
    char friendlyName[256] = {};
    uint16_t numVariations = 0;
    // The tracks of the sound the cue plays (for a cue with variations: its first one).
    uint16_t numTracks = 0;
    // Length of the first track in milliseconds: its wave's duration in samples over the
    // sample rate, times the loops (0 when it loops for ever or has no track).
    uint32_t firstTrackDurationMs = 0;
};

class Cue {
public:
    virtual Result Play() = 0;
    virtual Result Stop(uint32_t flags) = 0;
    virtual Result GetState(uint32_t* state) = 0;
    // Stops the cue at once and frees this object.
    virtual Result Destroy() = 0;
    // Index of a cue-instance variable, kInvalidIndex when the settings have none by that name.
    virtual uint16_t GetVariableIndex(const char* name) = 0;
    virtual Result SetVariable(uint16_t index, float value) = 0;
    virtual Result GetVariable(uint16_t index, float* value) = 0;
    // `srcChannels` 1 or 2, `dstChannels` 1 to 8, src x dst coefficients.
    virtual Result SetMatrixCoefficients(uint32_t srcChannels, uint32_t dstChannels, const float* coefficients) = 0;
    virtual Result GetProperties(CueInstanceProperties* properties) = 0;

protected:
    virtual ~Cue() = default;
};

class SoundBank {
public:
    // Index of the cue named exactly `name`, kInvalidIndex when there is none.
    virtual uint16_t GetCueIndex(const char* name) = 0;
    virtual Result GetNumCues(uint16_t* count) = 0;
    // `flags` and `timeOffset` must be 0.
    virtual Result Prepare(uint16_t cueIndex, uint32_t flags, int32_t timeOffset, Cue** cue) = 0;
    // Destroys the bank's cues (they turn dead) and frees this object.
    virtual Result Destroy() = 0;

protected:
    virtual ~SoundBank() = default;
};

class WaveBank {
public:
    virtual Result GetNumWaves(uint16_t* count) = 0;
    // Cues that play from this bank are stopped first (they turn dead); frees this object.
    virtual Result Destroy() = 0;

protected:
    virtual ~WaveBank() = default;
};

class Engine {
public:
    // Shuts down (when still running) and releases the output.
    virtual ~Engine() = default;

    virtual Result Initialize(const RuntimeParameters& parameters) = 0;
    // Stops everything; cues, sound banks and wave banks still held turn dead.
    virtual Result ShutDown() = 0;
    virtual Result DoWork() = 0;
    virtual Result GetFinalMixFormat(MixFormat* format) = 0;

    // The image stays owned by the caller and must not change or go away while the bank
    // lives (a wave bank plays straight from it). `flags` and `allocAttributes` must be 0.
    virtual Result CreateSoundBank(const void* data, uint32_t size, uint32_t flags, uint32_t allocAttributes,
                                   SoundBank** bank) = 0;
    virtual Result CreateInMemoryWaveBank(const void* data, uint32_t size, uint32_t flags, uint32_t allocAttributes,
                                          WaveBank** bank) = 0;

    // Category index by name, kInvalidIndex when there is none.
    virtual uint16_t GetCategory(const char* name) = 0;
    // Linear volume of a category (1.0 as authored).
    virtual Result SetVolume(uint16_t category, float volume) = 0;

    // Global (not cue-instance) variables.
    virtual uint16_t GetGlobalVariableIndex(const char* name) = 0;
    virtual Result GetGlobalVariable(uint16_t index, float* value) = 0;

    // Why the last failing call failed (empty when it did not say).
    virtual const std::string& GetLastError() const = 0;
};

enum class Backend {
    Default,  // headless while the platform runs headless, else FAudio
    FAudio,
    Headless,
    None,     // no engine can be made (as when the audio runtime is missing)
};

// The back end CreateEngine(Backend::Default) uses from now on (Default restores the rule
// above). For tests and tools.
void SetDefaultBackend(Backend backend);

// A new engine, not initialized yet; null when the back end cannot make one.
std::unique_ptr<Engine> CreateEngine(Backend backend = Backend::Default);

// Test controls of a headless engine (null for other engines).
class HeadlessControl {
public:
    // One line per call that reached the simulated output, for example
    //   "Prepare se 3", "Play se 3", "Stop se 3 1", "SetVariable se 3 Volume -85",
    //   "SetMatrixCoefficients se 3 1 2 0 2", "SetVolume Music 0.25".
    virtual const std::vector<std::string>& Calls() const = 0;
    virtual void ClearCalls() = 0;
    // Simulated time that each DoWork moves on (default one frame, 16,667 us).
    virtual void SetWorkStepMicroseconds(uint64_t step) = 0;
    // Moves simulated time on: playing cues whose length has passed stop.
    virtual void Advance(uint64_t microseconds) = 0;

protected:
    virtual ~HeadlessControl() = default;
};
HeadlessControl* GetHeadlessControl(Engine* engine);

// The 3D calculation, for a listener and emitters given as in a 3D audio API (left-handed,
// front +Z, top +Y). Pure arithmetic: no engine needed.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
struct CurvePoint {
    float distance = 0.0f;
    float dspSetting = 0.0f;
};
struct DistanceCurve {
    const CurvePoint* points = nullptr;
    uint32_t pointCount = 0;
};
struct Listener {
    Vector3 orientFront{0.0f, 0.0f, 1.0f};
    Vector3 orientTop{0.0f, 1.0f, 0.0f};
    Vector3 position;
    Vector3 velocity;
};
struct Emitter {
    Vector3 orientFront{0.0f, 0.0f, 1.0f};
    Vector3 orientTop{0.0f, 1.0f, 0.0f};
    Vector3 position;
    Vector3 velocity;
    uint32_t channelCount = 1; // only single-channel emitters are supported
    const DistanceCurve* volumeCurve = nullptr; // null: the default falloff
    const DistanceCurve* lfeCurve = nullptr;
    float curveDistanceScaler = 1.0f;
    float dopplerScaler = 1.0f;
};
constexpr uint32_t kCalculateMatrix = 0x01;
constexpr uint32_t kCalculateDoppler = 0x20;
constexpr uint32_t kCalculateEmitterAngle = 0x40;
struct DspSettings {
    float* matrixCoefficients = nullptr; // srcChannels x dstChannels floats
    uint32_t srcChannelCount = 1;
    uint32_t dstChannelCount = 2;
    float dopplerFactor = 1.0f;
    float emitterToListenerAngle = 0.0f; // radians
    float emitterToListenerDistance = 0.0f;
};
struct Instance3D {
    uint8_t bytes[20] = {};
    uint32_t channelMask = 0;
    bool initialized = false;
};
// Fails for a mask without speakers or with more than 8.
Result Initialize3D(uint32_t speakerChannelMask, float speedOfSound, Instance3D* instance);
// `dsp->dstChannelCount` must match the instance's speakers and `dsp->srcChannelCount`
// the emitter's channels; results that come out undefined (an emitter on the listener)
// read as 0 (angle, distance) and 1 (Doppler factor).
Result Calculate3D(const Instance3D& instance, const Listener& listener, const Emitter& emitter, uint32_t flags,
                   DspSettings* dsp);

} // namespace plat::audio

#pragma once
// Readers of the three XACT 3 images the sound engine takes: global settings, sound banks
// and in-memory wave banks (little-endian content of versions 44 to 46). Each reader walks
// the image in the order the engine's own parser does, checks every field it reads, every
// section offset and count against the bytes there are, and every cross reference inside
// the image, and builds the small model the sound layer needs. A refused image gets a
// message naming the first fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat::audio {

struct SettingsModel {
    struct Category {
        std::string name;
        uint16_t parent = 0xFFFF;
    };
    struct Variable {
        std::string name;
        uint8_t accessibility = 0; // 0x01 public, 0x02 read-only, 0x04 cue instance
        float initial = 0.0f;
        float minimum = 0.0f;
        float maximum = 0.0f;
    };
    std::vector<Category> categories;
    std::vector<Variable> variables;
    std::vector<uint32_t> rpcCodes;       // offset of each curve in the image
    std::vector<uint32_t> dspPresetCodes; // offset of each DSP preset in the image
};

constexpr uint8_t kVariablePublic = 0x01;
constexpr uint8_t kVariableReadOnly = 0x02;
constexpr uint8_t kVariableCueInstance = 0x04;

// A null image of size 0 is the empty settings (no categories, no variables).
bool ReadGlobalSettings(const void* data, size_t size, SettingsModel* out, std::string* error);

// Wave format tags.
constexpr uint8_t kWavePcm = 0;
constexpr uint8_t kWaveXma = 1;
constexpr uint8_t kWaveAdpcm = 2;
constexpr uint8_t kWaveWma = 3;

struct WaveModel {
    uint8_t formatTag = 0;
    uint8_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t blockAlignField = 0; // as stored (its meaning depends on the format)
    uint8_t bitsPerSample = 0;    // PCM: 8 or 16
    uint32_t durationSamples = 0;
    uint32_t playLength = 0;      // bytes
    uint32_t loopStart = 0;       // samples
    uint32_t loopLength = 0;      // samples
};

struct WaveBankModel {
    std::string name;
    std::vector<WaveModel> waves;
};

bool ReadWaveBank(const void* data, size_t size, WaveBankModel* out, std::string* error);

// Whether this build can play the wave (PCM or ADPCM, 1 or 2 channels, a sample rate of
// 1,000 to 200,000, some data). When not, `why` says so.
bool IsPlayableWave(const WaveModel& wave, std::string* why);

// A wave a cue may play: the wave bank's index in the sound bank's list of names, the wave's
// index in that bank, and how often the playing event repeats it (255: for ever).
struct WaveUse {
    uint8_t waveBank = 0;
    uint16_t wave = 0;
    uint8_t loopCount = 0;
};

struct CueModel {
    std::string name;
    bool playsSound = false;      // else it picks from a variation table
    uint16_t numVariations = 0;
    std::vector<WaveUse> reach;   // every wave the cue may play, without repeats
    uint16_t numTracks = 0;       // tracks of the sound it plays (its first variation's)
    bool hasFirstWave = false;
    WaveUse firstWave;            // the first wave of the first track
    // For a cue that picks straight from a table of waves: the waves in table order and
    // their weights (empty for cues that play sounds).
    std::vector<WaveUse> tableWaves;
    std::vector<uint32_t> tableWeights;
};

struct SoundBankModel {
    std::string name;
    std::vector<std::string> waveBankNames;
    std::vector<CueModel> cues;
    // References to the global settings, checked by CheckSoundBankAgainstSettings.
    std::vector<uint16_t> categories;
    std::vector<uint32_t> rpcCodes;
    std::vector<uint32_t> dspCodes;
    std::vector<int32_t> variables;
};

bool ReadSoundBank(const void* data, size_t size, SoundBankModel* out, std::string* error);

// The sound bank's references into the settings: categories, curves, DSP presets and the
// variables of interactive variations must all exist.
bool CheckSoundBankAgainstSettings(const SoundBankModel& bank, const SettingsModel& settings, std::string* error);

// Samples the wave plays for a use: its duration, plus the loop region (or the whole wave
// when it has none) once per repeat. 0 for a use that repeats for ever.
uint64_t PlayedSamples(const WaveModel& wave, uint8_t loopCount);

} // namespace plat::audio

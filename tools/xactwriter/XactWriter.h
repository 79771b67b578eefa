#pragma once
// Writes small XACT 3 banks: global settings (".xgs"), in-memory wave banks of PCM waves
// (".xwb") and sound banks (".xsb") whose cues play those waves. Tests and the test content
// build their sound from these instead of shipping binary banks.
//
// All three formats are little-endian and written field by field. What is written:
//   global settings: categories, variables and run-time parameter curves (RPCs); no DSP
//                    presets, no name hash tables (their counts are 0);
//   wave banks:      in-memory ("buffer") banks with full 24-byte entries, PCM 8 or 16 bit;
//                    no compact entries, seek tables, entry names or compressed formats;
//   sound banks:     one sound per cue, simple (one wave) or complex (one track with one
//                    play-wave event, for loops and RPCs); cues with wave variation tables;
//                    no transitions, DSP presets or cue hash tables.
#include <cstdint>
#include <string>
#include <vector>

namespace xact_tools {

// Variable accessibility bits.
constexpr uint8_t kVarPublic = 0x01;
constexpr uint8_t kVarReadOnly = 0x02;
constexpr uint8_t kVarCueInstance = 0x04;

// The category volume byte that stands for 0 dB.
constexpr uint8_t kVolumeByteUnity = 180;

struct CategoryDesc {
    std::string name;
    uint16_t parent = 0xFFFF; // index of the parent category, 0xFFFF for none
    uint8_t instanceLimit = 0xFF;
    uint8_t volumeByte = kVolumeByteUnity;
};

struct VariableDesc {
    std::string name;
    uint8_t accessibility = kVarPublic | kVarCueInstance;
    float initial = 0.0f;
    float minimum = 0.0f;
    float maximum = 0.0f;
};

struct RpcPoint {
    float x = 0.0f;
    float y = 0.0f;
    uint8_t curve = 0; // 0 linear
};

// A curve from a variable to a sound parameter (0 volume in 1/100 dB, 1 pitch, ...).
struct RpcDesc {
    uint16_t variable = 0;
    uint16_t parameter = 0;
    std::vector<RpcPoint> points;
};

struct GlobalSettingsDesc {
    std::vector<CategoryDesc> categories;
    std::vector<VariableDesc> variables;
    std::vector<RpcDesc> rpcs;
};

struct GlobalSettingsImage {
    std::vector<uint8_t> bytes;
    // The code of each RPC (its offset in the image), by which sounds refer to it.
    std::vector<uint32_t> rpcCodes;
};

// Categories "Global", "Default", "Music", "BgSe", "Se", "SVoice", "Voice"; the usual cue
// variables ("NumCueInstances" first, then "AttackTime", "ReleaseTime",
// "OrientationAngle", "DopplerPitchScalar", "Distance", "Volume") and the global
// "SpeedOfSound"; one RPC mapping "Volume" (-85 .. 0) linearly onto -40 .. 0 dB.
GlobalSettingsDesc StandardGlobalSettings();
// Index of the named category or variable in a description, -1 when absent.
int FindCategory(const GlobalSettingsDesc& desc, const std::string& name);
int FindVariable(const GlobalSettingsDesc& desc, const std::string& name);

bool WriteGlobalSettings(const GlobalSettingsDesc& desc, GlobalSettingsImage* out, std::string* error);

struct PcmWave {
    uint16_t channels = 1;        // 1 .. 7
    uint32_t sampleRate = 22050;  // 1 .. 262143
    uint16_t bitsPerSample = 16;  // 8 or 16
    std::vector<uint8_t> data;    // interleaved samples, a whole number of frames
    uint32_t loopStart = 0;       // in samples
    uint32_t loopLength = 0;      // in samples, 0 for none
};

// A wave of `samples` sample frames holding a quiet square tone (so a listener hears it).
PcmWave MakeToneWave(uint32_t sampleRate, uint32_t samples, uint16_t channels = 1, uint16_t bitsPerSample = 16);

struct WaveBankDesc {
    std::string name;             // at most 63 characters
    std::vector<PcmWave> waves;
    uint32_t alignment = 4;       // wave data start boundary (a power of two)
};

bool WriteWaveBank(const WaveBankDesc& desc, std::vector<uint8_t>* out, std::string* error);

// A wave of a wave bank named by the sound bank: index into SoundBankDesc::waveBanks and
// the wave's index in that bank.
struct WaveRef {
    uint8_t waveBank = 0;
    uint16_t wave = 0;
};

struct CueDesc {
    std::string name;
    WaveRef wave;                  // what the cue's sound plays
    uint16_t category = 1;         // index of the sound's category ("Default")
    uint8_t loopCount = 0;         // 0 plays once, 255 loops for ever
    std::vector<uint32_t> rpcCodes; // RPCs attached to the sound (GlobalSettingsImage codes)
    // When not empty, the cue picks one of these waves at random each time it plays
    // (a variation table of waves); `wave`, `loopCount` and `rpcCodes` are then unused.
    std::vector<WaveRef> variations;
    uint8_t instanceLimit = 0xFF;  // cues with variations only
};

struct SoundBankDesc {
    std::string name;                    // at most 63 characters
    std::vector<std::string> waveBanks;  // names of the wave banks the cues play from
    std::vector<CueDesc> cues;
};

bool WriteSoundBank(const SoundBankDesc& desc, std::vector<uint8_t>* out, std::string* error);

// A complete small set: global settings, one wave bank and one sound bank with one cue per
// wave, each cue named `cueNames[i]` and playing wave i once.
struct BankSet {
    GlobalSettingsImage settings;
    std::vector<uint8_t> waveBank;
    std::vector<uint8_t> soundBank;
};
bool WriteSimpleBankSet(const std::string& bankName, const std::vector<std::string>& cueNames,
                        const std::vector<PcmWave>& waves, BankSet* out, std::string* error);

} // namespace xact_tools

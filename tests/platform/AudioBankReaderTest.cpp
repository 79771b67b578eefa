// The bank readers: what the writer writes reads back as written; truncated or corrupted
// images are refused with a message, never read out of bounds.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/AudioBankReader.h"
#include "support/Corruption.h"
#include "xactwriter/XactWriter.h"

namespace {

using namespace plat::audio;
using namespace xact_tools;

CueDesc Cue(const char* name, uint8_t waveBank, uint16_t wave)
{
    CueDesc cue;
    cue.name = name;
    cue.wave = {waveBank, wave};
    return cue;
}

struct Images {
    GlobalSettingsImage settings;
    std::vector<uint8_t> waves;
    std::vector<uint8_t> sounds;
};

// Two wave banks' worth of waves named by one sound bank: a plain cue, a looping cue with
// a volume curve, a cue that loops for ever, and a cue with three wave variations.
Images WriteRichSet()
{
    Images out;
    std::string error;
    GlobalSettingsDesc settings = StandardGlobalSettings();
    EXPECT_TRUE(WriteGlobalSettings(settings, &out.settings, &error)) << error;

    WaveBankDesc waves;
    waves.name = "voices";
    waves.waves.push_back(MakeToneWave(22050, 2205));          // 100 ms
    waves.waves.push_back(MakeToneWave(44100, 4410, 2, 8));    // 100 ms, stereo 8-bit
    PcmWave looped = MakeToneWave(8000, 1600);                 // 200 ms
    looped.loopStart = 400;
    looped.loopLength = 800;
    waves.waves.push_back(looped);
    EXPECT_TRUE(WriteWaveBank(waves, &out.waves, &error)) << error;

    SoundBankDesc sounds;
    sounds.name = "voice_bank";
    sounds.waveBanks = {"voices", "other"};
    CueDesc plain = Cue("hello", 0, 0);
    CueDesc twice = Cue("again", 0, 2);
    twice.loopCount = 2;
    twice.rpcCodes = {out.settings.rpcCodes[0]};
    CueDesc forever = Cue("hum", 0, 1);
    forever.loopCount = 255;
    CueDesc pick = Cue("pick", 0, 0);
    pick.variations = {{0, 1}, {0, 0}, {1, 7}};
    sounds.cues = {plain, twice, forever, pick};
    EXPECT_TRUE(WriteSoundBank(sounds, &out.sounds, &error)) << error;
    return out;
}

TEST(AudioBankReader, WrittenImagesReadBackAsWritten)
{
    const Images images = WriteRichSet();
    std::string error;

    SettingsModel settings;
    ASSERT_TRUE(ReadGlobalSettings(images.settings.bytes.data(), images.settings.bytes.size(), &settings, &error))
        << error;
    ASSERT_EQ(settings.categories.size(), 7u);
    EXPECT_EQ(settings.categories[2].name, "Music");
    EXPECT_EQ(settings.categories[2].parent, 0);
    EXPECT_EQ(settings.categories[0].parent, 0xFFFF);
    ASSERT_EQ(settings.variables.size(), 8u);
    EXPECT_EQ(settings.variables[0].name, "NumCueInstances");
    EXPECT_EQ(settings.variables[5].name, "SpeedOfSound");
    EXPECT_FLOAT_EQ(settings.variables[5].initial, 343.5f);
    EXPECT_FALSE(settings.variables[5].accessibility & kVariableCueInstance);
    EXPECT_EQ(settings.rpcCodes, images.settings.rpcCodes);

    WaveBankModel waves;
    ASSERT_TRUE(ReadWaveBank(images.waves.data(), images.waves.size(), &waves, &error)) << error;
    EXPECT_EQ(waves.name, "voices");
    ASSERT_EQ(waves.waves.size(), 3u);
    EXPECT_EQ(waves.waves[0].formatTag, kWavePcm);
    EXPECT_EQ(waves.waves[0].channels, 1);
    EXPECT_EQ(waves.waves[0].sampleRate, 22050u);
    EXPECT_EQ(waves.waves[0].bitsPerSample, 16);
    EXPECT_EQ(waves.waves[0].durationSamples, 2205u);
    EXPECT_EQ(waves.waves[1].channels, 2);
    EXPECT_EQ(waves.waves[1].bitsPerSample, 8);
    EXPECT_EQ(waves.waves[1].playLength, 4410u * 2);
    EXPECT_EQ(waves.waves[2].loopStart, 400u);
    EXPECT_EQ(waves.waves[2].loopLength, 800u);

    SoundBankModel sounds;
    ASSERT_TRUE(ReadSoundBank(images.sounds.data(), images.sounds.size(), &sounds, &error)) << error;
    EXPECT_TRUE(CheckSoundBankAgainstSettings(sounds, settings, &error)) << error;
    EXPECT_EQ(sounds.name, "voice_bank");
    EXPECT_EQ(sounds.waveBankNames, (std::vector<std::string>{"voices", "other"}));
    ASSERT_EQ(sounds.cues.size(), 4u);

    struct Expect {
        const char* name;
        bool playsSound;
        uint16_t variations;
        uint16_t firstWave;
        uint8_t loops;
        size_t reach;
    };
    const Expect table[] = {
        {"hello", true, 0, 0, 0, 1},
        {"again", true, 0, 2, 2, 1},
        {"hum", true, 0, 1, 255, 1},
        {"pick", false, 3, 1, 0, 3},
    };
    for (size_t i = 0; i < 4; ++i) {
        const CueModel& cue = sounds.cues[i];
        SCOPED_TRACE(table[i].name);
        EXPECT_EQ(cue.name, table[i].name);
        EXPECT_EQ(cue.playsSound, table[i].playsSound);
        EXPECT_EQ(cue.numVariations, table[i].variations);
        EXPECT_EQ(cue.numTracks, 1);
        ASSERT_TRUE(cue.hasFirstWave);
        EXPECT_EQ(cue.firstWave.wave, table[i].firstWave);
        EXPECT_EQ(cue.firstWave.loopCount, table[i].loops);
        EXPECT_EQ(cue.reach.size(), table[i].reach);
    }
    EXPECT_EQ(sounds.cues[3].reach[2].waveBank, 1);
    EXPECT_EQ(sounds.cues[3].reach[2].wave, 7);
    EXPECT_EQ(sounds.rpcCodes, images.settings.rpcCodes);
}

TEST(AudioBankReader, PlayedLengthCountsLoops)
{
    WaveModel wave;
    wave.durationSamples = 1600;
    EXPECT_EQ(PlayedSamples(wave, 0), 1600u);
    EXPECT_EQ(PlayedSamples(wave, 2), 4800u);
    wave.loopStart = 400;
    wave.loopLength = 800;
    EXPECT_EQ(PlayedSamples(wave, 2), 3200u);
    EXPECT_EQ(PlayedSamples(wave, 255), 0u);
}

// Every cut of every image is refused, and the reader never reads past the cut (the
// address sanitizer build checks the latter).
TEST(AudioBankReader, EveryTruncationIsRefused)
{
    const Images images = WriteRichSet();
    struct Kind {
        const char* name;
        const std::vector<uint8_t>* bytes;
        std::function<bool(const void*, size_t, std::string*)> read;
    };
    const Kind kinds[] = {
        {"settings", &images.settings.bytes,
         [](const void* d, size_t n, std::string* e) {
             SettingsModel m;
             return ReadGlobalSettings(d, n, &m, e);
         }},
        {"wave bank", &images.waves,
         [](const void* d, size_t n, std::string* e) {
             WaveBankModel m;
             return ReadWaveBank(d, n, &m, e);
         }},
        {"sound bank", &images.sounds,
         [](const void* d, size_t n, std::string* e) {
             SoundBankModel m;
             return ReadSoundBank(d, n, &m, e);
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        test_support::ExpectEveryTruncationRefused(*kind.bytes, [&](const uint8_t* data, size_t size) {
            std::string error;
            const bool read = kind.read(data, size, &error);
            EXPECT_TRUE(read || !error.empty()) << "refused a cut at " << size << " without a reason";
            return read;
        });
    }
}

void PutU16(std::vector<uint8_t>& b, size_t at, uint16_t v)
{
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    PutU16(b, at, uint16_t(v));
    PutU16(b, at + 2, uint16_t(v >> 16));
}
uint32_t GetU32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

struct Corruption {
    const char* what;
    int image; // 0 settings, 1 wave bank, 2 sound bank
    std::function<void(std::vector<uint8_t>&)> apply;
    const char* message;
};

TEST(AudioBankReader, CorruptedImagesAreRefusedWithTheirFault)
{
    const Images images = WriteRichSet();
    // Offsets into the images as the writer lays them out.
    const size_t soundOffsetField = 70, waveBankNameOffset = 138;
    const uint32_t firstSound = GetU32(images.sounds, soundOffsetField);
    const uint32_t complexCues = GetU32(images.sounds, 38);
    const uint32_t variations = GetU32(images.sounds, 50);
    const size_t waveEntries = 52 + 96;

    const Corruption table[] = {
        {"settings magic", 0, [](auto& b) { b[0] = 'Y'; }, "no \"XGSF\" magic"},
        {"big-endian settings", 0, [](auto& b) { std::memcpy(b.data(), "FSGX", 4); }, "big-endian"},
        {"settings version", 0, [](auto& b) { PutU16(b, 4, 40); }, "content version 40"},
        {"category offset", 0, [](auto& b) { PutU32(b, 33, 78); }, "the categories should start"},
        {"category parent loop", 0, [](auto& b) { PutU16(b, 77 + 6, 1); PutU16(b, 87 + 6, 0); }, "its own ancestor"},
        {"trailing settings", 0, [](auto& b) { b.push_back(0); }, "after the last variable name"},
        {"wave bank magic", 1, [](auto& b) { b[1] = 0; }, "no \"WBND\" magic"},
        {"streaming bank", 1, [](auto& b) { PutU32(b, 52, 1); }, "streaming bank"},
        {"compact bank", 1, [](auto& b) { PutU32(b, 52, 0x00020000); }, "compact entries"},
        {"entry size", 1, [](auto& b) { PutU32(b, 52 + 72, 16); }, "24-byte entries"},
        {"unterminated bank name", 1, [](auto& b) { std::memset(b.data() + 60, 'a', 64); }, "not terminated"},
        {"wave past the end", 1, [=](auto& b) { PutU32(b, waveEntries + 12, 0x10000000); }, "outside the image"},
        {"duration beyond data", 1, [=](auto& b) { PutU32(b, waveEntries, 100000u << 4); }, "exceeds its data"},
        {"no channels", 1, [=](auto& b) { PutU32(b, waveEntries + 4, GetU32(b, waveEntries + 4) & ~0x1Cu); }, "no channels"},
        {"loop past the end", 1, [=](auto& b) { PutU32(b, waveEntries + 2 * 24 + 20, 5000); }, "loop region"},
        {"sound bank magic", 2, [](auto& b) { b[2] = 'X'; }, "no \"SDBK\" magic"},
        {"tool version", 2, [](auto& b) { PutU16(b, 6, 44); }, "tool version 44"},
        {"wave bank names moved", 2, [=](auto& b) { PutU32(b, 58, waveBankNameOffset + 1); }, "wave bank names should start"},
        {"sound wave bank index", 2, [=](auto& b) { b[firstSound + 11] = 9; }, "does not name"},
        {"cue without its sound", 2, [=](auto& b) { PutU32(b, complexCues + 1, 12345); }, "a sound that does not exist"},
        {"empty variation table", 2, [=](auto& b) { PutU16(b, variations, 0); }, "no entries"},
        {"unknown variation kind", 2, [=](auto& b) { PutU16(b, variations + 2, 2 << 3); }, "unknown kind"},
        {"trailing sound bank", 2, [](auto& b) { b.push_back(0); }, "after the end of the bank"},
    };
    for (const Corruption& c : table) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes =
            c.image == 0 ? images.settings.bytes : c.image == 1 ? images.waves : images.sounds;
        c.apply(bytes);
        std::string error;
        bool ok = false;
        if (c.image == 0) {
            SettingsModel m;
            ok = ReadGlobalSettings(bytes.data(), bytes.size(), &m, &error);
        } else if (c.image == 1) {
            WaveBankModel m;
            ok = ReadWaveBank(bytes.data(), bytes.size(), &m, &error);
        } else {
            SoundBankModel m;
            ok = ReadSoundBank(bytes.data(), bytes.size(), &m, &error);
        }
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(AudioBankReader, SoundBankReferencesMustExistInTheSettings)
{
    const Images images = WriteRichSet();
    std::string error;
    SettingsModel settings;
    ASSERT_TRUE(ReadGlobalSettings(images.settings.bytes.data(), images.settings.bytes.size(), &settings, &error));
    SoundBankModel sounds;
    ASSERT_TRUE(ReadSoundBank(images.sounds.data(), images.sounds.size(), &sounds, &error));

    SettingsModel noCurves = settings;
    noCurves.rpcCodes.clear();
    EXPECT_FALSE(CheckSoundBankAgainstSettings(sounds, noCurves, &error));
    EXPECT_NE(error.find("curve"), std::string::npos);

    SettingsModel fewCategories = settings;
    fewCategories.categories.resize(1);
    EXPECT_FALSE(CheckSoundBankAgainstSettings(sounds, fewCategories, &error));
    EXPECT_NE(error.find("category 1"), std::string::npos);

    // Empty settings are fine for the engine itself, not for banks that use categories.
    SettingsModel empty;
    EXPECT_TRUE(ReadGlobalSettings(nullptr, 0, &empty, &error));
    EXPECT_TRUE(empty.categories.empty());
}

TEST(AudioBankReader, PlayableWaves)
{
    WaveModel pcm;
    pcm.formatTag = kWavePcm;
    pcm.channels = 2;
    pcm.sampleRate = 44100;
    pcm.durationSamples = 10;
    pcm.playLength = 40;
    std::string why;
    EXPECT_TRUE(IsPlayableWave(pcm, &why));
    struct Case {
        const char* what;
        std::function<void(WaveModel&)> change;
    };
    const Case refused[] = {
        {"xma", [](WaveModel& w) { w.formatTag = kWaveXma; }},
        {"wma", [](WaveModel& w) { w.formatTag = kWaveWma; }},
        {"surround", [](WaveModel& w) { w.channels = 6; }},
        {"too slow", [](WaveModel& w) { w.sampleRate = 999; }},
        {"empty", [](WaveModel& w) { w.playLength = 0; }},
    };
    for (const Case& c : refused) {
        WaveModel w = pcm;
        c.change(w);
        EXPECT_FALSE(IsPlayableWave(w, &why)) << c.what;
        EXPECT_FALSE(why.empty());
    }
}

TEST(XactWriter, RefusesWhatItCannotWrite)
{
    std::vector<uint8_t> out;
    std::string error;
    WaveBankDesc waves;
    waves.name = std::string(64, 'n');
    EXPECT_FALSE(WriteWaveBank(waves, &out, &error));
    waves.name = "ok";
    PcmWave odd = MakeToneWave(8000, 10);
    odd.data.pop_back();
    waves.waves = {odd};
    EXPECT_FALSE(WriteWaveBank(waves, &out, &error));
    SoundBankDesc sounds;
    sounds.name = "s";
    sounds.waveBanks = {"ok"};
    sounds.cues = {Cue("c", 3, 0)};
    EXPECT_FALSE(WriteSoundBank(sounds, &out, &error));
    EXPECT_NE(error.find("does not name"), std::string::npos);
}

} // namespace

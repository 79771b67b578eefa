/*
 * Parses three kinds of XACT image (global settings, wave banks, sound banks) into plain models
 * and refuses an image at the first field that does not fit. Settings and sound banks are read
 * front to back, with Expect matching the header's section offsets against the cursor; wave banks
 * are read by seeking to their segments. Sounds, variation tables, curves and DSP presets are
 * referred to by a "code", their byte offset in the image, so the readers note the position of
 * each one. References inside an image are resolved once all of it has been read.
 * CheckSoundBankAgainstSettings then compares two finished models, so both readers must have
 * succeeded before it runs. Nothing is kept between calls.
 */
#include "platform/AudioBankReader.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "platform/ByteReader.h"

namespace plat::audio {
namespace {

// Each tag is four characters read as a little-endian number, so the bytes 'X' 'G' 'S' 'F' give
// 0x46534758. The Be values are the same tags with the bytes reversed; they exist so that a
// big-endian image gets its own message instead of "not an XACT ... image".
constexpr uint32_t kSettingsMagic = 0x46534758u;   // "XGSF"
constexpr uint32_t kSettingsMagicBe = 0x58475346u;
constexpr uint32_t kSoundBankMagic = 0x4B424453u;  // "SDBK"
constexpr uint32_t kSoundBankMagicBe = 0x5344424Bu;
constexpr uint32_t kWaveBankMagic = 0x444E4257u;   // "WBND"
constexpr uint32_t kWaveBankMagicBe = 0x57424E44u;

// Bank names, and the wave bank names inside a sound bank, fill a fixed field of this many bytes
// and must hold their terminator within it.
constexpr size_t kNameField = 64;
constexpr uint32_t kWaveEntrySize = 24;
constexpr uint32_t kWaveBankDataSize = 96;
constexpr uint32_t kWaveBankFlagStreaming = 0x00000001;
constexpr uint32_t kWaveBankFlagCompact = 0x00020000;
constexpr uint32_t kWaveBankFlagSeekTables = 0x00080000;
// Curve parameter numbers below this are the built-in ones listed here; from 5 up they count
// through the parameters of the first DSP preset.
constexpr uint16_t kRpcParameterCount = 5; // volume, pitch, reverb send, filter frequency, filter Q

// One list serves all three readers, so accepting a new content version here accepts it for
// settings, wave banks and sound banks alike.
bool SupportedContent(uint32_t version) { return version == 44 || version == 45 || version == 46; }

// Returns false in every case, so a caller can write "return Fail(...)". A null `error` drops the
// text but still fails.
bool Fail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return false;
}

using bytes::Cursor;

std::string At(const Cursor& c) { return " (at byte " + std::to_string(c.Pos()) + ")"; }

// The section the parser reaches next must start where the header says.
bool Expect(const Cursor& c, int64_t offset, const char* what, std::string* error)
{
    // The offset is compared, not sought to, so a section can neither overlap the one before it
    // nor leave a gap. Both sides are widened to int64_t: a 32-bit offset keeps its value, and a
    // negative one can never equal a position.
    if (int64_t(c.Pos()) != offset)
        return Fail(error, std::string(what) + " should start at byte " + std::to_string(offset) + " but the data before it ends at " +
                               std::to_string(c.Pos()));
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Global settings

bool ReadGlobalSettings(const void* data, size_t size, SettingsModel* out, std::string* error)
{
    // On failure `out` may hold whatever was read up to the bad field, so its content counts only
    // when the function returns true.
    if (out == nullptr)
        return Fail(error, "no output");
    *out = SettingsModel{};
    // No settings at all (null with size 0) is valid and gives an empty model. A sound bank that
    // holds any sound will then fail CheckSoundBankAgainstSettings, because each sound names a
    // category.
    if (data == nullptr)
        return size == 0 ? true : Fail(error, "no settings data");
    const std::string where = "global settings: ";
    Cursor c(static_cast<const uint8_t*>(data), size);
    // Captures the cursor by reference, so the message gives the position at the time of the
    // failure, not at the time the lambda is made.
    auto truncated = [&]() { return Fail(error, where + "truncated" + At(c)); };

    uint32_t magic = 0;
    if (!c.U32(magic))
        return truncated();
    if (magic == kSettingsMagicBe)
        return Fail(error, where + "big-endian (console) settings are not supported");
    if (magic != kSettingsMagic)
        return Fail(error, where + "not an XACT global settings image (no \"XGSF\" magic)");
    uint16_t content = 0, tool = 0;
    uint8_t version = 0;
    if (!c.U16(content) || !c.U16(tool) || !c.Skip(2 + 8) || !c.U8(version))
        return truncated();
    if (!SupportedContent(content))
        return Fail(error, where + "unsupported content version " + std::to_string(content));
    if (tool != 42)
        return Fail(error, where + "unsupported tool version " + std::to_string(tool));
    if (version != 3 && version != 7)
        return Fail(error, where + "unsupported format version " + std::to_string(version));

    uint16_t categoryCount = 0, variableCount = 0, blob1Count = 0, blob2Count = 0, rpcCount = 0, dspPresetCount = 0,
             dspParameterCount = 0;
    if (!c.U16(categoryCount) || !c.U16(variableCount) || !c.U16(blob1Count) || !c.U16(blob2Count) ||
        !c.U16(rpcCount) || !c.U16(dspPresetCount) || !c.U16(dspParameterCount))
        return truncated();
    (void)dspParameterCount;
    // The eleven offsets are read in their stored order and named below. That order differs from
    // the order of the sections in the image: the category name index is fourth here, but its
    // section comes after the curves, the presets and the category hash.
    uint32_t off[11] = {};
    for (uint32_t& o : off)
        if (!c.U32(o))
            return truncated();
    const uint32_t categoryOffset = off[0], variableOffset = off[1], blob1Offset = off[2],
                   categoryNameIndexOffset = off[3], blob2Offset = off[4], variableNameIndexOffset = off[5],
                   categoryNameOffset = off[6], variableNameOffset = off[7], rpcOffset = off[8],
                   dspPresetOffset = off[9], dspParameterOffset = off[10];

    if (!Expect(c, categoryOffset, "global settings: the categories", error))
        return false;
    // A category record takes 1+2+2+1+2+1+1 = 10 bytes. Comparing with what is left before the
    // resize keeps a false count from allocating records the image cannot hold.
    if (uint64_t(categoryCount) * 10 > c.Left())
        return truncated();
    out->categories.resize(categoryCount);
    for (auto& cat : out->categories) {
        uint16_t parent = 0;
        if (!c.Skip(1 + 2 + 2 + 1) || !c.U16(parent) || !c.Skip(1 + 1))
            return truncated();
        cat.parent = parent;
    }

    if (!Expect(c, variableOffset, "global settings: the variables", error))
        return false;
    // 13 bytes a variable: the accessibility byte and three 4-byte floats.
    if (uint64_t(variableCount) * 13 > c.Left())
        return truncated();
    out->variables.resize(variableCount);
    for (auto& v : out->variables)
        if (!c.U8(v.accessibility) || !c.F32(v.initial) || !c.F32(v.minimum) || !c.F32(v.maximum))
            return truncated();

    // Holds just what the cross-reference checks at the end need. They have to wait because
    // parameters are checked against the presets, which come later in the image.
    struct Rpc {
        uint16_t variable;
        uint8_t points;
        uint16_t parameter;
    };
    std::vector<Rpc> rpcs;
    // With a count of 0 the offset is not looked at, so an image without curves may hold any value
    // there. The DSP presets below follow the same rule.
    if (rpcCount > 0) {
        if (!Expect(c, rpcOffset, "global settings: the curves", error))
            return false;
        for (uint16_t i = 0; i < rpcCount; ++i) {
            // The position must be taken before the curve is read: it is the code by which a sound
            // bank refers to this curve.
            out->rpcCodes.push_back(uint32_t(c.Pos()));
            Rpc r{};
            // Points take 9 bytes each and are stepped over; their values are not checked here.
            if (!c.U16(r.variable) || !c.U8(r.points) || !c.U16(r.parameter) || !c.Skip(uint64_t(r.points) * 9))
                return truncated();
            rpcs.push_back(r);
        }
    }

    std::vector<uint32_t> presetParameters;
    if (dspPresetCount > 0) {
        if (!Expect(c, dspPresetOffset, "global settings: the DSP presets", error))
            return false;
        // Kept in 64 bits because each preset gives a 32-bit count. Even 65,535 presets with the
        // largest count, times 15 bytes, stay far from overflow, so the comparison with the bytes
        // left holds.
        uint64_t totalParameters = 0;
        for (uint16_t i = 0; i < dspPresetCount; ++i) {
            out->dspPresetCodes.push_back(uint32_t(c.Pos()));
            uint32_t n = 0;
            if (!c.Skip(1) || !c.U32(n))
                return truncated();
            presetParameters.push_back(n);
            totalParameters += n;
        }
        if (!Expect(c, dspParameterOffset, "global settings: the DSP parameters", error))
            return false;
        if (totalParameters * 15 > c.Left())
            return truncated();
        if (!c.Skip(totalParameters * 15))
            return truncated();
    }

    // Two failures share this branch. When Expect fails the cursor is still good and the message
    // is already written, so plain false is returned; when Skip fails the cursor is no longer Ok
    // and the truncation message has to be written. The same pattern repeats for the sections
    // below.
    if (!Expect(c, blob1Offset, "global settings: the category hash", error) || !c.Skip(uint64_t(blob1Count) * 2))
        return c.Ok() ? false : truncated();
    if (!Expect(c, categoryNameIndexOffset, "global settings: the category name index", error) ||
        !c.Skip(uint64_t(categoryCount) * 6))
        return c.Ok() ? false : truncated();
    if (!Expect(c, categoryNameOffset, "global settings: the category names", error))
        return false;
    // Names carry no index of their own: the n-th string belongs to the n-th category record.
    // Variables work the same way.
    for (auto& cat : out->categories)
        if (!c.CString(cat.name))
            return truncated();
    if (!Expect(c, blob2Offset, "global settings: the variable hash", error) || !c.Skip(uint64_t(blob2Count) * 2))
        return c.Ok() ? false : truncated();
    if (!Expect(c, variableNameIndexOffset, "global settings: the variable name index", error) ||
        !c.Skip(uint64_t(variableCount) * 6))
        return c.Ok() ? false : truncated();
    if (!Expect(c, variableNameOffset, "global settings: the variable names", error))
        return false;
    for (auto& v : out->variables)
        if (!c.CString(v.name))
            return truncated();
    // The names must end exactly at `size`, so a caller that passes a padded buffer or a
    // rounded-up size is refused.
    if (c.Pos() != size)
        return Fail(error, where + std::to_string(size - c.Pos()) + " bytes after the last variable name");

    // Cross references.
    for (size_t i = 0; i < out->categories.size(); ++i) {
        // Parents must lead to a root: the engine walks them when volumes change.
        size_t at = i, steps = 0;
        // 0xFFFF marks a root. A chain without a loop takes fewer steps than there are categories,
        // so more steps than categories proves a cycle. With two categories that are each other's
        // parent, the walk goes 0, 1, 0, 1 and fails at step 3, since 3 > 2.
        while (out->categories[at].parent != 0xFFFF) {
            const uint16_t p = out->categories[at].parent;
            if (p >= out->categories.size())
                return Fail(error, where + "category " + std::to_string(i) + " has a parent that does not exist");
            at = p;
            if (++steps > out->categories.size())
                return Fail(error, where + "category " + std::to_string(i) + " is its own ancestor");
        }
    }
    for (size_t i = 0; i < rpcs.size(); ++i) {
        const Rpc& r = rpcs[i];
        if (r.variable >= variableCount)
            return Fail(error, where + "curve " + std::to_string(i) + " reads a variable that does not exist");
        if (r.points == 0)
            return Fail(error, where + "curve " + std::to_string(i) + " has no points");
        // Parameter 7, for example, means index 7 - 5 = 2 in the first preset, so that preset
        // needs at least 3 parameters. With no presets, any number from 5 up is refused.
        if (r.parameter >= kRpcParameterCount &&
            (presetParameters.empty() || uint32_t(r.parameter - kRpcParameterCount) >= presetParameters[0]))
            return Fail(error, where + "curve " + std::to_string(i) + " drives a parameter that does not exist");
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Wave banks

bool ReadWaveBank(const void* data, size_t size, WaveBankModel* out, std::string* error)
{
    if (out == nullptr)
        return Fail(error, "no output");
    *out = WaveBankModel{};
    // Unlike the settings, a wave bank has no valid empty form, so null fails whatever the size.
    if (data == nullptr)
        return Fail(error, "wave bank: no data");
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    const std::string where = "wave bank: ";
    Cursor c(bytes, size);
    auto truncated = [&]() { return Fail(error, where + "truncated" + At(c)); };

    uint32_t magic = 0, version = 0, headerVersion = 0;
    if (!c.U32(magic))
        return truncated();
    if (magic == kWaveBankMagicBe)
        return Fail(error, where + "big-endian (console) wave banks are not supported");
    if (magic != kWaveBankMagic)
        return Fail(error, where + "not an XACT wave bank (no \"WBND\" magic)");
    if (!c.U32(version) || !c.U32(headerVersion))
        return truncated();
    if (!SupportedContent(version))
        return Fail(error, where + "unsupported content version " + std::to_string(version));
    if (headerVersion != 42 && headerVersion != 43 && headerVersion != 44)
        return Fail(error, where + "unsupported header version " + std::to_string(headerVersion));
    // Five offset and length pairs, indexed by the enum below. The segments may lie anywhere in
    // the image, which is why this reader seeks instead of using Expect.
    uint32_t segOffset[5] = {}, segLength[5] = {};
    for (int i = 0; i < 5; ++i)
        if (!c.U32(segOffset[i]) || !c.U32(segLength[i]))
            return truncated();
    enum { kBankData, kEntryMetaData, kSeekTables, kEntryNames, kWaveData };

    // The fixed part is 4+4+64+4+4+4+4+8 = 96 bytes, and all of it must be there before any field
    // is read.
    if (!c.Seek(segOffset[kBankData]) || c.Left() < kWaveBankDataSize)
        return Fail(error, where + "the bank data lies outside the image");
    uint32_t flags = 0, count = 0, elementSize = 0, nameElementSize = 0, alignment = 0, compactFormat = 0;
    bool terminated = false;
    if (!c.U32(flags) || !c.U32(count) || !c.Field(kNameField, out->name, &terminated) || !c.U32(elementSize) ||
        !c.U32(nameElementSize) || !c.U32(alignment) || !c.U32(compactFormat) || !c.Skip(8))
        return truncated();
    if (!terminated)
        return Fail(error, where + "the bank name is not terminated within its 64 bytes");
    // This test and the next come after the name has been read, so that the message can say which
    // bank was refused.
    if (flags & kWaveBankFlagStreaming)
        return Fail(error, where + "\"" + out->name + "\" is a streaming bank; only in-memory banks are supported");
    if (flags & kWaveBankFlagCompact)
        return Fail(error, where + "\"" + out->name + "\" has compact entries, which are not supported");
    if (elementSize != kWaveEntrySize)
        return Fail(error, where + "entries of " + std::to_string(elementSize) + " bytes; only 24-byte entries are supported");
    // Sound banks refer to waves by a 16-bit number, so a larger bank would hold waves that no cue
    // could name.
    if (count > 0xFFFF)
        return Fail(error, where + std::to_string(count) + " waves; at most 65,535 are supported");

    // Both limits matter: the table has to fit the length its segment declares and also the bytes
    // that are really in the image. The resize below depends on the second one to keep a false
    // count from allocating too much.
    if (uint64_t(segLength[kEntryMetaData]) < uint64_t(count) * kWaveEntrySize)
        return Fail(error, where + "the entry table is shorter than " + std::to_string(count) + " entries");
    if (!c.Seek(segOffset[kEntryMetaData]) || c.Left() < uint64_t(count) * kWaveEntrySize)
        return Fail(error, where + "the entry table lies outside the image");
    out->waves.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        WaveModel& w = out->waves[i];
        const std::string which = where + "wave " + std::to_string(i) + ": ";
        uint32_t flagsAndDuration = 0, format = 0, playOffset = 0;
        if (!c.U32(flagsAndDuration) || !c.U32(format) || !c.U32(playOffset) || !c.U32(w.playLength) ||
            !c.U32(w.loopStart) || !c.U32(w.loopLength))
            return truncated();
        // The low 4 bits are flags and the upper 28 the duration in samples: 0x00000645 gives
        // flags 5 and 100 samples.
        w.durationSamples = flagsAndDuration >> 4;
        // One word packs the format: 2 bits of tag, 3 of channels, 18 of sample rate, 8 of block
        // size and 1 of sample width. For example 0x18158886 reads as tag 2, 1 channel, 44,100 Hz,
        // block field 48 and 8 bits.
        w.formatTag = uint8_t(format & 0x3);
        w.channels = uint8_t((format >> 2) & 0x7);
        w.sampleRate = (format >> 5) & 0x3FFFF;
        w.blockAlignField = (format >> 23) & 0xFF;
        w.bitsPerSample = (format >> 31) ? 16 : 8;
        // Play offsets count from the start of the wave data segment. The sum is made in 64 bits,
        // since two 32-bit values could wrap to a small number and pass the test.
        const uint64_t start = uint64_t(segOffset[kWaveData]) + playOffset;
        if (start + w.playLength > size)
            return Fail(error, which + "its data lies outside the image");
        // Has to come before the ADPCM arithmetic below, which divides by the channel count. A
        // sample rate of 0 is refused too, because lengths in time are samples over the rate.
        if (w.channels == 0)
            return Fail(error, which + "no channels");
        if (w.sampleRate == 0)
            return Fail(error, which + "a sample rate of 0");
        if (w.formatTag == kWavePcm) {
            // A frame is one sample for each channel: 16-bit stereo takes 4 bytes, so 100 samples
            // need at least 400 bytes of data. Extra bytes after the last sample are accepted.
            const uint64_t frame = uint64_t(w.channels) * (w.bitsPerSample / 8);
            if (uint64_t(w.durationSamples) * frame > w.playLength)
                return Fail(error, which + "its length in samples exceeds its data");
        } else if (w.formatTag == kWaveAdpcm) {
            // The stored field is 22 less than the block size per channel. A field of 48 in mono
            // gives a 70-byte block holding (70 - 6) * 2 = 128 samples; in stereo the block is 140
            // bytes, still with 128 samples per channel. The smallest block is 22 bytes, so the
            // modulo below never divides by 0.
            const uint64_t blockAlign = (uint64_t(w.blockAlignField) + 22) * w.channels;
            const uint64_t samplesPerBlock = (blockAlign / w.channels - 6) * 2;
            if (w.playLength % blockAlign != 0)
                return Fail(error, which + "its data is not a whole number of blocks");
            if (uint64_t(w.durationSamples) > w.playLength / blockAlign * samplesPerBlock)
                return Fail(error, which + "its length in samples exceeds its data");
        }
        // A loop length of 0 means no loop region, and the loop start is then ignored. A region
        // may end exactly at the last sample.
        if (w.loopLength > 0 && uint64_t(w.loopStart) + w.loopLength > w.durationSamples)
            return Fail(error, which + "its loop region runs past its end");
    }

    // The segment starts with one 4-byte offset per wave, and the tables follow. Each offset
    // counts from the end of that list, so with 10 waves an offset of 0 lies 40 bytes into the
    // segment.
    if ((flags & kWaveBankFlagSeekTables) && segLength[kSeekTables] > 0) {
        const uint64_t base = segOffset[kSeekTables];
        if (base + uint64_t(count) * 4 > size)
            return Fail(error, where + "the seek table offsets lie outside the image");
        for (uint32_t i = 0; i < count; ++i) {
            // Each wave gets a cursor of its own, because the tables can be in any order and each
            // lookup starts with a seek.
            Cursor t(bytes, size);
            int32_t tableOffset = 0;
            if (!t.Seek(base + uint64_t(i) * 4) || !t.I32(tableOffset))
                return Fail(error, where + "the seek table offsets lie outside the image");
            // -1 marks a wave without a seek table. Other negative values are refused below,
            // before the cast to unsigned.
            if (tableOffset == -1)
                continue;
            uint32_t entries = 0;
            if (tableOffset < 0 || !t.Seek(base + uint64_t(count) * 4 + uint32_t(tableOffset)) || !t.U32(entries) ||
                uint64_t(entries) * 4 > t.Left())
                return Fail(error, where + "the seek table of wave " + std::to_string(i) + " lies outside the image");
        }
    }
    return true;
}

// Asked separately from ReadWaveBank, which accepts such waves: a bank with one unplayable wave
// still loads, and the question matters only for the waves a cue would use.
bool IsPlayableWave(const WaveModel& wave, std::string* why)
{
    if (wave.formatTag != kWavePcm && wave.formatTag != kWaveAdpcm)
        return Fail(why, wave.formatTag == kWaveXma ? "XMA waves cannot be played by this build"
                                                    : "WMA waves cannot be played by this build");
    if (wave.channels < 1 || wave.channels > 2)
        return Fail(why, std::to_string(wave.channels) + "-channel waves cannot be played (1 or 2 channels)");
    // Wider than the rates in common use; the test in ReadWaveBank rules out just 0.
    if (wave.sampleRate < 1000 || wave.sampleRate > 200000)
        return Fail(why, "a sample rate of " + std::to_string(wave.sampleRate) + " cannot be played");
    if (wave.formatTag == kWaveAdpcm && wave.blockAlignField + 22 < 7)
        return Fail(why, "an ADPCM block too small to decode");
    if (wave.playLength == 0 || wave.durationSamples == 0)
        return Fail(why, "the wave holds no samples");
    return true;
}

// Length in samples per channel, for working out how long a cue lasts.
uint64_t PlayedSamples(const WaveModel& wave, uint8_t loopCount)
{
    // 255 means loop for ever. The 0 returned for it is a marker, not a length, so a caller has to
    // test the loop count itself.
    if (loopCount == 255)
        return 0;
    // The whole wave plays once, then the loop region plays again `loopCount` times; without a
    // region the whole wave repeats. 1,000 samples with a 400-sample region and a count of 2 give
    // 1000 + 2 * 400 = 1800.
    const uint64_t once = wave.durationSamples;
    const uint64_t repeat = wave.loopLength > 0 ? wave.loopLength : once;
    return once + repeat * loopCount;
}

// ---------------------------------------------------------------------------------------
// Sound banks

namespace {

// What the parser keeps of one sound until the cues are resolved. `code` is the sound's byte
// offset, `reach` lists the different waves its tracks can play, and `firstWave` is the wave that
// stands for it in a cue's properties.
struct SoundParse {
    uint32_t code = 0;
    uint16_t trackCount = 0;
    std::vector<WaveUse> reach;
    bool hasFirstWave = false;
    WaveUse firstWave;
};

// One variation table, found by its byte offset like a sound. Kinds 0 and 4 fill `waves` and
// `weights` side by side, one of each per entry; kinds 1 and 3 fill `soundCodes` instead.
struct VariationParse {
    uint32_t code = 0;
    uint8_t type = 0; // 0 waves, 1 sounds, 3 interactive sounds, 4 compact waves
    std::vector<WaveUse> waves;
    std::vector<uint32_t> weights;
    std::vector<uint32_t> soundCodes;
};

// Keeps `reach` free of duplicates and in order of first use. The loop count is part of the
// comparison, so one wave played with two loop counts is listed twice.
void AddUse(std::vector<WaveUse>& reach, const WaveUse& use)
{
    for (const WaveUse& u : reach)
        if (u.waveBank == use.waveBank && u.wave == use.wave && u.loopCount == use.loopCount)
            return;
    reach.push_back(use);
}

// One track's events. `waveBankCount` bounds the wave bank indices.
bool ReadEvents(Cursor& c, uint8_t waveBankCount, SoundParse& sound, bool firstTrack, const std::string& where,
                std::string* error)
{
    auto truncated = [&]() { return Fail(error, where + "truncated" + At(c)); };
    uint8_t eventCount = 0;
    if (!c.U8(eventCount))
        return truncated();
    if (eventCount == 0)
        return Fail(error, where + "a track without events" + At(c));
    bool trackHasWave = false;
    for (uint8_t e = 0; e < eventCount; ++e) {
        uint32_t info = 0;
        uint8_t separator = 0;
        if (!c.U32(info) || !c.Skip(2) || !c.U8(separator))
            return truncated();
        if (separator != 0xFF)
            return Fail(error, where + "an event without its separator" + At(c));
        // The low 5 bits of the info word are the type; the rest of the word does not affect the
        // parse.
        const uint32_t type = info & 0x1F;
        std::vector<WaveUse> waves;
        // Tells a bad value from a short read. The lambdas return false for both, and just the
        // first kind leaves a text here, which is reported in place of "truncated".
        std::string fault;
        auto readSimpleWave = [&]() {
            uint16_t track = 0;
            uint8_t bank = 0, loops = 0;
            if (!c.Skip(1) || !c.U16(track) || !c.U8(bank) || !c.U8(loops) || !c.Skip(4))
                return false;
            waves.push_back({bank, track, loops});
            return true;
        };
        auto readEffectVariation = [&]() { return c.Skip(2 + 2 + 1 + 1 + 4 * 4 + 2); };
        // The loop count comes before the table in the event and applies to all of its entries. An
        // entry is 2+1+2 = 5 bytes; its last two bytes are skipped, so each entry counts as
        // reachable whatever they say.
        auto readTrackVariation = [&](uint8_t loops) {
            uint16_t tracks = 0;
            if (!c.U16(tracks) || !c.Skip(2 + 4))
                return false;
            if (tracks == 0) {
                fault = where + "a track variation without tracks" + At(c);
                return false;
            }
            if (uint64_t(tracks) * 5 > c.Left())
                return false;
            for (uint16_t t = 0; t < tracks; ++t) {
                uint16_t track = 0;
                uint8_t bank = 0;
                if (!c.U16(track) || !c.U8(bank) || !c.Skip(2))
                    return false;
                waves.push_back({bank, track, loops});
            }
            return true;
        };
        bool ok = true;
        switch (type) {
        case 0: // stop
            ok = c.Skip(1);
            break;
        case 1: // play wave
            ok = readSimpleWave();
            break;
        case 3: { // play wave with track variation
            uint8_t loops = 0;
            // The && chain fixes the order: `loops` has been read by the time it is passed on.
            ok = c.Skip(1) && c.U8(loops) && c.Skip(4) && readTrackVariation(loops);
            break;
        }
        case 4: // play wave with effect variation
            ok = readSimpleWave() && readEffectVariation();
            break;
        case 6: { // play wave with track and effect variation
            uint8_t loops = 0;
            // The effect variation comes before the track variation; swapping the two calls would
            // read each from the other's bytes.
            ok = c.Skip(1) && c.U8(loops) && c.Skip(4) && readEffectVariation() && readTrackVariation(loops);
            break;
        }
        case 7:
        case 8:
        case 16:
        case 17: { // pitch, volume, and their repeating forms
            uint8_t settings = 0;
            ok = c.U8(settings);
            // Bit 0 picks between two layouts. With it set, 14 bytes follow for all four types;
            // without it, 14 bytes follow, plus 4 more for the repeating types 16 and 17.
            if (ok && (settings & 1))
                ok = c.Skip(4 + 4 + 4 + 2);
            else if (ok)
                ok = c.Skip(1 + 4 + 4 + 5) && ((type != 16 && type != 17) || c.Skip(2 + 2));
            break;
        }
        case 9: // marker
            ok = c.Skip(4);
            break;
        case 18: // repeating marker
            ok = c.Skip(4 + 2 + 2);
            break;
        default:
            // Events carry no length, so an unknown type cannot be stepped over and the whole bank
            // has to be refused.
            return Fail(error, where + "an event of unknown type " + std::to_string(type) + At(c));
        }
        if (!ok)
            return fault.empty() ? truncated() : Fail(error, fault);
        for (const WaveUse& w : waves) {
            // The wave bank index can be checked here, but the wave number cannot: that needs the
            // wave bank itself, which is a separate image.
            if (w.waveBank >= waveBankCount)
                return Fail(error, where + "an event plays from wave bank " + std::to_string(w.waveBank) +
                                       ", which the bank does not name");
            AddUse(sound.reach, w);
        }
        if (!waves.empty()) {
            // Just the first track sets this, with the first wave of its first event that plays
            // one. For an event with a track variation that is the table's first entry, not
            // necessarily the one that will be heard.
            if (firstTrack && !sound.hasFirstWave) {
                sound.hasFirstWave = true;
                sound.firstWave = waves.front();
            }
            trackHasWave = true;
        }
    }
    // Thanks to this rule, each sound that parses has a first wave and at least one entry in
    // `reach`.
    if (!trackHasWave)
        return Fail(error, where + "a track that plays no wave");
    return true;
}

} // namespace

bool ReadSoundBank(const void* data, size_t size, SoundBankModel* out, std::string* error)
{
    if (out == nullptr)
        return Fail(error, "no output");
    *out = SoundBankModel{};
    if (data == nullptr)
        return Fail(error, "sound bank: no data");
    Cursor c(static_cast<const uint8_t*>(data), size);
    std::string where = "sound bank: ";
    // `where` is captured by reference, so messages after the name has been read include the
    // bank's name.
    auto truncated = [&]() { return Fail(error, where + "truncated" + At(c)); };

    uint32_t magic = 0;
    if (!c.U32(magic))
        return truncated();
    if (magic == kSoundBankMagicBe)
        return Fail(error, where + "big-endian (console) sound banks are not supported");
    if (magic != kSoundBankMagic)
        return Fail(error, where + "not an XACT sound bank (no \"SDBK\" magic)");
    uint16_t content = 0, tool = 0;
    uint8_t platform = 0;
    if (!c.U16(content) || !c.U16(tool) || !c.Skip(2 + 8) || !c.U8(platform))
        return truncated();
    if (!SupportedContent(content))
        return Fail(error, where + "unsupported content version " + std::to_string(content));
    if (tool != 43)
        return Fail(error, where + "unsupported tool version " + std::to_string(tool));
    if (platform != 0 && platform != 1 && platform != 3)
        return Fail(error, where + "unsupported platform " + std::to_string(platform));

    uint16_t simpleCount = 0, complexCount = 0, hashSize = 0, soundCount = 0;
    uint8_t waveBankCount = 0;
    if (!c.U16(simpleCount) || !c.U16(complexCount) || !c.Skip(2) || !c.U16(hashSize) || !c.U8(waveBankCount) ||
        !c.U16(soundCount) || !c.Skip(2 + 2))
        return truncated();
    // Keeps cue indices below 0xFFFF, the value of kInvalidIndex. The sum is made in 32 bits
    // because two 16-bit counts can exceed 65,535.
    if (uint32_t(simpleCount) + complexCount > 0xFFFE)
        return Fail(error, where + "more than 65,534 cues");
    // Signed, because -1 marks a section that is left out. That is honoured for the cue hash, the
    // name index and the names; the other sections must be where their offset says unless their
    // count is 0. The sections then follow in this order: wave bank names, sounds, simple cues,
    // complex cues, variation tables, transition tables, hash, name index, names.
    int32_t simpleOffset = 0, complexOffset = 0, nameOffset = 0, variationOffset = 0, transitionOffset = 0,
            waveBankNameOffset = 0, hashOffset = 0, nameIndexOffset = 0, soundOffset = 0;
    if (!c.I32(simpleOffset) || !c.I32(complexOffset) || !c.I32(nameOffset) || !c.Skip(4) ||
        !c.I32(variationOffset) || !c.I32(transitionOffset) || !c.I32(waveBankNameOffset) || !c.I32(hashOffset) ||
        !c.I32(nameIndexOffset) || !c.I32(soundOffset))
        return truncated();
    bool terminated = false;
    if (!c.Field(kNameField, out->name, &terminated))
        return truncated();
    if (!terminated)
        return Fail(error, where + "the bank name is not terminated within its 64 bytes");
    where = "sound bank \"" + out->name + "\": ";

    if (!Expect(c, waveBankNameOffset, (where + "the wave bank names").c_str(), error))
        return false;
    for (uint8_t i = 0; i < waveBankCount; ++i) {
        std::string name;
        if (!c.Field(kNameField, name, &terminated))
            return truncated();
        if (!terminated)
            return Fail(error, where + "wave bank name " + std::to_string(i) + " is not terminated within its 64 bytes");
        out->waveBankNames.push_back(name);
    }

    if (!Expect(c, soundOffset, (where + "the sounds").c_str(), error))
        return false;
    // 10 bytes is a lower bound: 9 common to all sounds and at least 1 after them. It limits the
    // vector's size; the real reads are still checked one by one.
    if (uint64_t(soundCount) * 10 > c.Left())
        return truncated();
    std::vector<SoundParse> sounds(soundCount);
    for (uint16_t i = 0; i < soundCount; ++i) {
        SoundParse& s = sounds[i];
        const std::string which = where + "sound " + std::to_string(i) + ": ";
        s.code = uint32_t(c.Pos());
        uint8_t flags = 0;
        uint16_t category = 0;
        if (!c.U8(flags) || !c.U16(category) || !c.Skip(1 + 2 + 1 + 2))
            return truncated();
        // Categories, curve codes and preset codes are gathered for the whole bank, repeats
        // included. They are sorted and made unique at the end and checked later against the
        // settings.
        out->categories.push_back(category);
        // Bit 0 set means a list of tracks with events, read further down. Otherwise the sound is
        // a single wave, played once, with no events at all.
        if (flags & 0x01) {
            uint8_t tracks = 0;
            if (!c.U8(tracks))
                return truncated();
            if (tracks == 0)
                return Fail(error, which + "no tracks");
            s.trackCount = tracks;
        } else {
            uint16_t track = 0;
            uint8_t bank = 0;
            if (!c.U16(track) || !c.U8(bank))
                return truncated();
            if (bank >= waveBankCount)
                return Fail(error, which + "plays from wave bank " + std::to_string(bank) + ", which the bank does not name");
            s.trackCount = 1;
            s.hasFirstWave = true;
            s.firstWave = {bank, track, 0};
            AddUse(s.reach, s.firstWave);
        }
        if (flags & 0x0E) {
            // The block's length includes its own two bytes, hence a bookmark taken before reading
            // it. A sound with one list of two codes gives 2 + 1 + 2 * 4 = 11.
            const size_t bookmark = c.Pos();
            uint16_t length = 0;
            if (!c.U16(length))
                return truncated();
            auto readCodes = [&]() {
                uint8_t n = 0;
                // After this test the loop cannot run short, so the results of its reads are not
                // looked at.
                if (!c.U8(n) || uint64_t(n) * 4 > c.Left())
                    return false;
                for (uint8_t k = 0; k < n; ++k) {
                    uint32_t code = 0;
                    c.U32(code);
                    out->rpcCodes.push_back(code);
                }
                return true;
            };
            if ((flags & 0x02) && !readCodes())
                return truncated();
            // One list for each track, after the sound's own list if it has one. `trackCount` must
            // therefore be set before this point.
            if (flags & 0x04)
                for (uint16_t t = 0; t < s.trackCount; ++t)
                    if (!readCodes())
                        return truncated();
            if (c.Pos() - bookmark != length)
                return Fail(error, which + "its curve block does not have the length it gives");
        }
        if (flags & 0x10) {
            uint8_t n = 0;
            if (!c.Skip(2) || !c.U8(n) || uint64_t(n) * 4 > c.Left())
                return truncated();
            for (uint8_t k = 0; k < n; ++k) {
                uint32_t code = 0;
                c.U32(code);
                out->dspCodes.push_back(code);
            }
        }
        if (flags & 0x01) {
            // All track headers come first and the events follow in the same order, so the offsets
            // are kept until the headers are done.
            std::vector<uint32_t> codes(s.trackCount);
            for (uint16_t t = 0; t < s.trackCount; ++t)
                if (!c.Skip(1) || !c.U32(codes[t]) || !c.Skip(1 + 1 + 2))
                    return truncated();
            for (uint16_t t = 0; t < s.trackCount; ++t) {
                if (c.Pos() != codes[t])
                    return Fail(error, which + "track " + std::to_string(t) + "'s events are not where it says");
                if (!ReadEvents(c, waveBankCount, s, t == 0, which, error))
                    return false;
            }
        }
    }

    // Cues.
    struct CueParse {
        // With bit 0x04 set `code` is the offset of a sound, otherwise that of a variation table.
        uint8_t flags;
        uint32_t code;
    };
    std::vector<CueParse> cues;
    // The number of tables is derived from the complex cues: one variation table for each cue
    // without bit 0x04, and one transition table for each cue that gives an offset. A wrong count
    // would leave the cursor in the wrong place for the sections that follow.
    uint32_t variationCount = 0, transitionCount = 0;
    if (simpleCount > 0 && !Expect(c, simpleOffset, (where + "the simple cues").c_str(), error))
        return false;
    if (uint64_t(simpleCount) * 5 > c.Left())
        return truncated();
    for (uint16_t i = 0; i < simpleCount; ++i) {
        CueParse q{};
        if (!c.U8(q.flags) || !c.U32(q.code))
            return truncated();
        cues.push_back(q);
    }
    if (complexCount > 0 && !Expect(c, complexOffset, (where + "the complex cues").c_str(), error))
        return false;
    if (uint64_t(complexCount) * 15 > c.Left())
        return truncated();
    for (uint16_t i = 0; i < complexCount; ++i) {
        CueParse q{};
        uint32_t transition = 0;
        if (!c.U8(q.flags) || !c.U32(q.code) || !c.U32(transition) || !c.Skip(1 + 2 + 2 + 1))
            return truncated();
        // Both 0 and 0xFFFFFFFF mean no transition table, so they are folded into one value before
        // counting.
        if (transition == 0xFFFFFFFFu)
            transition = 0;
        if (!(q.flags & 0x04))
            ++variationCount;
        if (transition > 0)
            ++transitionCount;
        cues.push_back(q);
    }

    std::vector<VariationParse> variations(variationCount);
    if (variationCount > 0 && !Expect(c, variationOffset, (where + "the variation tables").c_str(), error))
        return false;
    for (uint32_t i = 0; i < variationCount; ++i) {
        VariationParse& v = variations[i];
        const std::string which = where + "variation table " + std::to_string(i) + ": ";
        v.code = uint32_t(c.Pos());
        uint16_t entries = 0, flags = 0;
        int16_t variable = 0;
        if (!c.U16(entries) || !c.U16(flags) || !c.Skip(2) || !c.I16(variable))
            return truncated();
        // Bits 3 to 5 hold the kind: flags of 0x0018 give 3, interactive sounds.
        v.type = uint8_t((flags >> 3) & 0x07);
        if (entries == 0)
            return Fail(error, which + "no entries");
        // Entry sizes: waves 2+1+1+1 = 5, sounds 4+2 = 6, interactive sounds 4+12 = 16, compact
        // waves 2+1 = 3. An unknown kind gets 0 and is refused, since its entries could not be
        // stepped over.
        const uint64_t entrySize = v.type == 0 ? 5 : v.type == 1 ? 6 : v.type == 3 ? 16 : v.type == 4 ? 3 : 0;
        if (entrySize == 0)
            return Fail(error, which + "unknown kind " + std::to_string(v.type));
        if (uint64_t(entries) * entrySize > c.Left())
            return truncated();
        // The variable field means something just for interactive tables, so it is recorded for
        // those alone; for the others a stray value must not fail the check against the settings.
        if (v.type == 3)
            out->variables.push_back(variable);
        for (uint16_t e = 0; e < entries; ++e) {
            if (v.type == 0 || v.type == 4) {
                uint16_t track = 0;
                // Compact entries store no range, so these defaults give each of them the same
                // weight, 255.
                uint8_t bank = 0, from = 0, to = 255;
                // The reads in this loop need no check: the whole table was compared with the
                // bytes left above.
                c.U16(track);
                c.U8(bank);
                if (v.type == 0) {
                    c.U8(from);
                    c.U8(to);
                }
                // The weight is the width of the range: 64 to 128 gives 64. An empty or reversed
                // range gives 0 instead of wrapping to a huge unsigned number.
                v.weights.push_back(to > from ? uint32_t(to - from) : 0u);
                if (bank >= waveBankCount)
                    return Fail(error, which + "plays from wave bank " + std::to_string(bank) + ", which the bank does not name");
                v.waves.push_back({bank, track, 0});
            } else {
                uint32_t code = 0;
                c.U32(code);
                c.Skip(v.type == 1 ? 2 : 12);
                v.soundCodes.push_back(code);
            }
        }
    }

    if (transitionCount > 0 && !Expect(c, transitionOffset, (where + "the transition tables").c_str(), error))
        return false;
    // Transitions take 26 bytes each and are stepped over; nothing from them reaches the model.
    for (uint32_t i = 0; i < transitionCount; ++i) {
        uint32_t entries = 0;
        if (!c.U32(entries) || uint64_t(entries) * 26 > c.Left() || !c.Skip(uint64_t(entries) * 26))
            return truncated();
    }

    // The hash and the name index are skipped when present; cue names come from the name strings
    // alone.
    if (hashOffset != -1) {
        if (!Expect(c, hashOffset, (where + "the cue hash").c_str(), error))
            return false;
        if (!c.Skip(uint64_t(hashSize) * 2))
            return truncated();
    }
    const uint32_t cueCount = uint32_t(cues.size());
    if (nameIndexOffset != -1) {
        if (!Expect(c, nameIndexOffset, (where + "the cue name index").c_str(), error))
            return false;
        if (!c.Skip(uint64_t(cueCount) * 6))
            return truncated();
    }
    // Simple cues come first, then complex ones, and names follow the same order. Without a names
    // section the cues still exist, with empty names, and can be reached by index.
    out->cues.resize(cueCount);
    if (nameOffset != -1) {
        if (!Expect(c, nameOffset, (where + "the cue names").c_str(), error))
            return false;
        for (CueModel& cue : out->cues)
            if (!c.CString(cue.name))
                return truncated();
    }
    if (c.Pos() != size)
        return Fail(error, where + std::to_string(size - c.Pos()) + " bytes after the end of the bank");

    // Resolve what each cue plays.
    std::map<uint32_t, size_t> soundByCode, variationByCode;
    // Codes in a map are distinct, since each is the position where its item began and the cursor
    // moves on in between.
    for (size_t i = 0; i < sounds.size(); ++i)
        soundByCode.emplace(sounds[i].code, i);
    for (size_t i = 0; i < variations.size(); ++i)
        variationByCode.emplace(variations[i].code, i);
    // Must run before the cues are resolved: the lookups there use operator[], which would insert
    // index 0 for an unknown code and quietly pick the first sound.
    for (VariationParse& v : variations)
        for (uint32_t code : v.soundCodes)
            if (soundByCode.count(code) == 0)
                return Fail(error, where + "a variation table names a sound that does not exist");

    for (uint32_t i = 0; i < cueCount; ++i) {
        CueModel& cue = out->cues[i];
        const std::string which = where + "cue " + std::to_string(i) + " (\"" + cue.name + "\"): ";
        if (cues[i].flags & 0x04) {
            auto it = soundByCode.find(cues[i].code);
            if (it == soundByCode.end())
                return Fail(error, which + "plays a sound that does not exist");
            // A cue that names a sound directly takes over its figures and leaves `numVariations`
            // alone.
            const SoundParse& s = sounds[it->second];
            cue.playsSound = true;
            cue.reach = s.reach;
            cue.numTracks = s.trackCount;
            cue.hasFirstWave = s.hasFirstWave;
            cue.firstWave = s.firstWave;
        } else {
            auto it = variationByCode.find(cues[i].code);
            if (it == variationByCode.end())
                return Fail(error, which + "uses a variation table that does not exist");
            const VariationParse& v = variations[it->second];
            cue.playsSound = false;
            if (v.type == 0 || v.type == 4) {
                // Counts the table's entries, including repeats and those of weight 0, while
                // `reach` below lists each different wave once.
                cue.numVariations = uint16_t(v.waves.size());
                for (const WaveUse& w : v.waves)
                    AddUse(cue.reach, w);
                cue.numTracks = 1;
                cue.hasFirstWave = true;
                cue.firstWave = v.waves.front();
                // Copied whole, without merging duplicates, so that entry n of the waves still
                // belongs to weight n.
                cue.tableWaves = v.waves;
                cue.tableWeights = v.weights;
            } else {
                cue.numVariations = uint16_t(v.soundCodes.size());
                // The cue may pick any of these sounds, so `reach` becomes the union of theirs,
                // weights ignored. The table lists stay empty, which tells these cues from those
                // that pick a wave directly.
                for (uint32_t code : v.soundCodes)
                    for (const WaveUse& w : sounds[soundByCode[code]].reach)
                        AddUse(cue.reach, w);
                // The first entry stands for the cue in its properties. front() is valid because
                // tables without entries were refused.
                const SoundParse& first = sounds[soundByCode[v.soundCodes.front()]];
                cue.numTracks = first.trackCount;
                cue.hasFirstWave = first.hasFirstWave;
                cue.firstWave = first.firstWave;
            }
        }
    }

    // Many sounds share the same curves, presets and categories; sorting and dropping repeats
    // leaves one check for each value.
    std::sort(out->rpcCodes.begin(), out->rpcCodes.end());
    out->rpcCodes.erase(std::unique(out->rpcCodes.begin(), out->rpcCodes.end()), out->rpcCodes.end());
    std::sort(out->dspCodes.begin(), out->dspCodes.end());
    out->dspCodes.erase(std::unique(out->dspCodes.begin(), out->dspCodes.end()), out->dspCodes.end());
    std::sort(out->categories.begin(), out->categories.end());
    out->categories.erase(std::unique(out->categories.begin(), out->categories.end()), out->categories.end());
    return true;
}

bool CheckSoundBankAgainstSettings(const SoundBankModel& bank, const SettingsModel& settings, std::string* error)
{
    // The codes in a sound bank are byte offsets into the settings image, so a bank made for other
    // settings usually fails here. A match shows that the offsets exist there, not that both were
    // built together.
    const std::string where = "sound bank \"" + bank.name + "\": ";
    for (uint16_t category : bank.categories)
        if (category >= settings.categories.size())
            return Fail(error, where + "a sound is in category " + std::to_string(category) +
                                   ", which the global settings do not have");
    const std::set<uint32_t> rpcs(settings.rpcCodes.begin(), settings.rpcCodes.end());
    for (uint32_t code : bank.rpcCodes)
        if (rpcs.count(code) == 0)
            return Fail(error, where + "a sound uses a curve that the global settings do not have");
    const std::set<uint32_t> presets(settings.dspPresetCodes.begin(), settings.dspPresetCodes.end());
    for (uint32_t code : bank.dspCodes)
        if (presets.count(code) == 0)
            return Fail(error, where + "a sound uses a DSP preset that the global settings do not have");
    // The negative test comes first, because a cast of -1 to size_t is a huge number and the
    // message should rest on the stored value, not on wrapping.
    for (int32_t variable : bank.variables)
        if (variable < 0 || size_t(variable) >= settings.variables.size())
            return Fail(error, where + "an interactive variation reads a variable that the global settings do not have");
    return true;
}

} // namespace plat::audio

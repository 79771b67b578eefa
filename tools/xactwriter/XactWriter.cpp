/*
 * Builds binary audio banks in memory as little-endian bytes: a settings image, a wave bank and a
 * sound bank, each from a plain description. Each bank function first checks its description, then
 * clears its output and appends sections in file order, noting positions as it goes and patching
 * offsets that were not yet known. The outputs depend on one another: the settings image yields
 * curve codes and category indices that sound bank cues carry, and cues refer to waves by bank and
 * wave index. The last function runs all three in that order for the plain case of one cue per
 * wave.
 */
#include "xactwriter/XactWriter.h"

#include <cstring>
#include <limits>

namespace xact_tools {
namespace {

constexpr uint16_t kContentVersion = 46;
constexpr uint16_t kSettingsToolVersion = 42;
constexpr uint16_t kSoundBankToolVersion = 43;
constexpr uint32_t kWaveBankHeaderVersion = 44;
constexpr uint8_t kSettingsPlatformWindows = 3;
constexpr uint8_t kSoundBankPlatformWindows = 1;

// 33 bytes of fixed fields plus 11 offsets of 4 bytes. It is compared with the bytes really
// written, so adding a header field means changing it too.
constexpr size_t kSettingsHeaderSize = 77;
constexpr size_t kCategorySize = 10;
constexpr size_t kVariableSize = 13;
// A 4-byte name position and a 2-byte value. The start of the names is computed from this before
// the index is written, so it must match what the index loops write.
constexpr size_t kNameIndexEntrySize = 6;

// 34 bytes of fields plus 10 offsets of 4 bytes. The bank name that follows is not counted, which
// is why the check after the header adds kNameFieldSize.
constexpr size_t kSoundBankHeaderSize = 74;
constexpr size_t kNameFieldSize = 64;
constexpr size_t kSimpleCueSize = 5;
constexpr size_t kComplexCueSize = 15;

// 12 bytes of magic and versions plus five offset and length pairs of 8 bytes. This and the next
// two sizes fix every offset in the wave bank before anything is written, so they must equal what
// the writer emits.
constexpr size_t kWaveBankHeaderSize = 52;
constexpr size_t kWaveBankDataSize = 96;
constexpr size_t kWaveEntrySize = 24;

constexpr uint8_t kEventPlayWave = 1;

// Appends values low byte first, whatever the host's byte order. Pos() is an index into the
// vector, so it equals a file offset only because the callers clear the vector first.
class Writer {
public:
    explicit Writer(std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    size_t Pos() const { return bytes_.size(); }
    void U8(uint8_t v) { bytes_.push_back(v); }
    // Wider values are built from this one, low half first: 0x1234 becomes 34 12.
    void U16(uint16_t v)
    {
        U8(uint8_t(v));
        U8(uint8_t(v >> 8));
    }
    void U32(uint32_t v)
    {
        U16(uint16_t(v));
        U16(uint16_t(v >> 16));
    }
    void U64(uint64_t v)
    {
        U32(uint32_t(v));
        U32(uint32_t(v >> 32));
    }
    // Copies the bit pattern instead of converting the value, and memcpy does it without breaking
    // aliasing rules: 1.0f is written as 00 00 80 3F.
    void F32(float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        U32(bits);
    }
    void Bytes(const void* data, size_t n)
    {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + n);
    }
    void Magic(const char* four) { Bytes(four, 4); }
    // A NUL-terminated string.
    void CString(const std::string& s)
    {
        Bytes(s.data(), s.size());
        U8(0);
    }
    // A string in a zero-padded field of `n` bytes (the caller checked it fits).
    void Field(const std::string& s, size_t n)
    {
        Bytes(s.data(), s.size());
        bytes_.insert(bytes_.end(), n - s.size(), 0);
    }
    void Zeros(size_t n) { bytes_.insert(bytes_.end(), n, 0); }
    // Overwrites bytes already appended and never grows the vector, so room must have been
    // reserved at `at` with a placeholder.
    void PatchU16(size_t at, uint16_t v)
    {
        bytes_[at] = uint8_t(v);
        bytes_[at + 1] = uint8_t(v >> 8);
    }
    void PatchU32(size_t at, uint32_t v)
    {
        PatchU16(at, uint16_t(v));
        PatchU16(at + 2, uint16_t(v >> 16));
    }

private:
    // Borrowed, so the vector must outlive the writer. Positions are kept as indices because
    // growth may move the storage.
    std::vector<uint8_t>& bytes_;
};

// Returns false so that a check can report and leave in one statement. A null `error` drops the
// text but still fails.
bool Fail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return false;
}

// At most 63 bytes, so the 64-byte field keeps at least one zero at its end. A NUL inside would
// end the name early for a reader that stops at the first one.
bool NameFits(const std::string& name) { return name.size() < kNameFieldSize && name.find('\0') == std::string::npos; }

} // namespace

// The order of both lists is part of the data, since the file refers to categories and variables
// by index. Parent 0xFFFF means none, and parent 0 is "Global", which therefore has to stay first.
GlobalSettingsDesc StandardGlobalSettings()
{
    GlobalSettingsDesc d;
    d.categories = {
        {"Global", 0xFFFF},
        {"Default", 0},
        {"Music", 0},
        {"BgSe", 0},
        {"Se", 0},
        {"SVoice", 0},
        {"Voice", 0},
    };
    const uint8_t cue = kVarPublic | kVarCueInstance;
    const float big = std::numeric_limits<float>::max();
    d.variables = {
        // Index 0 counts the cue's instances; the engine keeps it, so it comes first.
        {"NumCueInstances", uint8_t(cue | kVarReadOnly), 0.0f, 0.0f, 1024.0f},
        {"AttackTime", cue, 0.0f, 0.0f, 80000.0f},
        {"ReleaseTime", cue, 0.0f, 0.0f, 80000.0f},
        {"OrientationAngle", cue, 0.0f, -180.0f, 180.0f},
        {"DopplerPitchScalar", cue, 1.0f, 0.0f, 4.0f},
        {"SpeedOfSound", kVarPublic, 343.5f, 0.0f, 1000000.0f},
        {"Distance", cue, 0.0f, 0.0f, big},
        {"Volume", cue, 0.0f, -96.0f, 0.0f},
    };
    // The game sends "Volume" = 42.5 * log10(v * 0.99 + 0.01), from -85 (silence) to 0.
    // A straight line from (-85, -4000) to (0, 0) turns that back into 20 * log10 of the
    // same factor, in hundredths of a decibel.
    RpcDesc volume;
    // "Volume" is index 7 here. If the name were missing, -1 would become 65535, which
    // WriteGlobalSettings refuses as a variable that does not exist.
    volume.variable = uint16_t(FindVariable(d, "Volume"));
    volume.parameter = 0;
    // Example: a factor of 0.1 is sent as -42.5, halfway along the line, which gives -2000, that
    // is -20 dB.
    volume.points = {{-85.0f, -4000.0f, 0}, {0.0f, 0.0f, 0}};
    d.rpcs.push_back(volume);
    return d;
}

// Exact, case-sensitive search. The first of two equal names wins, and -1 means not found, so
// check the result before narrowing it to an unsigned index.
int FindCategory(const GlobalSettingsDesc& desc, const std::string& name)
{
    for (size_t i = 0; i < desc.categories.size(); ++i)
        if (desc.categories[i].name == name)
            return int(i);
    return -1;
}

int FindVariable(const GlobalSettingsDesc& desc, const std::string& name)
{
    for (size_t i = 0; i < desc.variables.size(); ++i)
        if (desc.variables[i].name == name)
            return int(i);
    return -1;
}

// The whole description is checked before `out` is touched, so a refused description leaves the
// earlier image as it was.
bool WriteGlobalSettings(const GlobalSettingsDesc& desc, GlobalSettingsImage* out, std::string* error)
{
    if (out == nullptr)
        return Fail(error, "no output");
    const size_t categories = desc.categories.size();
    const size_t variables = desc.variables.size();
    // Counts and indices are stored in 16 bits, and 0xFFFF has to stay free because it stands for
    // "no parent".
    if (categories > 0xFFFE || variables > 0xFFFE || desc.rpcs.size() > 0xFFFE)
        return Fail(error, "too many categories, variables or curves");
    for (size_t i = 0; i < categories; ++i) {
        const CategoryDesc& c = desc.categories[i];
        if (c.name.find('\0') != std::string::npos)
            return Fail(error, "category name holds a NUL");
        // Requiring a smaller index rules out cycles and self-parenting. Category 0 can therefore
        // only have 0xFFFF.
        if (c.parent != 0xFFFF && c.parent >= i)
            return Fail(error, "category \"" + c.name + "\" must have an earlier parent");
    }
    for (const VariableDesc& v : desc.variables)
        if (v.name.find('\0') != std::string::npos)
            return Fail(error, "variable name holds a NUL");
    for (const RpcDesc& r : desc.rpcs) {
        if (r.variable >= variables)
            return Fail(error, "curve on a variable that does not exist");
        // The point count is stored in one byte.
        if (r.points.empty() || r.points.size() > 0xFF)
            return Fail(error, "a curve needs 1 to 255 points");
    }

    // Codes and bytes are cleared together, because the codes are positions in these very bytes.
    out->bytes.clear();
    out->rpcCodes.clear();
    Writer w(out->bytes);
    w.Magic("XGSF");
    w.U16(kContentVersion);
    w.U16(kSettingsToolVersion);
    w.U16(0); // checksum, not checked by readers
    w.U64(0); // last modified
    w.U8(kSettingsPlatformWindows);
    w.U16(uint16_t(categories));
    w.U16(uint16_t(variables));
    w.U16(0); // category name hash buckets
    w.U16(0); // variable name hash buckets
    w.U16(uint16_t(desc.rpcs.size()));
    w.U16(0); // DSP presets
    w.U16(0); // DSP parameters
    // The offsets are known only after the sections are written, so zeros hold their place until
    // the loop at the end.
    const size_t offsetTable = w.Pos();
    w.Zeros(11 * 4);
    if (w.Pos() != kSettingsHeaderSize)
        return Fail(error, "internal: settings header size");

    const uint32_t categoryOffset = uint32_t(w.Pos());
    for (const CategoryDesc& c : desc.categories) {
        w.U8(c.instanceLimit);
        w.U16(0);     // fade in, ms
        w.U16(0);     // fade out, ms
        w.U8(0);      // behaviour at the instance limit (fail) << 3
        w.U16(c.parent);
        w.U8(c.volumeByte);
        w.U8(1);      // visibility: public
    }
    const uint32_t variableOffset = uint32_t(w.Pos());
    for (const VariableDesc& v : desc.variables) {
        w.U8(v.accessibility);
        w.F32(v.initial);
        w.F32(v.minimum);
        w.F32(v.maximum);
    }
    const uint32_t rpcOffset = uint32_t(w.Pos());
    for (const RpcDesc& r : desc.rpcs) {
        // A curve's code is its byte position in this image, so codes go stale when anything
        // before the curves changes size. With the standard settings the first is 77 + 7 * 10 + 8
        // * 13 = 251.
        out->rpcCodes.push_back(uint32_t(w.Pos()));
        w.U16(r.variable);
        w.U8(uint8_t(r.points.size()));
        w.U16(r.parameter);
        for (const RpcPoint& p : r.points) {
            w.F32(p.x);
            w.F32(p.y);
            w.U8(p.curve);
        }
    }
    // No DSP data is written, so this offset and the next both equal the position of the section
    // that follows; the zero DSP counts in the header say that it is empty.
    const uint32_t dspOffset = uint32_t(w.Pos());
    const uint32_t blob1Offset = uint32_t(w.Pos());

    // Name index entries point at the names that follow them.
    const uint32_t categoryNameIndexOffset = uint32_t(w.Pos());
    // With the standard settings the index starts at 274, so the names start at 274 + 7 * 6 = 316.
    const uint32_t categoryNameOffset = uint32_t(categoryNameIndexOffset + categories * kNameIndexEntrySize);
    uint32_t nameAt = categoryNameOffset;
    for (const CategoryDesc& c : desc.categories) {
        w.U32(nameAt);
        w.U16(0xFFFF);
        // Must advance by exactly what CString writes, the text and its NUL: "Global" at 316 takes
        // 7 bytes and puts "Default" at 323.
        nameAt += uint32_t(c.name.size() + 1);
    }
    for (const CategoryDesc& c : desc.categories)
        w.CString(c.name);
    const uint32_t blob2Offset = uint32_t(w.Pos());
    const uint32_t variableNameIndexOffset = uint32_t(w.Pos());
    const uint32_t variableNameOffset = uint32_t(variableNameIndexOffset + variables * kNameIndexEntrySize);
    nameAt = variableNameOffset;
    for (const VariableDesc& v : desc.variables) {
        w.U32(nameAt);
        w.U16(0xFFFF);
        nameAt += uint32_t(v.name.size() + 1);
    }
    for (const VariableDesc& v : desc.variables)
        w.CString(v.name);

    // The slots do not follow the order in which the sections were written: the curves come third
    // in the file but ninth here. A position in the wrong slot would send a reader to another
    // section.
    const uint32_t offsets[11] = {categoryOffset,  variableOffset,          blob1Offset,
                                  categoryNameIndexOffset, blob2Offset, variableNameIndexOffset,
                                  categoryNameOffset, variableNameOffset,  rpcOffset,
                                  dspOffset,       dspOffset};
    for (size_t i = 0; i < 11; ++i)
        w.PatchU32(offsetTable + i * 4, offsets[i]);
    return true;
}

// Makes a square wave near 440 Hz with the same sample in each channel. `samples` counts frames,
// so the data grows by `samples` times the channel count.
PcmWave MakeToneWave(uint32_t sampleRate, uint32_t samples, uint16_t channels, uint16_t bitsPerSample)
{
    PcmWave wave;
    wave.channels = channels;
    wave.sampleRate = sampleRate;
    wave.bitsPerSample = bitsPerSample;
    // Frames in one cycle, rounded down: 44100 / 440 gives 100, so 50 high and 50 low, or 441 Hz.
    // Rates below 880 fall back to 2, which keeps the modulo off zero and leaves both halves one
    // frame.
    const uint32_t period = sampleRate / 440 > 1 ? sampleRate / 440 : 2;
    for (uint32_t i = 0; i < samples; ++i) {
        const bool high = (i % period) < period / 2;
        for (uint16_t c = 0; c < channels; ++c) {
            // 8-bit PCM is unsigned with silence at 128, so the tone swings between 144 and 112.
            if (bitsPerSample == 8) {
                wave.data.push_back(high ? 128 + 16 : 128 - 16);
            } else {
                // 16-bit PCM is signed and stored low byte first: -2000 is 0xF830, written as 30
                // F8.
                const int16_t v = high ? 2000 : -2000;
                wave.data.push_back(uint8_t(uint16_t(v)));
                wave.data.push_back(uint8_t(uint16_t(v) >> 8));
            }
        }
    }
    return wave;
}

// Works in two passes: the first checks each wave and fixes its place, the second writes the entry
// table and the samples from those places. No failure comes after the clear, so false leaves `out`
// unchanged.
bool WriteWaveBank(const WaveBankDesc& desc, std::vector<uint8_t>* out, std::string* error)
{
    if (out == nullptr)
        return Fail(error, "no output");
    if (!NameFits(desc.name))
        return Fail(error, "wave bank name \"" + desc.name + "\" must be shorter than 64 characters");
    // A power of two shares no bit with the number below it: 2048 & 2047 is 0, but 6 & 5 is 4.
    // Zero is refused separately, as the rounding divides by the alignment.
    if (desc.alignment == 0 || (desc.alignment & (desc.alignment - 1)) != 0)
        return Fail(error, "alignment must be a power of two");
    // Sound banks refer to a wave by a 16-bit index.
    if (desc.waves.size() > 0xFFFF)
        return Fail(error, "too many waves");

    // `offset` counts from the start of the wave data, not of the file; `length` is in bytes and
    // `duration` in sample frames.
    struct Placed {
        uint32_t offset;
        uint32_t length;
        uint32_t format;
        uint32_t duration;
    };
    std::vector<Placed> placed;
    uint64_t dataSize = 0;
    for (size_t i = 0; i < desc.waves.size(); ++i) {
        const PcmWave& wave = desc.waves[i];
        const std::string which = "wave " + std::to_string(i);
        // The channel count has three bits in the format word, and the rate below has 18. A larger
        // value would spill into the neighbouring field.
        if (wave.channels < 1 || wave.channels > 7)
            return Fail(error, which + ": 1 to 7 channels");
        if (wave.sampleRate < 1 || wave.sampleRate >= (1u << 18))
            return Fail(error, which + ": sample rate out of range");
        if (wave.bitsPerSample != 8 && wave.bitsPerSample != 16)
            return Fail(error, which + ": 8 or 16 bits per sample");
        const uint32_t blockAlign = uint32_t(wave.channels) * (wave.bitsPerSample / 8);
        if (wave.data.size() % blockAlign != 0)
            return Fail(error, which + ": data is not a whole number of sample frames");
        const uint64_t duration = wave.data.size() / blockAlign;
        // The entry stores the duration shifted left by 4 in 32 bits, which leaves 28 bits for it.
        if (duration >= (1u << 28))
            return Fail(error, which + ": too long");
        // Summed in 64 bits so that a large start plus length cannot wrap and pass. A loop length
        // of 0 means no loop, and the start is then not checked.
        if (wave.loopLength > 0 && uint64_t(wave.loopStart) + wave.loopLength > duration)
            return Fail(error, which + ": loop region runs past the wave's end");
        // Rounds up to the next aligned start: with alignment 2048, a wave after 3000 bytes starts
        // at 4096. The padding goes before a wave, so none follows the last one.
        dataSize = (dataSize + desc.alignment - 1) / desc.alignment * desc.alignment;
        Placed p;
        p.offset = uint32_t(dataSize);
        p.length = uint32_t(wave.data.size());
        // Channels start at bit 2, the rate at bit 5, the block size at bit 23, and bit 31 marks
        // 16-bit samples. Stereo 16-bit at 44100 Hz has a block size of 4 and gives 0x82158888.
        p.format = 0u /* PCM */ | (uint32_t(wave.channels) << 2) | (wave.sampleRate << 5) | (blockAlign << 23) |
                   (wave.bitsPerSample == 16 ? 1u << 31 : 0u);
        p.duration = uint32_t(duration);
        placed.push_back(p);
        dataSize += wave.data.size();
        // Keeps offsets and lengths within 31 bits. A size that the 32-bit casts above would have
        // cut is also refused here, since the sum is kept in 64 bits.
        if (dataSize > 0x7FFFFFFF)
            return Fail(error, "wave data too large");
    }

    out->clear();
    Writer w(*out);
    const uint32_t bankDataOffset = uint32_t(kWaveBankHeaderSize);
    const uint32_t entryOffset = bankDataOffset + uint32_t(kWaveBankDataSize);
    const uint32_t entryLength = uint32_t(desc.waves.size() * kWaveEntrySize);
    const uint32_t afterEntries = entryOffset + entryLength;
    // One wave ends the entry table at 52 + 96 + 24 = 172, so alignment 2048 puts the data at
    // 2048.
    const uint32_t waveDataOffset = (afterEntries + desc.alignment - 1) / desc.alignment * desc.alignment;

    w.Magic("WBND");
    w.U32(kContentVersion);
    w.U32(kWaveBankHeaderVersion);
    w.U32(bankDataOffset);
    w.U32(uint32_t(kWaveBankDataSize));
    w.U32(entryOffset);
    w.U32(entryLength);
    w.U32(afterEntries); // seek tables: none
    w.U32(0);
    w.U32(afterEntries); // entry names: none
    w.U32(0);
    w.U32(waveDataOffset);
    w.U32(uint32_t(dataSize));

    w.U32(0); // flags: in-memory bank, no names, full entries
    w.U32(uint32_t(desc.waves.size()));
    w.Field(desc.name, kNameFieldSize);
    w.U32(uint32_t(kWaveEntrySize));
    w.U32(0); // entry name size
    w.U32(desc.alignment);
    w.U32(0); // compact format: unused
    w.U64(0); // build time

    for (size_t i = 0; i < placed.size(); ++i) {
        // The low four bits of this word are left zero.
        w.U32(placed[i].duration << 4);
        w.U32(placed[i].format);
        w.U32(placed[i].offset);
        w.U32(placed[i].length);
        w.U32(desc.waves[i].loopStart);
        w.U32(desc.waves[i].loopLength);
    }
    w.Zeros(waveDataOffset - w.Pos());
    for (size_t i = 0; i < placed.size(); ++i) {
        // Fills the gap up to the wave's planned start. Waves are written in the order they were
        // placed, so the current position never passes that start and the subtraction does not go
        // below zero.
        w.Zeros(waveDataOffset + placed[i].offset - w.Pos());
        w.Bytes(desc.waves[i].data.data(), desc.waves[i].data.size());
    }
    return true;
}

// The wave bank index of each reference is checked here, but wave indices, categories and curve
// codes are written as given. The caller has to take them from the matching wave bank and settings
// image.
bool WriteSoundBank(const SoundBankDesc& desc, std::vector<uint8_t>* out, std::string* error)
{
    if (out == nullptr)
        return Fail(error, "no output");
    if (!NameFits(desc.name))
        return Fail(error, "sound bank name \"" + desc.name + "\" must be shorter than 64 characters");
    if (desc.waveBanks.empty() || desc.waveBanks.size() > 0xFF)
        return Fail(error, "a sound bank names 1 to 255 wave banks");
    for (const std::string& name : desc.waveBanks)
        if (!NameFits(name))
            return Fail(error, "wave bank name \"" + name + "\" must be shorter than 64 characters");
    if (desc.cues.size() > 0xFFFE)
        return Fail(error, "too many cues");

    // One cue with variations moves all cues to the longer record form, because the file is
    // written with either simple or complex cues, not both.
    bool anyVariations = false;
    for (const CueDesc& cue : desc.cues) {
        if (cue.name.empty() || cue.name.find('\0') != std::string::npos)
            return Fail(error, "a cue needs a name without NUL");
        auto checkRef = [&](const WaveRef& ref) { return ref.waveBank < desc.waveBanks.size(); };
        // When a cue has variations, its own wave, category, loop count and curves are not
        // written, since no sound is made for it.
        if (!cue.variations.empty()) {
            anyVariations = true;
            if (cue.variations.size() > 0xFFFF)
                return Fail(error, "cue \"" + cue.name + "\": too many variations");
            for (const WaveRef& ref : cue.variations)
                if (!checkRef(ref))
                    return Fail(error, "cue \"" + cue.name + "\" plays from a wave bank it does not name");
        } else {
            if (!checkRef(cue.wave))
                return Fail(error, "cue \"" + cue.name + "\" plays from a wave bank it does not name");
            if (cue.rpcCodes.size() > 0xFF)
                return Fail(error, "cue \"" + cue.name + "\": too many curves");
        }
    }

    // One sound per cue without variations; cues with variations use a wave table.
    std::vector<int> soundOfCue(desc.cues.size(), -1);
    size_t soundCount = 0;
    for (size_t i = 0; i < desc.cues.size(); ++i)
        if (desc.cues[i].variations.empty())
            soundOfCue[i] = int(soundCount++);
    if (soundCount > 0xFFFF)
        return Fail(error, "too many sounds");

    out->clear();
    Writer w(*out);
    w.Magic("SDBK");
    w.U16(kContentVersion);
    w.U16(kSoundBankToolVersion);
    w.U16(0); // checksum
    w.U64(0); // last modified
    w.U8(kSoundBankPlatformWindows);
    const uint16_t simpleCount = anyVariations ? 0 : uint16_t(desc.cues.size());
    const uint16_t complexCount = anyVariations ? uint16_t(desc.cues.size()) : 0;
    w.U16(simpleCount);
    w.U16(complexCount);
    w.U16(0);
    w.U16(0); // cue hash buckets: none
    w.U8(uint8_t(desc.waveBanks.size()));
    w.U16(uint16_t(soundCount));
    size_t cueNameBytes = 0;
    for (const CueDesc& cue : desc.cues)
        cueNameBytes += cue.name.size() + 1;
    // Counts each name with its NUL and stops at the field's limit instead of wrapping: 70000 is
    // written as 65535, not 4464.
    w.U16(uint16_t(cueNameBytes > 0xFFFF ? 0xFFFF : cueNameBytes));
    w.U16(0);
    const size_t offsetTable = w.Pos();
    w.Zeros(10 * 4);
    w.Field(desc.name, kNameFieldSize);
    if (w.Pos() != kSoundBankHeaderSize + kNameFieldSize)
        return Fail(error, "internal: sound bank header size");

    const uint32_t waveBankNameOffset = uint32_t(w.Pos());
    for (const std::string& name : desc.waveBanks)
        w.Field(name, kNameFieldSize);

    const uint32_t soundOffset = uint32_t(w.Pos());
    // The file position of each cue's sound. It stays 0 for a cue with variations, whose record is
    // patched later.
    std::vector<uint32_t> soundCodes(desc.cues.size(), 0);
    for (size_t i = 0; i < desc.cues.size(); ++i) {
        const CueDesc& cue = desc.cues[i];
        if (soundOfCue[i] < 0)
            continue;
        const size_t start = w.Pos();
        soundCodes[i] = uint32_t(start);
        // The short form holds just a wave reference and takes 12 bytes in all. Looping or curves
        // need the long form with a track and an event.
        const bool complex = cue.loopCount != 0 || !cue.rpcCodes.empty();
        uint8_t flags = complex ? 0x01 : 0x00;
        if (!cue.rpcCodes.empty())
            flags |= 0x02;
        w.U8(flags);
        w.U16(cue.category);
        w.U8(kVolumeByteUnity);
        w.U16(0); // pitch
        w.U8(0);  // priority
        // The length covers the whole record from its flags byte, so it is patched once the
        // record's end is known. A long sound with one curve takes 43 bytes.
        const size_t lengthAt = w.Pos();
        w.U16(0);
        if (!complex) {
            w.U16(cue.wave.wave);
            w.U8(cue.wave.waveBank);
        } else {
            w.U8(1); // one track
            if (!cue.rpcCodes.empty()) {
                // The block's length includes its own two bytes and the count: one curve gives 7,
                // and the limit of 255 curves gives 1023.
                w.U16(uint16_t(2 + 1 + 4 * cue.rpcCodes.size()));
                w.U8(uint8_t(cue.rpcCodes.size()));
                for (uint32_t code : cue.rpcCodes)
                    w.U32(code);
            }
            w.U8(kVolumeByteUnity); // track volume
            // Holds the absolute file position of the event list, which begins right after the
            // filter fields, so it is patched once those are written.
            const size_t codeAt = w.Pos();
            w.U32(0);               // where the track's events start
            w.U8(0);                // no filter
            w.U8(0);                // filter Q
            w.U16(0);               // filter frequency
            w.PatchU32(codeAt, uint32_t(w.Pos()));
            w.U8(1);                // one event
            w.U32(kEventPlayWave);  // type, timestamp 0
            w.U16(0);               // random offset
            w.U8(0xFF);             // separator
            w.U8(0);                // wave flags
            w.U16(cue.wave.wave);
            w.U8(cue.wave.waveBank);
            w.U8(cue.loopCount);
            w.U16(0); // position
            w.U16(0); // angle
        }
        w.PatchU16(lengthAt, uint16_t(w.Pos() - start));
    }

    // -1 marks a table that is not in the file and is stored as 0xFFFFFFFF.
    int32_t simpleOffset = -1;
    int32_t complexOffset = -1;
    int32_t variationOffset = -1;
    std::vector<size_t> codeFixups(desc.cues.size(), 0);
    if (!anyVariations) {
        simpleOffset = desc.cues.empty() ? -1 : int32_t(w.Pos());
        for (size_t i = 0; i < desc.cues.size(); ++i) {
            w.U8(0x04); // plays a sound
            w.U32(soundCodes[i]);
        }
    } else {
        complexOffset = int32_t(w.Pos());
        for (size_t i = 0; i < desc.cues.size(); ++i) {
            const CueDesc& cue = desc.cues[i];
            // The flag decides how the next four bytes are read: 0x04 makes them the position of a
            // sound, 0x00 that of a variation table.
            w.U8(cue.variations.empty() ? 0x04 : 0x00);
            // The variation tables come after all cue records, so their positions are unknown
            // here; this remembers which four bytes to patch.
            codeFixups[i] = w.Pos();
            w.U32(soundCodes[i]);
            w.U32(0); // no transitions
            w.U8(cue.instanceLimit);
            w.U16(0); // fade in
            w.U16(0); // fade out
            w.U8(0);  // fail at the instance limit
        }
        variationOffset = int32_t(w.Pos());
        for (size_t i = 0; i < desc.cues.size(); ++i) {
            const CueDesc& cue = desc.cues[i];
            if (cue.variations.empty())
                continue;
            w.PatchU32(codeFixups[i], uint32_t(w.Pos()));
            w.U16(uint16_t(cue.variations.size()));
            w.U16(0 << 3); // entries are waves with byte weights
            w.U16(0);
            w.U16(0xFFFF); // no interactive variable
            // Each entry gets the full weight range of 0 to 255, so none is preferred over
            // another.
            for (const WaveRef& ref : cue.variations) {
                w.U16(ref.wave);
                w.U8(ref.waveBank);
                w.U8(0);   // weight from
                w.U8(255); // weight to
            }
        }
    }

    // The names are written in cue order without an index, so the order here has to match that of
    // the cue records.
    const int32_t cueNameOffset = desc.cues.empty() ? -1 : int32_t(w.Pos());
    for (const CueDesc& cue : desc.cues)
        w.CString(cue.name);

    // Signed so that -1 can stand for an absent table. The order is the header's, not the order of
    // writing: the sounds are written before the cues but come last here.
    const int32_t offsets[10] = {simpleOffset,
                                 complexOffset,
                                 cueNameOffset,
                                 -1, // unknown
                                 variationOffset,
                                 -1, // transitions
                                 int32_t(waveBankNameOffset),
                                 -1, // cue hash
                                 -1, // cue name index
                                 int32_t(soundOffset)};
    for (size_t i = 0; i < 10; ++i)
        w.PatchU32(offsetTable + i * 4, uint32_t(offsets[i]));
    return true;
}

// Makes cue i play wave i. The three images are written one after another, so a failure in a later
// one, such as an empty cue name, leaves the earlier ones already replaced in `out`.
bool WriteSimpleBankSet(const std::string& bankName, const std::vector<std::string>& cueNames,
                        const std::vector<PcmWave>& waves, BankSet* out, std::string* error)
{
    if (out == nullptr)
        return Fail(error, "no output");
    if (cueNames.size() != waves.size())
        return Fail(error, "one cue name per wave");
    const GlobalSettingsDesc settings = StandardGlobalSettings();
    if (!WriteGlobalSettings(settings, &out->settings, error))
        return false;
    WaveBankDesc waveBank;
    waveBank.name = bankName;
    waveBank.waves = waves;
    if (!WriteWaveBank(waveBank, &out->waveBank, error))
        return false;
    SoundBankDesc soundBank;
    soundBank.name = bankName;
    // The sound bank refers to its wave bank by name, so this must equal waveBank.name. It is the
    // only name in the list, hence bank index 0 in each cue.
    soundBank.waveBanks = {bankName};
    for (size_t i = 0; i < cueNames.size(); ++i) {
        CueDesc cue;
        cue.name = cueNames[i];
        // The cast loses nothing, because WriteWaveBank has already refused more than 65535 waves
        // and there are as many cues as waves.
        cue.wave = {0, uint16_t(i)};
        // Index 1 in the standard settings. It is looked up in the same description that was
        // written to out->settings, so the two agree.
        cue.category = uint16_t(FindCategory(settings, "Default"));
        soundBank.cues.push_back(cue);
    }
    return WriteSoundBank(soundBank, &out->soundBank, error);
}

} // namespace xact_tools

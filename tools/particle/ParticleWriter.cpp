/*
 * Turns a bank description in memory into three flat little-endian files and hands them to the
 * package builder as named entries. All the file writers append to a byte vector through one small
 * helper, so a field's position follows purely from the order of the calls. The records file holds
 * offsets to blocks that come later in it; these are computed from the record count, not measured,
 * so the offset functions and the block writers must agree on every size. Child links are checked
 * before any file is written.
 */
#include "particle/ParticleWriter.h"

#include <algorithm>
#include <cstring>

#include "content/PackageWriter.h"

namespace particle_tools {

namespace {

// Distance from one record's blocks to the next record's. The three block writers below emit 44,
// 13 and 39 words, that is 176 + 52 + 156 = 384 bytes, and the size constants must add up to the
// same or the stored offsets miss their blocks.
constexpr uint32_t kBlockBytes = kParticleAnimeDataSize + kParticleEmitDataSize + kParticleMoveDataSize;

struct Out {
    std::vector<uint8_t>& b;
    void U32(uint32_t v)
    {
        // Shifting puts the low byte first whatever the byte order of the host: 0x01020304 becomes
        // 04 03 02 01.
        for (int k = 0; k < 4; ++k)
            b.push_back(uint8_t(v >> (8 * k)));
    }
    void F32(float f)
    {
        // Copies the float's bit pattern, so the value is stored exactly and not converted to an
        // integer.
        uint32_t v;
        std::memcpy(&v, &f, 4);
        U32(v);
    }
    void Floats(const float* f, int n)
    {
        for (int i = 0; i < n; ++i)
            F32(f[i]);
    }
};

void Header(Out& o, uint32_t count)
{
    o.U32(kParticleFileMagic);
    o.U32(kParticleFileVersion);
    o.U32(count);
    o.U32(0);
}

// Field order here is the file format. Adding, dropping or moving a call shifts everything after
// it, including the emit and move blocks and all later records.
void WriteAnime(Out& o, const ParticleAnimeData& a)
{
    o.U32(a.flags);
    o.U32(a.flags2);
    o.U32(a.rotCycleMax);
    o.U32(a.rotCycleMin);
    o.F32(a.angleMax);
    o.F32(a.angleMin);
    o.F32(a.rotSpeedMax);
    o.F32(a.rotSpeedMin);
    o.F32(a.rotAccelMax);
    o.F32(a.rotAccelMin);
    o.F32(a.rotDamping);
    o.F32(a.spinMax);
    o.F32(a.spinMin);
    o.F32(a.spinSpeedMax);
    o.F32(a.spinSpeedMin);
    o.U32(a.colourCycleMax);
    o.U32(a.colourCycleMin);
    o.U32(a.startColour);
    o.U32(a.endColour);
    o.U32(a.middleColour);
    o.F32(a.colourMiddle);
    o.U32(a.sizeCycleMax);
    o.U32(a.sizeCycleMin);
    o.Floats(a.startSizeMax, 2);
    o.Floats(a.startSizeMin, 2);
    o.Floats(a.endSizeMax, 2);
    o.Floats(a.endSizeMin, 2);
    o.Floats(a.middleSizeMax, 2);
    o.Floats(a.middleSizeMin, 2);
    o.F32(a.sizeMiddle);
    o.F32(a.depthOffset);
    o.U32(static_cast<uint32_t>(a.curveIndex));
    o.Floats(a.rect, 4);
    o.U32(0);   // the reader's curve link
    o.U32(a.commonTexture);
}

void WriteEmit(Out& o, const ParticleEmitData& e)
{
    o.U32(e.flags);
    o.U32(e.flags2);
    o.F32(e.radius);
    o.F32(e.ringSpread);
    o.F32(e.ringOffset);
    o.Floats(e.boxMin, 3);
    o.Floats(e.boxMax, 3);
    o.F32(e.restitution);
    o.F32(e.particleScale);
}

void WriteMove(Out& o, const ParticleMoveData& m)
{
    o.U32(m.flags);
    o.U32(m.flags2);
    o.Floats(m.velocityMax, 3);
    o.Floats(m.velocityMin, 3);
    o.F32(m.azimuthMax);
    o.F32(m.polarMax);
    o.F32(m.azimuthMin);
    o.F32(m.polarMin);
    o.F32(m.speedMax);
    o.F32(m.speedMin);
    o.F32(m.ringSpread);
    o.F32(m.ringOffset);
    o.Floats(m.accelMax, 3);
    o.Floats(m.accelMin, 3);
    o.F32(m.drag);
    o.Floats(m.orbitRadiusBirth, 3);
    o.Floats(m.orbitRadiusEnd, 3);
    o.Floats(m.orbitSpeedBirth, 3);
    o.Floats(m.orbitSpeedEnd, 3);
    o.Floats(m.orbitAngles, 3);
    o.F32(m.forceFactor);
}

// Zero can stand for "no child" because offset 0 lies in the file header and is never a record's.
// Index 1 gives 16 + 72 = 88, with the 16 bytes Header writes and 72-byte records.
uint32_t ChildLink(int32_t index) { return index < 0 ? 0u : RecordOffset(static_cast<uint32_t>(index)); }

} // namespace

uint32_t RecordOffset(uint32_t index) { return kParticleFileHeaderSize + index * kParticleRecordSize; }

// The blocks start after the whole record table, which is why the total count is needed as well as
// the index. For two records, the second one's look block is at 16 + 2 * 72 + 384 = 544.
uint32_t AnimeOffset(uint32_t recordCount, uint32_t index)
{
    return kParticleFileHeaderSize + recordCount * kParticleRecordSize + index * kBlockBytes;
}

uint32_t EmitOffset(uint32_t recordCount, uint32_t index)
{
    return AnimeOffset(recordCount, index) + kParticleAnimeDataSize;
}

uint32_t MoveOffset(uint32_t recordCount, uint32_t index)
{
    return EmitOffset(recordCount, index) + kParticleEmitDataSize;
}

std::vector<uint8_t> WriteRecordsFile(const BankDesc& bank)
{
    std::vector<uint8_t> bytes;
    Out o{bytes};
    const uint32_t n = static_cast<uint32_t>(bank.records.size());
    Header(o, n);
    // First pass: the fixed-size table, 18 words a record. The blocks it points to are appended by
    // the second loop, which must keep the same record order.
    for (uint32_t i = 0; i < n; ++i) {
        const RecordDesc& r = bank.records[i];
        o.U32(r.flags);
        o.U32(r.flags2);
        o.U32(r.countMax);
        o.U32(r.countMin);
        o.U32(r.lifeMax);
        o.U32(r.lifeMin);
        o.U32(r.delayMax);
        o.U32(r.delayMin);
        o.U32(r.birthDelay);
        o.U32(r.interval);
        o.U32(r.deathDelay);
        o.U32(AnimeOffset(n, i));
        o.U32(EmitOffset(n, i));
        o.U32(MoveOffset(n, i));
        o.U32(ChildLink(r.birthChild));
        o.U32(ChildLink(r.intervalChild));
        o.U32(ChildLink(r.deathChild));
        o.U32(0);
    }
    for (const RecordDesc& r : bank.records) {
        WriteAnime(o, r.anime);
        WriteEmit(o, r.emit);
        WriteMove(o, r.move);
    }
    return bytes;
}

std::vector<uint8_t> WriteCurvesFile(const BankDesc& bank)
{
    std::vector<uint8_t> bytes;
    Out o{bytes};
    Header(o, static_cast<uint32_t>(bank.curves.size()));
    // The file stores no offsets to its curves, so a curve is found by walking past the earlier
    // ones: a 16-byte head with the key count in its third word, then 20 bytes a key. Three keys
    // take 76 bytes.
    for (const auto& curve : bank.curves) {
        o.U32(0);
        o.U32(0);
        o.U32(static_cast<uint32_t>(curve.size()));
        o.U32(0);
        for (const PointAnimeKey& k : curve) {
            o.U32(k.duration);
            o.F32(k.x);
            o.F32(k.y);
            o.F32(k.width);
            o.F32(k.height);
        }
    }
    return bytes;
}

std::vector<uint8_t> WriteNamesFile(const BankDesc& bank)
{
    std::vector<uint8_t> bytes;
    Out o{bytes};
    Header(o, static_cast<uint32_t>(bank.records.size()));
    for (const RecordDesc& r : bank.records) {
        // The buffer is zeroed for each record, so short names are padded with zeros and the n-th
        // name stays at a fixed distance from the header.
        uint8_t name[kParticleNameSize] = {};
        std::memcpy(name, r.name.data(), std::min<size_t>(r.name.size(), kParticleNameSize));
        bytes.insert(bytes.end(), name, name + kParticleNameSize);
    }
    return bytes;
}

bool BuildDataPackageFromFiles(const std::vector<uint8_t>& records, const std::vector<uint8_t>& curves,
                               const std::vector<uint8_t>& names, std::vector<uint8_t>& out, std::string* error)
{
    std::vector<content_tools::PackageEntry> entries = {
        {"records", records}, {"curves", curves}, {"names", names}};
    return content_tools::BuildPackage(entries, content_tools::PackageOptions{}, out, error);
}

bool BuildDataPackage(const BankDesc& bank, std::vector<uint8_t>& out, std::string* error)
{
    const int32_t n = static_cast<int32_t>(bank.records.size());
    for (size_t i = 0; i < bank.records.size(); ++i) {
        const RecordDesc& r = bank.records[i];
        // Only the upper bound is tested, since ChildLink writes any negative index as no link. In
        // a bank of three records link 2 passes and link 3 is refused; its offset would otherwise
        // fall into the blocks behind the table.
        for (int32_t link : {r.birthChild, r.intervalChild, r.deathChild}) {
            if (link >= n) {
                if (error)
                    *error = "record " + std::to_string(i) + " links child " + std::to_string(link) +
                             ", which the bank does not have";
                return false;
            }
        }
    }
    return BuildDataPackageFromFiles(WriteRecordsFile(bank), WriteCurvesFile(bank), WriteNamesFile(bank), out,
                                     error);
}

bool BuildImagePackage(const std::vector<uint8_t>& image, std::vector<uint8_t>& out, std::string* error)
{
    std::vector<content_tools::PackageEntry> entries = {{"image", image}};
    return content_tools::BuildPackage(entries, content_tools::PackageOptions{}, out, error);
}

} // namespace particle_tools

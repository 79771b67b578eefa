/*
 * Turns the raw bytes of a particle bank's files into typed data that the running particles point
 * into. Link first checks the offsets in the records file, then copies the blocks into parallel
 * vectors and replaces the offsets with pointers between those vectors; the curves follow and are
 * hooked to the look blocks last. BuildNameTable works on its own and maps each name to its
 * position in the names file. The lookup methods hand out pointers into this storage, so they hold
 * only until Link or BuildNameTable next succeeds in replacing it.
 */
#include "QXLib/Particle/QX_CParticleBaseData.h"

#include <cstring>
#include <new>

#include "platform/ByteReader.h"

namespace {

using plat::bytes::F32;
using plat::bytes::U32;

void SetError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

void ReadFloats(const uint8_t* p, float* out, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = F32(p + 4 * i);
}

// Reads at fixed offsets without a bounds check of its own; Link has already made sure that the
// whole block lies inside the file. In each range the maximum is stored before the minimum. The
// curve pointer is not set here, because the curves are read later.
ParticleAnimeData ReadAnime(const uint8_t* p)
{
    ParticleAnimeData a;
    a.flags = U32(p + 0);
    a.flags2 = U32(p + 4);
    a.rotCycleMax = U32(p + 8);
    a.rotCycleMin = U32(p + 12);
    a.angleMax = F32(p + 16);
    a.angleMin = F32(p + 20);
    a.rotSpeedMax = F32(p + 24);
    a.rotSpeedMin = F32(p + 28);
    a.rotAccelMax = F32(p + 32);
    a.rotAccelMin = F32(p + 36);
    a.rotDamping = F32(p + 40);
    a.spinMax = F32(p + 44);
    a.spinMin = F32(p + 48);
    a.spinSpeedMax = F32(p + 52);
    a.spinSpeedMin = F32(p + 56);
    a.colourCycleMax = U32(p + 60);
    a.colourCycleMin = U32(p + 64);
    a.startColour = U32(p + 68);
    a.endColour = U32(p + 72);
    a.middleColour = U32(p + 76);
    a.colourMiddle = F32(p + 80);
    a.sizeCycleMax = U32(p + 84);
    a.sizeCycleMin = U32(p + 88);
    ReadFloats(p + 92, a.startSizeMax, 2);
    ReadFloats(p + 100, a.startSizeMin, 2);
    ReadFloats(p + 108, a.endSizeMax, 2);
    ReadFloats(p + 116, a.endSizeMin, 2);
    ReadFloats(p + 124, a.middleSizeMax, 2);
    ReadFloats(p + 132, a.middleSizeMin, 2);
    a.sizeMiddle = F32(p + 140);
    a.depthOffset = F32(p + 144);
    // Kept signed so that a negative index can stand for "no curve"; Link tests the sign before it
    // uses the index.
    a.curveIndex = static_cast<int32_t>(U32(p + 148));
    ReadFloats(p + 152, a.rect, 4);
    // Offset 168 is the reader's own curve link; whatever the file holds there is ignored.
    a.commonTexture = U32(p + 172);
    return a;
}

ParticleEmitData ReadEmit(const uint8_t* p)
{
    ParticleEmitData e;
    e.flags = U32(p + 0);
    e.flags2 = U32(p + 4);
    e.radius = F32(p + 8);
    e.ringSpread = F32(p + 12);
    e.ringOffset = F32(p + 16);
    ReadFloats(p + 20, e.boxMin, 3);
    ReadFloats(p + 32, e.boxMax, 3);
    e.restitution = F32(p + 44);
    e.particleScale = F32(p + 48);
    return e;
}

// The two direction angles are stored as a pair of maxima (32, 36) followed by a pair of minima
// (40, 44), so the fields can't be read as max/min pairs per angle. As with the other blocks, the
// caller must have checked the size.
ParticleMoveData ReadMove(const uint8_t* p)
{
    ParticleMoveData m;
    m.flags = U32(p + 0);
    m.flags2 = U32(p + 4);
    ReadFloats(p + 8, m.velocityMax, 3);
    ReadFloats(p + 20, m.velocityMin, 3);
    m.azimuthMax = F32(p + 32);
    m.polarMax = F32(p + 36);
    m.azimuthMin = F32(p + 40);
    m.polarMin = F32(p + 44);
    m.speedMax = F32(p + 48);
    m.speedMin = F32(p + 52);
    m.ringSpread = F32(p + 56);
    m.ringOffset = F32(p + 60);
    ReadFloats(p + 64, m.accelMax, 3);
    ReadFloats(p + 76, m.accelMin, 3);
    m.drag = F32(p + 88);
    ReadFloats(p + 92, m.orbitRadiusBirth, 3);
    ReadFloats(p + 104, m.orbitRadiusEnd, 3);
    ReadFloats(p + 116, m.orbitSpeedBirth, 3);
    ReadFloats(p + 128, m.orbitSpeedEnd, 3);
    ReadFloats(p + 140, m.orbitAngles, 3);
    m.forceFactor = F32(p + 152);
    return m;
}

} // namespace

// The mode is a three-bit number in bits 14 to 16. Value 1 gives mode 1 and values 2 to 6 give
// modes 6 to 10, so 0xC000 (value 3) gives 7. The values 0 and 7 both fall to mode 0.
uint32_t ParticleBlendMode(uint32_t animeFlags)
{
    switch (animeFlags & 0x1C000u) {
    case 0x4000u: return 1;
    case 0x8000u: return 6;
    case 0xC000u: return 7;
    case 0x10000u: return 8;
    case 0x14000u: return 9;
    case 0x18000u: return 10;
    default: return 0;
    }
}

int CheckParticleFileHeader(const uint8_t* data, uint32_t size, uint32_t itemSize, uint32_t* count,
                            std::string* error, const char* what)
{
    // The size test comes first because the reads below need the header's bytes, and because the
    // subtraction in the item check would wrap for a smaller size.
    if (!data || size < kParticleFileHeaderSize) {
        SetError(error, std::string("particle ") + what + " file: shorter than its 16-byte header");
        return 0;
    }
    if (U32(data) != kParticleFileMagic) {
        SetError(error, std::string("particle ") + what + " file: wrong magic");
        return 0;
    }
    if (U32(data + 4) != kParticleFileVersion) {
        SetError(error, std::string("particle ") + what + " file: version " + std::to_string(U32(data + 4)) +
                            ", expected 258");
        return 0;
    }
    const uint32_t n = U32(data + 8);
    // The product is taken in 64 bits: 0x10000000 items of 32 bytes would wrap to 0 in 32 bits and
    // pass. Bytes left over behind the items are accepted, which the records file needs for its
    // linked blocks.
    if (itemSize && uint64_t(n) * itemSize > uint64_t(size) - kParticleFileHeaderSize) {
        SetError(error, std::string("particle ") + what + " file: " + std::to_string(n) + " items of " +
                            std::to_string(itemSize) + " bytes do not fit in " + std::to_string(size) + " bytes");
        return 0;
    }
    *count = n;
    return 1;
}

// The non-throwing new reports a memory shortage as null instead of an exception.
CHashNode* CHashNodeFactoryParticle::Create() { return new (std::nothrow) CHashNodeParticle; }

QX_CParticleBaseData* QX_CParticleBaseDataEditFactory::Create() { return new (std::nothrow) QX_CParticleBaseDataEdit; }

QX_CParticleBaseDataEdit::~QX_CParticleBaseDataEdit() = default;

int QX_CParticleBaseDataEdit::Link(const uint8_t* records, uint32_t recordsSize, const uint8_t* curves,
                                   uint32_t curvesSize, std::string* error)
{
    uint32_t n = 0;
    if (!CheckParticleFileHeader(records, recordsSize, kParticleRecordSize, &n, error, "records"))
        return 0;

    // Every link is checked before anything is kept, so a refused file changes nothing.
    auto blockFits = [&](uint32_t offset, uint32_t blockSize) {
        // The sum is formed in 64 bits, so an offset close to 0xFFFFFFFF can't wrap round to a
        // small number and pass.
        return uint64_t(offset) + blockSize <= recordsSize;
    };
    // Turns a file offset into a record index. Only the exact start of a record counts: offset 16
    // is record 0, 16 plus two record sizes is record 2, and an offset in between or at record n
    // and beyond is refused.
    auto childIndex = [&](uint32_t offset, uint32_t* index) {
        if (offset < kParticleFileHeaderSize || (offset - kParticleFileHeaderSize) % kParticleRecordSize != 0)
            return false;
        *index = (offset - kParticleFileHeaderSize) / kParticleRecordSize;
        return *index < n;
    };
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* r = records + kParticleFileHeaderSize + size_t(i) * kParticleRecordSize;
        const uint32_t sizes[3] = {kParticleAnimeDataSize, kParticleEmitDataSize, kParticleMoveDataSize};
        static const char* const names[3] = {"look", "emitter", "motion"};
        for (int k = 0; k < 3; ++k) {
            // The three block links stand at 44, 48 and 52 in the order look, emitter, motion; the
            // size and name arrays above must keep that order.
            const uint32_t off = U32(r + 44 + 4 * k);
            if (!blockFits(off, sizes[k])) {
                SetError(error, "particle records file: record " + std::to_string(i) + " links its " + names[k] +
                                    " block at " + std::to_string(off) + ", outside the file");
                return 0;
            }
        }
        for (int k = 0; k < 3; ++k) {
            // The child links at 56, 60 and 64 may be 0 for "no child". That can't be confused
            // with a record, since offset 0 lies in the header.
            const uint32_t off = U32(r + 56 + 4 * k);
            uint32_t index = 0;
            if (off != 0 && !childIndex(off, &index)) {
                SetError(error, "particle records file: record " + std::to_string(i) + " links a child at " +
                                    std::to_string(off) + ", which is not one of the file's records");
                return 0;
            }
        }
    }

    // All four vectors get their final size before any address is taken. The records point into
    // the other vectors and at each other, so growing one of them later would leave those pointers
    // dangling.
    m_records.assign(n, ParticleBaseRecord{});
    m_anime.assign(n, ParticleAnimeData{});
    m_emit.assign(n, ParticleEmitData{});
    m_move.assign(n, ParticleMoveData{});
    // The old curves go now, so that a failure in the curves file below leaves none rather than
    // those of an earlier load.
    m_curves.clear();
    m_keys.clear();
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* r = records + kParticleFileHeaderSize + size_t(i) * kParticleRecordSize;
        ParticleBaseRecord& rec = m_records[i];
        rec.flags = U32(r + 0);
        rec.flags2 = U32(r + 4);
        rec.countMax = U32(r + 8);
        rec.countMin = U32(r + 12);
        rec.lifeMax = U32(r + 16);
        rec.lifeMin = U32(r + 20);
        rec.delayMax = U32(r + 24);
        rec.delayMin = U32(r + 28);
        rec.birthDelay = U32(r + 32);
        rec.interval = U32(r + 36);
        rec.deathDelay = U32(r + 40);
        m_anime[i] = ReadAnime(records + U32(r + 44));
        m_emit[i] = ReadEmit(records + U32(r + 48));
        m_move[i] = ReadMove(records + U32(r + 52));
        rec.anime = &m_anime[i];
        rec.emit = &m_emit[i];
        rec.move = &m_move[i];
        // The three child pointers are gathered in the file's order so that one loop can fill
        // them. A child may come later in the file than its parent: its address is already final,
        // though its fields are only filled when the loop reaches it.
        const ParticleBaseRecord** children[3] = {&rec.birthChild, &rec.intervalChild, &rec.deathChild};
        for (int k = 0; k < 3; ++k) {
            const uint32_t off = U32(r + 56 + 4 * k);
            uint32_t index = 0;
            *children[k] = off != 0 && childIndex(off, &index) ? &m_records[index] : nullptr;
        }
    }
    // GetData goes by this count, so from here on the records can be used even when the curves
    // turn out bad.
    m_recordCount = n;

    // Curves: a bad file leaves the records without curves.
    uint32_t blocks = 0;
    // A curve block has at least its header, so this bounds the block count by the file size
    // before memory is reserved for it. The keys vary in number and are checked block by block
    // below.
    if (!CheckParticleFileHeader(curves, curvesSize, kParticleCurveHeaderSize, &blocks, error, "curves"))
        return 0;
    // The first key is kept as an index because the key vector has no storage yet; pointers are
    // made once it has its final size.
    std::vector<std::pair<uint32_t, uint32_t>> spans;   // (first key, count)
    spans.reserve(blocks);
    size_t at = kParticleFileHeaderSize;
    size_t keyTotal = 0;
    for (uint32_t k = 0; k < blocks; ++k) {
        if (at + kParticleCurveHeaderSize > curvesSize) {
            SetError(error, "particle curves file: curve " + std::to_string(k) + " starts beyond the file");
            return 0;
        }
        const uint32_t keys = U32(curves + at + 8);
        // The test above guarantees that this block's header fits, so the subtraction can't wrap.
        if (uint64_t(keys) * kPointAnimeKeySize > curvesSize - (at + kParticleCurveHeaderSize)) {
            SetError(error, "particle curves file: curve " + std::to_string(k) + " has " + std::to_string(keys) +
                                " keys, more than the file holds");
            return 0;
        }
        spans.emplace_back(static_cast<uint32_t>(keyTotal), keys);
        keyTotal += keys;
        at += kParticleCurveHeaderSize + size_t(keys) * kPointAnimeKeySize;
    }
    // Sized once for all curves together; each curve later points at its own stretch of this
    // vector.
    m_keys.resize(keyTotal);
    at = kParticleFileHeaderSize;
    for (uint32_t k = 0; k < blocks; ++k) {
        at += kParticleCurveHeaderSize;
        for (uint32_t j = 0; j < spans[k].second; ++j, at += kPointAnimeKeySize) {
            PointAnimeKey& key = m_keys[spans[k].first + j];
            key.duration = U32(curves + at);
            key.x = F32(curves + at + 4);
            key.y = F32(curves + at + 8);
            key.width = F32(curves + at + 12);
            key.height = F32(curves + at + 16);
        }
    }
    m_curves.resize(blocks);
    for (uint32_t k = 0; k < blocks; ++k)
        m_curves[k] = ParticleCurve{m_keys.data() + spans[k].first, spans[k].second};
    // Done last, when the curve vector no longer moves. With 3 curves, index 2 gets a pointer
    // while 3 and -1 get null, and a look without a curve shows its fixed texture rectangle.
    for (ParticleAnimeData& a : m_anime)
        a.curve = a.curveIndex >= 0 && static_cast<uint32_t>(a.curveIndex) < blocks ? &m_curves[a.curveIndex] : nullptr;
    return 1;
}

int QX_CParticleBaseDataEdit::BuildNameTable(const uint8_t* names, uint32_t namesSize, uint32_t buckets,
                                             std::string* error)
{
    uint32_t n = 0;
    if (!CheckParticleFileHeader(names, namesSize, kParticleNameSize, &n, error, "names"))
        return 0;
    // The table and the name bytes are built in local variables and only moved into the members at
    // the end, which is what keeps the old table on a failure.
    auto table = std::make_unique<CHashTable>(buckets);
    std::vector<char> bytes(size_t(n) * kParticleNameSize, 0);
    CHashNodeFactoryParticle factory;
    for (uint32_t i = 0; i < n; ++i) {
        char* name = bytes.data() + size_t(i) * kParticleNameSize;
        const uint8_t* src = names + kParticleFileHeaderSize + size_t(i) * kParticleNameSize;
        // Copying stops at the first zero byte, so whatever follows it in the file is dropped and
        // the rest of the entry stays zero. A name that fills all 32 bytes loses its last
        // character to the terminator set below.
        for (uint32_t c = 0; c < kParticleNameSize && src[c]; ++c)
            name[c] = static_cast<char>(src[c]);
        name[kParticleNameSize - 1] = 0;
        auto* node = static_cast<CHashNodeParticle*>(table->CreateNode(&factory));
        if (!node) {
            SetError(error, "particle names file: out of memory");
            return 0;
        }
        // The number is the name's position in the names file, so that file has to list its names
        // in the order of the records.
        node->payload = static_cast<int32_t>(i);
        node->key.Set(name);
    }
    table->Build();
    m_names = std::move(table);
    // Moving a vector hands over its buffer, so the addresses of the name bytes stay the same.
    m_nameBytes = std::move(bytes);
    return 1;
}

const ParticleBaseRecord* QX_CParticleBaseDataEdit::GetData(uint32_t index) const
{
    return index < m_recordCount ? &m_records[index] : nullptr;
}

const ParticleCurve* QX_CParticleBaseDataEdit::GetCurve(uint32_t index) const
{
    return index < m_curves.size() ? &m_curves[index] : nullptr;
}

// The -1 covers three cases alike: no table was read, the name is null, or it isn't in the table.
int32_t QX_CParticleBaseDataEdit::FindName(const char* name) const
{
    if (!m_names || !name)
        return -1;
    CHashKeyC32BYTE key(name);
    const auto* node = static_cast<const CHashNodeParticle*>(m_names->Find(&key));
    return node ? node->payload : -1;
}

const char* QX_CParticleBaseDataEdit::GetName(uint32_t index) const
{
    // The byte count divided by the entry size is the number of names, which is 0 before any were
    // read. Comparing the index with it avoids multiplying an unchecked index.
    if (size_t(index) >= m_nameBytes.size() / kParticleNameSize)
        return nullptr;
    return m_nameBytes.data() + size_t(index) * kParticleNameSize;
}

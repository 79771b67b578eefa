/*
 * Flattens a MuaModel into one binary image, or two when the geometry goes into a companion.
 * WriteMua walks the model once and appends fixed-size records to eighteen section buffers, with a
 * counter per section. A parent record is written before its children and stores the child
 * section's counter at that moment, so the counters double as first-child indices. Strings go
 * through Names, whose tables are written after the walk, once the last name is known. Assemble
 * then puts the buffers behind a header and an offset and count table, which MuaSectionOffset and
 * MuaSectionCount read back.
 */
#include "formats3d/MuaWriter.h"

#include "formats2d/ByteWriter.h"

namespace formats3d_tools {

Key KeyAt(uint32_t frame, float a, float b, float c, float d)
{
    Key k;
    k.frame = frame;
    k.v[0] = a;
    k.v[1] = b;
    k.v[2] = c;
    k.v[3] = d;
    return k;
}


using formats2d_tools::ByteWriter;

namespace {

constexpr int kSections = 18;
// Bytes per record, by section number. PutKey's callers take entries 7 and 9 from here; the other
// records are written field by field and must add up to their entry. A vertex is 19 floats and a
// colour, so 76 + 4 = 80.
constexpr uint32_t kRecord[kSections] = {32, 304, 192, 32, 80, 32, 16, 28, 16, 32, 32, 16, 32, 80, 2, 16, 1, 4};

struct Names {
    std::vector<uint32_t> offsets;
    std::vector<uint8_t> pool;
    // Returns the name's index in the offset table, not its byte offset. Equal names are not
    // merged. After "root" and "arm" the offsets are 0 and 5, and the next name starts at 9.
    uint32_t Add(const std::string& name)
    {
        offsets.push_back(uint32_t(pool.size()));
        pool.insert(pool.end(), name.begin(), name.end());
        pool.push_back(0);
        return uint32_t(offsets.size() - 1);
    }
};

// Values and frame take 20 bytes and zeros fill the rest: 8 in a 28-byte record, 12 in a 32-byte
// one. recordSize must be at least 20, because the subtraction is unsigned.
void PutKey(ByteWriter& w, const Key& k, uint32_t recordSize)
{
    for (float f : k.v)
        w.F32(f);
    w.U32(k.frame);
    w.Zeros(recordSize - 20);
}

void PutVertex(ByteWriter& w, const MuaVertex& v)
{
    for (float f : v.position)
        w.F32(f);
    for (float f : v.normal)
        w.F32(f);
    for (float f : v.tangent)
        w.F32(f);
    for (float f : v.uv0)
        w.F32(f);
    for (float f : v.uv1)
        w.F32(f);
    w.U32(v.colour);
    for (float f : v.blendIndex)
        w.F32(f);
    for (float f : v.blendWeight)
        w.F32(f);
}

// Lays the sections out after a header and table; `present` says which sections this image
// carries.
std::vector<uint8_t> Assemble(uint32_t version, uint32_t revision, const ByteWriter (&sections)[kSections],
                              const uint32_t (&counts)[kSections], const bool (&present)[kSections])
{
    ByteWriter out;
    // The fourth byte is the literal's terminating zero. With version, revision and 20 zeros the
    // header is 32 bytes, the table start that MuaSectionOffset relies on.
    out.Bytes("MUA", 4);
    out.U32(version);
    out.U32(revision);
    out.Zeros(20);
    const size_t table = out.Size();
    out.Zeros(kSections * 8);
    for (int s = 0; s < kSections; ++s) {
        // Padding comes before the presence test, so even a section that is left out aligns the
        // end of the one before it: three 16-bit indices take 6 bytes and gain 2 zeros.
        while (out.Size() % 4)
            out.U8(0);
        // An absent section keeps offset 0 and count 0 from the zeroed table; a present but empty
        // one gets a real offset with count 0.
        if (!present[s])
            continue;
        out.PatchU32(table + size_t(s) * 8, uint32_t(out.Size()));
        out.PatchU32(table + size_t(s) * 8 + 4, counts[s]);
        out.Bytes(sections[s].bytes.data(), sections[s].bytes.size());
    }
    return out.bytes;
}

} // namespace

std::vector<uint8_t> WriteMua(const MuaModel& model, std::vector<uint8_t>* companion)
{
    ByteWriter sec[kSections];
    uint32_t count[kSections] = {};
    Names names;

    // Index of the skeleton's first node within section 1, across the whole model: skeletons of 2
    // and 3 nodes start at 0 and 2.
    uint32_t nodeBase = 0;
    for (const MuaSkeleton& sk : model.skeletons) {
        sec[0].U32(nodeBase);
        sec[0].U32(uint32_t(sk.nodes.size()));
        sec[0].U32(uint32_t(sk.word19));
        sec[0].U32(uint32_t(sk.word17));
        sec[0].U32(uint32_t(sk.word18));
        sec[0].Zeros(12);
        ++count[0];
        for (const MuaNode& n : sk.nodes) {
            ByteWriter& w = sec[1];
            w.U32(names.Add(n.name));
            w.U32(uint32_t(n.word13));
            for (float f : n.values)
                w.F32(f);
            w.F32(n.value44);
            w.Zeros(8);
            for (int32_t word : n.words)
                w.U32(uint32_t(word));
            for (const auto& m : n.matrices)
                for (float f : m)
                    w.F32(f);
            w.U32(n.frameCount);
            // An empty channel still gets its record, so a node owns four in a row. Channels of 3,
            // 0, 2 and 1 keys in the first node give (first key, count) pairs (0,3), (3,0), (3,2)
            // and (5,1).
            for (const auto& channel : n.channels) {
                w.U32(count[8]);
                sec[8].U32(count[9]);
                sec[8].U32(uint32_t(channel.size()));
                sec[8].Zeros(8);
                ++count[8];
                for (const Key& k : channel) {
                    PutKey(sec[9], k, kRecord[9]);
                    ++count[9];
                }
            }
            w.Zeros(20);
            ++count[1];
        }
        nodeBase += uint32_t(sk.nodes.size());
    }

    for (const MuaMesh& m : model.meshes) {
        ByteWriter& w = sec[2];
        w.F32(m.value31);
        w.F32(m.value32);
        w.U32(uint32_t(m.word));
        w.U32(count[3]);
        w.U32(uint32_t(m.vertices.size()));
        w.U32(count[13]);
        for (float f : m.values13)
            w.F32(f);
        for (const auto& a : m.arrays)
            for (float f : a)
                w.F32(f);
        for (float f : m.values20)
            w.F32(f);
        // Below version 1004 the field is 0 and the mesh name is not added at all, so the names
        // after it get lower indices.
        w.U32(model.version >= 1004 ? names.Add(m.name) : 0);
        w.U32(m.code33);
        w.Zeros(4);
        ++count[2];
        for (const MuaVertex& v : m.vertices) {
            PutVertex(sec[13], v);
            ++count[13];
        }
        for (const MuaSubMesh& s : m.subMeshes) {
            sec[3].U32(uint32_t(s.word));
            sec[3].U32(uint32_t(s.indices.size()));
            sec[3].U32(count[14]);
            sec[3].U32(count[17]);
            sec[3].U32(uint32_t(s.tail));
            sec[3].Zeros(12);
            ++count[3];
            // Indices are copied as given, without adding the mesh's first vertex, so they count
            // within the mesh.
            for (uint16_t i : s.indices) {
                sec[14].U16(i);
                ++count[14];
            }
            // At revision 17 or below the section 17 counter stays 0, and so does the start stored
            // above. The presence test for section 17 further down must use the same limit.
            if (model.revision > 17)
                for (int32_t e : s.entries) {
                    sec[17].U32(uint32_t(e));
                    ++count[17];
                }
        }
    }

    for (const MuaMaterial& m : model.materials) {
        ByteWriter& w = sec[4];
        w.U32(uint32_t(m.word));
        w.U32(count[5]);
        for (float f : m.values)
            w.F32(f);
        w.U32(count[10]);
        w.U32(uint32_t(m.tailFromVectors ? int32_t(m.vectors.size()) : m.tail));
        w.Zeros(12);
        ++count[4];
        for (const auto& v : m.vectors) {
            for (float f : v)
                sec[10].F32(f);
            sec[10].Zeros(16);
            ++count[10];
        }
        for (const MuaStage& st : m.stages) {
            sec[5].U32(uint32_t(st.kind));
            sec[5].U32(count[6]);
            sec[5].U32(uint32_t(st.keys.size()));
            sec[5].U32(count[7]);
            sec[5].Zeros(16);
            ++count[5];
            sec[6].U32(names.Add(st.texture));
            sec[6].Zeros(12);
            ++count[6];
            for (const Key& k : st.keys) {
                PutKey(sec[7], k, kRecord[7]);
                ++count[7];
            }
        }
    }

    for (const std::string& e : model.extras) {
        sec[11].U32(names.Add(e));
        sec[11].Zeros(12);
        ++count[11];
    }
    for (const auto& t : model.triples) {
        for (int32_t v : t)
            sec[12].U32(uint32_t(v));
        sec[12].Zeros(20);
        ++count[12];
    }
    for (uint32_t off : names.offsets) {
        sec[15].U32(off);
        sec[15].Zeros(12);
        ++count[15];
    }
    sec[16].Bytes(names.pool.data(), names.pool.size());
    // Section 16 counts bytes, terminating zeros included, not names.
    count[16] = uint32_t(names.pool.size());

    bool main[kSections], side[kSections];
    for (int s = 0; s < kSections; ++s) {
        const bool geometry = s == 13 || s == 14;
        // With a companion, the main image's mesh and sub-mesh records still hold first-vertex and
        // first-index numbers; these then point into the companion's sections 13 and 14.
        main[s] = !(companion && geometry) && (s != 17 || model.revision > 17);
        side[s] = geometry;
    }
    if (companion)
        *companion = Assemble(model.version, model.revision, sec, count, side);
    return Assemble(model.version, model.revision, sec, count, main);
}

// Reads the low byte first. The image must hold the full 176 bytes of header and table, and
// section must be 0 to 17; neither is checked.
uint32_t MuaSectionOffset(const std::vector<uint8_t>& image, int section)
{
    const size_t at = 32 + size_t(section) * 8;
    return uint32_t(image[at]) | uint32_t(image[at + 1]) << 8 | uint32_t(image[at + 2]) << 16 |
           uint32_t(image[at + 3]) << 24;
}

uint32_t MuaSectionCount(const std::vector<uint8_t>& image, int section)
{
    const size_t at = 36 + size_t(section) * 8;
    return uint32_t(image[at]) | uint32_t(image[at + 1]) << 8 | uint32_t(image[at + 2]) << 16 |
           uint32_t(image[at + 3]) << 24;
}

} // namespace formats3d_tools

/*
 * Flattens a motion's nested description into the nine sections of an MMOT image. Each section is
 * gathered in its own buffer with a running count, and parents refer to children by index within
 * the child's section. The buffers are joined at the end, when their offsets can be filled into
 * the section table.
 */
#include "formats3d/MmotWriter.h"

#include "formats2d/ByteWriter.h"

namespace formats3d_tools {

using formats2d_tools::ByteWriter;

std::vector<uint8_t> WriteMmot(const MmotMotion& motion)
{
    constexpr int kSections = 9;
    ByteWriter sec[kSections];
    uint32_t count[kSections] = {};
    std::vector<uint32_t> nameOffsets;
    // Returns the index of the name, not its offset. The motion's two names take 0 and 1, so the
    // first group's name is 2.
    auto addName = [&](const std::string& name) {
        nameOffsets.push_back(uint32_t(sec[8].Size()));
        sec[8].Bytes(name.data(), name.size());
        sec[8].U8(0);
        return uint32_t(nameOffsets.size() - 1);
    };
    const uint32_t first = addName(motion.firstName);
    const uint32_t second = addName(motion.secondName);

    for (const MmotTrack& t : motion.tracks) {
        ByteWriter& w = sec[0];
        w.Zeros(64);
        for (float f : t.bind)
            w.F32(f);
        w.Zeros(64);
        w.U32(t.frameCount);
        for (const auto& channel : t.channels) {
            // Read before the increment, so it is this channel's own index in section 1; count[2]
            // below is likewise the index of its first key. An empty channel still gets a record,
            // with a key count of 0.
            w.U32(count[1]);
            sec[1].U32(count[2]);
            sec[1].U32(uint32_t(channel.size()));
            sec[1].Zeros(8);
            ++count[1];
            for (const Key& k : channel) {
                for (float f : k.v)
                    sec[2].F32(f);
                sec[2].U32(k.frame);
                sec[2].Zeros(12);
                ++count[2];
            }
        }
        w.Zeros(12);
        ++count[0];
    }
    for (const MmotGroup& g : motion.groups) {
        sec[3].U32(uint32_t(g.word));
        sec[3].U32(addName(g.name));
        sec[3].U32(count[4]);
        sec[3].U32(uint32_t(g.entries.size()));
        sec[3].Zeros(16);
        ++count[3];
        for (int32_t e : g.entries) {
            sec[4].U32(uint32_t(e));
            sec[4].Zeros(28);
            ++count[4];
        }
    }
    for (const MmotVectorSet& s : motion.sets) {
        sec[5].U32(count[6]);
        sec[5].U32(uint32_t(s.vectors.size()));
        sec[5].Zeros(24);
        ++count[5];
        for (const auto& v : s.vectors) {
            for (float f : v)
                sec[6].F32(f);
            sec[6].Zeros(16);
            ++count[6];
        }
    }
    // Must come after the groups, whose names also add offsets.
    for (uint32_t off : nameOffsets) {
        sec[7].U32(off);
        sec[7].Zeros(12);
        ++count[7];
    }
    // Section 8 counts bytes, not names.
    count[8] = uint32_t(sec[8].Size());

    ByteWriter out;
    out.Bytes("MMOT", 4);
    out.Zeros(28);
    out.U32(first);
    out.U32(second);
    out.Zeros(8);
    // The header fills 48 bytes and the table 144, so the first section starts at 192.
    const size_t table = out.Size();
    out.Zeros(kSections * 16);
    for (int s = 0; s < kSections; ++s) {
        while (out.Size() % 4)
            out.U8(0);
        out.PatchU32(table + size_t(s) * 16, uint32_t(out.Size()));
        out.PatchU32(table + size_t(s) * 16 + 4, count[s]);
        out.Bytes(sec[s].bytes.data(), sec[s].bytes.size());
    }
    return out.bytes;
}

} // namespace formats3d_tools

/*
 * Serialises a sprite layout in one pass: magic, name table, counts, then the record blocks in the
 * same order as their counts. The limits are tested before a count is narrowed to its 8 or 16 bit
 * field, as a larger one would wrap. Bytes gather in a local writer and reach the caller on
 * success alone, so a refused layout leaves the output untouched.
 */
#include "formats2d/JonWriter.h"

#include "formats2d/ByteWriter.h"

namespace formats2d_tools {

bool WriteJon(const JonLayout& layout, std::vector<uint8_t>& out, std::string* error)
{
    auto fail = [&](const std::string& text) {
        if (error)
            *error = text;
        return false;
    };
    if (layout.names.size() > 0xFFFF || layout.recordsA.size() > 0xFFFF || layout.parts.size() > 0xFFFF ||
        layout.recordsC.size() > 0xFFFF)
        return fail("more than 65535 names or records of one kind");
    // The count byte below stores the lists plus 3, so 252 lists give 255, the most a byte can
    // hold.
    if (layout.pointLists.size() > 252)
        return fail("more than 252 point lists");
    for (const std::vector<JonPoint>& list : layout.pointLists)
        if (list.size() > 0xFFFF)
            return fail("a point list holds more than 65535 points");
    ByteWriter w;
    w.Bytes("JON\0", 4);
    w.U16(uint16_t(layout.names.size()));
    for (const std::string& name : layout.names) {
        // A name fills a fixed field of 32 bytes; the limit of 31 leaves at least one zero at its
        // end.
        if (name.size() > 31)
            return fail("the name \"" + name + "\" is longer than 31 characters");
        w.Bytes(name.data(), name.size());
        w.Zeros(32 - name.size());
    }
    w.U8(uint8_t(3 + layout.pointLists.size()));
    w.U16(uint16_t(layout.recordsA.size()));
    w.U16(uint16_t(layout.parts.size()));
    w.U16(uint16_t(layout.recordsC.size()));
    for (const std::vector<JonPoint>& list : layout.pointLists)
        w.U16(uint16_t(list.size()));
    for (const auto& record : layout.recordsA)
        w.Bytes(record.data(), record.size());
    // Each part takes 80 bytes: eight floats for the rectangles, then twelve 4-byte fields, the
    // last always zero.
    for (const JonPart& p : layout.parts) {
        for (float v : p.source)
            w.F32(v);
        for (float v : p.destination)
            w.F32(v);
        w.U32(uint32_t(p.wordA));
        w.F32(p.valueA);
        w.F32(p.alpha);
        w.U32(uint32_t(p.blend));
        w.F32(p.angle);
        w.F32(p.pivotX);
        w.F32(p.pivotY);
        w.U32(uint32_t(p.texture));
        w.U32(uint32_t(p.wordB));
        w.U32(uint32_t(p.wordC));
        w.U32(uint32_t(p.wordD));
        w.U32(0);
    }
    for (const auto& record : layout.recordsC)
        w.Bytes(record.data(), record.size());
    // The lists follow each other without separators, so the counts written earlier are what
    // divides them. A point takes 20 bytes, and an empty list adds none.
    for (const std::vector<JonPoint>& list : layout.pointLists) {
        for (const JonPoint& p : list) {
            w.U32(0);
            w.F32(p.x);
            w.F32(p.y);
            w.U32(p.value1);
            w.U32(p.value2);
        }
    }
    out = std::move(w.bytes);
    return true;
}

} // namespace formats2d_tools

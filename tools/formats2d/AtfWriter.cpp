/*
 * Lays out a text table by computing the offset of every section first and then writing the
 * sections in that same order. The offsets in the header hold only while the sizes assumed here
 * match what the loops below write, so a changed record needs both places changed.
 */
#include "formats2d/AtfWriter.h"

#include "formats2d/ByteWriter.h"

#include <algorithm>

namespace formats2d_tools {

std::vector<uint8_t> WriteAtf(std::vector<AtfRow> rows, bool sortByLabel)
{
    if (sortByLabel)
        std::stable_sort(rows.begin(), rows.end(), [](const AtfRow& a, const AtfRow& b) {
            // Compares as unsigned bytes, because plain char may be signed and would then put
            // bytes from 0x80 up before the ASCII ones.
            return std::lexicographical_compare(a.label.begin(), a.label.end(), b.label.begin(), b.label.end(),
                                                [](char x, char y) { return uint8_t(x) < uint8_t(y); });
        });
    constexpr uint32_t kHeader = 80;
    const uint32_t rowTable = kHeader;
    // Rows take 48 bytes and entries 16. With 3 rows the entry table starts at 80 + 144 = 224 and
    // the label pool at 224 + 96 = 320.
    const uint32_t entryTable = rowTable + uint32_t(rows.size()) * 48;
    const uint32_t labelPool = entryTable + uint32_t(rows.size()) * 2 * 16;
    std::vector<uint32_t> labelOffsets, textOffsets;
    uint32_t labelBytes = 0, textUnits = 0;
    for (const AtfRow& row : rows) {
        labelOffsets.push_back(labelBytes);
        // The extra byte is the terminating zero; the length stored in the entry leaves it out.
        labelBytes += uint32_t(row.label.size()) + 1;
        textOffsets.push_back(textUnits);
        // Text offsets count 16-bit units, not bytes, unlike the label offsets.
        textUnits += uint32_t(row.text.size());
    }
    // Rounds up to an even offset: 333 becomes 334, and 334 stays.
    const uint32_t textPool = (labelPool + labelBytes + 1) & ~1u;

    ByteWriter w;
    w.Bytes("ATF\0", 4);
    w.Zeros(12);
    w.U32(rowTable);
    w.U32(uint32_t(rows.size()));
    w.U32(uint32_t(rows.size()) * 2);   // entry count (free for the writer)
    w.Zeros(4);
    w.U32(entryTable);
    w.Zeros(12);
    w.U32(labelPool);
    w.Zeros(12);
    w.U32(textPool);
    w.Zeros(kHeader - 68);
    for (uint32_t r = 0; r < rows.size(); ++r) {
        // Row r refers to its label entry 2r and its text entry 2r + 1, the order in which the
        // next loop writes them.
        w.U32(2 * r);
        w.U32(2 * r + 1);
        w.Zeros(40);
    }
    for (uint32_t r = 0; r < rows.size(); ++r) {
        w.U32(labelOffsets[r]);
        w.U32(uint32_t(rows[r].label.size()));
        w.Zeros(8);
        w.U32(textOffsets[r]);
        w.U32(uint32_t(rows[r].text.size()));
        w.Zeros(8);
    }
    for (const AtfRow& row : rows) {
        w.Bytes(row.label.data(), row.label.size());
        w.U8(0);
    }
    w.Zeros(textPool - w.Size());
    for (const AtfRow& row : rows)
        for (char16_t c : row.text)
            w.U16(uint16_t(c));
    return std::move(w.bytes);
}

} // namespace formats2d_tools
